#pragma once

namespace platform {
class RegistryStore;
}

namespace setup {

// Gives the web file types and URL schemes back to their "open" verb, writing into the classes
// root: the extension keys ".htm", ".html", ".url" and the default verb of "htmlfile",
// "InternetShortcut", "http", "https", "ftp". Nothing is deleted; a value that cannot be
// written is skipped and the others are still written. False when any was skipped.
bool writeRestoreSet(platform::RegistryStore &classesRoot);

} // namespace setup
