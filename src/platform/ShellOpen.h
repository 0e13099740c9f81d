#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Opens an item the way the desktop would: a URL (also "mailto:") or a document goes to the
// desktop's handler, a program file is started without arguments, "msimn.exe" stands for the
// desktop's default mail program. The item is never handed to a shell, so it can never become
// a command line. Returns whether the item could be handed over.
bool shellOpen(const QString &item);

// Test hook: while recording, shellOpen only notes its items and reports success.
class ShellOpenRecorder
{
public:
    static void start();
    static QStringList items();
    static void stop();
};

} // namespace platform
