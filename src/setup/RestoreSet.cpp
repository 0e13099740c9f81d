#include "RestoreSet.h"

#include "platform/association/Association.h"
#include "platform/association/DesktopEntry.h"

namespace setup {

std::optional<QString> uninstall(const association::Places &places)
{
    const association::Outcome outcome = association::RestoreDefaultBrowser(places);
    QString unwritten = outcome.desktopUnwritten;
    if (!association::RemoveDesktopEntry(places) && unwritten.isEmpty())
        unwritten = places.applicationsFolder + QLatin1Char('/') + association::DesktopId;
    if (!unwritten.isEmpty())
        return association::desktopUnwrittenText(unwritten);
    if (!outcome.storeWritten)
        return QString();
    return std::nullopt;
}

} // namespace setup
