#pragma once

#include "tests/support/EventLoopWait.h"

#include <QString>
#include <QWebEnginePage>

// The text of the page's document as the engine gives it (it answers later, on the event loop);
// "(no answer)" when it does not answer in time.
inline QString documentText(QWebEnginePage *page, int timeoutMs)
{
    QString text;
    bool answered = false;
    page->toPlainText([&](const QString &result) {
        text = result;
        answered = true;
    });
    if (!waitUntil([&] { return answered; }, timeoutMs))
        return QStringLiteral("(no answer)");
    return text;
}
