#include "platform/InstanceLock.h"
#include "platform/RegistryStore.h"
#include "setup/RestoreSet.h"
#include "setup/SetupJob.h"
#include "setup/Upgrade.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

namespace {

// The folder of the running setup file; Pomelo's files are looked for there.
QString ownFolder(const char *argv0)
{
    const QString running = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(running.isEmpty() ? QString::fromLocal8Bit(argv0) : running).absolutePath();
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    switch (setup::setupJob(arguments)) {
    case setup::SetupJob::Upgrade: {
        // The warning is the only window; the application object exists only to show it.
        std::unique_ptr<QApplication> application;
        setup::upgrade(
            ownFolder(argv[0]),
            [] { return platform::InstanceLock::isHeldElsewhere(QLatin1String(setup::PomeloLockName)); },
            [&] {
                if (!application)
                    application = std::make_unique<QApplication>(argc, argv);
                setup::showRunningWarning();
            });
        break;
    }
    case setup::SetupJob::Uninstall: {
        platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
        setup::writeRestoreSet(classesRoot);
        break;
    }
    case setup::SetupJob::Nothing:
        break;
    }
    return 0;
}
