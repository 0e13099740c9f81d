#pragma once

namespace settings { struct Preferences; }

namespace app {

// The content flags every page's control gets, from the page-content preferences.
unsigned pageDownloadOptions(const settings::Preferences &preferences);

} // namespace app
