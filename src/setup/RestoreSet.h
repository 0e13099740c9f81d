#pragma once

#include <QString>

#include <optional>

namespace association {
struct Places;
}

namespace setup {

// Gives the web file types and URL schemes back to their "open" verb: the restore set written
// into the registry store's classes root (nothing there is deleted), Pomelo taken out of the
// desktop's defaults and its desktop entry taken away. A step that fails does not stop the
// others. Nothing when all went through; an empty text when only the registry store failed, as
// the store has named its file itself; otherwise what the user is told.
std::optional<QString> uninstall(const association::Places &places);

} // namespace setup
