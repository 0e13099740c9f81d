#pragma once

#include "tests/support/EventLoopWait.h"

#include <QDeadlineTimer>
#include <QPoint>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWidget>

#include <memory>
#include <optional>

// Input for real engine pages. The engine drops, without a word, input that reaches a page
// before it has drawn itself and taken up its input handling, and keys that come before the
// document has the focus. Tests therefore wait until the page takes input, then send their
// input once.
namespace pageinput {

// The value of a script run in the page, in a world of the test's own; invalid when no answer
// came before the deadline.
inline QVariant evaluate(QWebEnginePage *page, const QString &script, QDeadlineTimer deadline)
{
    auto answer = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                        [answer](const QVariant &value) { *answer = value; });
    return waitUntil([&] { return answer->has_value(); }, int(deadline.remainingTime())) ? **answer : QVariant();
}

// Waits until the page has seen the mouse move over `input` (the widget that takes the page's
// input) at `spot`, for at most `timeout` ms. Only moves are sent: they run none of the page's
// own handlers for clicks or keys, and the mouse rests at `spot` or a pixel beside it.
inline bool waitUntilTakesInput(QWebEnginePage *page, QWidget *input, QPoint spot, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    const QVariant watching = evaluate(page,
                                       QStringLiteral("window.sawMouse = false;"
                                                      " document.addEventListener('mousemove',"
                                                      " function () { window.sawMouse = true; }, true);"
                                                      " true"),
                                       deadline);
    if (!watching.toBool())
        return false;
    // A move to where the mouse already is may count as no move at all: step a pixel aside.
    for (int step = 0; !deadline.hasExpired(); ++step) {
        QTest::mouseMove(input, spot + QPoint(step % 2, 0));
        const bool seen = waitUntil(
            [&] { return evaluate(page, QStringLiteral("window.sawMouse"), deadline).toBool(); },
            int(qMin<qint64>(200, deadline.remainingTime())));
        if (seen)
            return true;
    }
    return false;
}

// Waits until the page's document has the keyboard focus, for at most `timeout` ms.
inline bool waitUntilDocumentHasFocus(QWebEnginePage *page, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    return waitUntil([&] { return evaluate(page, QStringLiteral("document.hasFocus()"), deadline).toBool(); },
                     timeout);
}

} // namespace pageinput
