#pragma once

#include <QString>

#include <optional>

// The work-offline state of the whole program, kept in the registry store where other
// programs may change it too.
namespace browser {

// The stored value read as the state: offline only for a whole number other than 0; a
// missing or unreadable value means online.
bool offlineFromValue(const std::optional<QString> &value);

// The stored state as this process knows it: read again only once the process has seen the
// registry store change (its own changes, or another program's that a read found). Cheap
// enough for every idle pass.
bool storedOffline();
// Reads the stored state from the store's file again, for a change another program made.
bool rereadOffline();
// Queued: the state is known here at once and written without waiting for the file.
void storeOffline(bool offline);

} // namespace browser
