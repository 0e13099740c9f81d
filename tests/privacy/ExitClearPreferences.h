#pragma once

#include "core/settings/Preferences.h"
#include "privacy/ClearItems.h"

// Preferences with the clearing at exit switched as `master` says and the items of `switched`
// ticked, as the options dialog stores them.
inline settings::Preferences exitClearPreferences(bool master, const privacy::ClearItems &switched)
{
    settings::Preferences preferences;
    preferences.AlwaysClearWhenExit = master;
    preferences.ClearAddress = switched.typedAddresses;
    preferences.ClearRecent = switched.recentPages;
    preferences.ClearPasswords = switched.savedPasswords;
    preferences.ClearCoockies = switched.cookies;
    preferences.ClearHistory = switched.history;
    preferences.ClearTemp = switched.temporaryFiles;
    return preferences;
}
