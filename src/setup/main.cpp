#include "platform/RegistryStore.h"
#include "platform/TellUser.h"
#include "platform/WriteFailure.h"
#include "platform/association/Association.h"
#include "setup/RestoreSet.h"
#include "setup/SetupJob.h"
#include "setup/Upgrade.h"

#include <QFileInfo>

#include <optional>

namespace {

// The folder of the running setup file; Pomelo's files are looked for there.
QString ownFolder(const char *argv0)
{
    const QString running = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(running.isEmpty() ? QString::fromLocal8Bit(argv0) : running).absolutePath();
}

// A failure the registry store has already named the file for comes back as an empty text.
std::optional<QString> uninstall()
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    // Restoring writes no command line: the program path is not needed.
    return setup::uninstall(association::currentPlaces(classesRoot, QString()));
}

} // namespace

// Windowless: a box appears only for the running-copy warning and for a failure, and only
// where a display is; otherwise the text goes to standard error. A failed job ends with 1.
int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    std::optional<QString> failure;
    switch (setup::setupJob(arguments)) {
    case setup::SetupJob::Upgrade:
        failure = setup::upgrade(ownFolder(argv[0]), setup::probePomelo, setup::showRunningWarning);
        break;
    case setup::SetupJob::Uninstall:
        failure = uninstall();
        break;
    case setup::SetupJob::Nothing:
        break;
    }
    if (!failure)
        return 0;
    if (!failure->isEmpty())
        platform::tellUser(QStringLiteral("Pomelo Setup"), *failure, platform::MessageIcon::Error);
    return 1;
}
