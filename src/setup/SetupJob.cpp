#include "SetupJob.h"

namespace setup {

SetupJob setupJob(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return SetupJob::Nothing;
    const QString first = arguments.first().toLower();
    if (first == QLatin1String("/upgrade"))
        return SetupJob::Upgrade;
    if (first == QLatin1String("/uninstall"))
        return SetupJob::Uninstall;
    return SetupJob::Nothing;
}

} // namespace setup
