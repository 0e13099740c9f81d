#pragma once

namespace settings { struct Preferences; }

namespace app {

// Reads the seven page-content keys into the preferences. True when one of them differs
// from what the preferences held, in which case every page reloads.
bool readContentPreferences(settings::Preferences &preferences);

// The content flags every page's control gets, from the page-content preferences.
unsigned pageDownloadOptions(const settings::Preferences &preferences);

} // namespace app
