#pragma once

#include "pages/browser/WebBrowser.h"

#include <QObject>
#include <QStringList>

// Every event of one web browser control as a line of text, in the order raised:
// "before <address>", "complete top <address>", "complete frame <address>", "document",
// "download", "title <text>", "status <text>", "progress <progress>/<max>",
// "command <number> <0|1>", "lock <level>", "new window <0|1>", "left|top|width|height <px>",
// "closing", "quit", "context menu".
class BrowserEventLog : public QObject
{
public:
    explicit BrowserEventLog(WebBrowser *browser);

    QStringList events;

    // The events that begin with prefix, in order.
    QStringList matching(const QString &prefix) const;
    qsizetype indexOf(const QString &event) const { return events.indexOf(event); }

private:
    void add(const QString &event) { events.append(event); }
};
