#include "Upgrade.h"

#include "platform/InstanceLock.h"
#include "platform/TellUser.h"
#include "platform/WriteFailure.h"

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

PomeloProbe probePomelo()
{
    const platform::InstanceLock lock{QLatin1String(PomeloLockName)};
    switch (lock.state()) {
    case platform::InstanceLock::State::Acquired:
        return {PomeloProbe::NotRunning, QString()};
    case platform::InstanceLock::State::HeldElsewhere:
        return {PomeloProbe::Running, QString()};
    case platform::InstanceLock::State::Unavailable:
        break;
    }
    return {PomeloProbe::Unknown, lock.problem()};
}

bool showRunningWarning()
{
    return platform::tellUser(
        QStringLiteral("Pomelo Setup"),
        QStringLiteral("Pomelo is currently running. In order to install a new copy, the running "
                       "copy must be closed.\n\nPlease close the copy of Pomelo that is running, "
                       "including the copy in the system tray."),
        platform::MessageIcon::Warning);
}

std::optional<QString> upgrade(const QString &folder, const std::function<PomeloProbe()> &probe,
                               const std::function<bool()> &warnRunning)
{
    const QDir dir(folder);
    const QString newProgram = dir.filePath(programFile(QStringLiteral("upgrade")));
    const QString program = dir.filePath(programFile(QStringLiteral("Pomelo")));
    if (!QFileInfo::exists(newProgram))
        return std::nullopt;
    for (PomeloProbe found = probe(); found.state != PomeloProbe::NotRunning; found = probe()) {
        if (found.state == PomeloProbe::Unknown) {
            return QStringLiteral("Setup cannot tell whether Pomelo is running, so the new copy "
                                  "was not installed.\n\n%1").arg(found.problem);
        }
        if (!warnRunning())
            return QStringLiteral("Pomelo is running, so the new copy was not installed.");
    }
    if (QFileInfo::exists(program))
        QFile::remove(program);
    if (!QFile::rename(newProgram, program))
        return platform::writeFailureText(program);
    return std::nullopt;
}

} // namespace setup
