#include "Upgrade.h"

#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace setup {

QString programFile(const QString &stem)
{
#ifdef Q_OS_WIN
    return stem + QLatin1String(".exe");
#else
    return stem;
#endif
}

void showRunningWarning()
{
    platform::messageBox(
        QStringLiteral("Pomelo Setup"),
        QStringLiteral("Pomelo is currently running. In order to install a new copy, the running "
                       "copy must be closed.\n\nPlease close the copy of Pomelo that is running, "
                       "including the copy in the system tray."),
        platform::MessageIcon::Warning, platform::MessageButtons::Ok);
}

void upgrade(const QString &folder, const std::function<bool()> &pomeloRuns,
             const std::function<void()> &warnRunning)
{
    const QDir dir(folder);
    const QString newProgram = dir.filePath(programFile(QStringLiteral("upgrade")));
    const QString program = dir.filePath(programFile(QStringLiteral("Pomelo")));
    if (!QFileInfo::exists(newProgram))
        return;
    while (pomeloRuns())
        warnRunning();
    if (QFileInfo::exists(program))
        QFile::remove(program);
    QFile::rename(newProgram, program);
}

} // namespace setup
