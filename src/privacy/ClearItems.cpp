#include "ClearItems.h"

#include "core/settings/Preferences.h"

namespace privacy {

bool ClearItems::any() const
{
    return typedAddresses || recentPages || savedPasswords || cookies || history || temporaryFiles;
}

ClearItems exitClearItems(const settings::Preferences &preferences)
{
    if (!preferences.AlwaysClearWhenExit)
        return {};
    return {preferences.ClearAddress, preferences.ClearRecent,  preferences.ClearPasswords,
            preferences.ClearCoockies, preferences.ClearHistory, preferences.ClearTemp};
}

} // namespace privacy
