#pragma once

#include <QString>

#include <optional>

// The work-offline state of the whole program, kept in the registry store where other
// programs may change it too.
namespace browser {

// The stored value read as the state: offline only for a whole number other than 0; a
// missing or unreadable value means online.
bool offlineFromValue(const std::optional<QString> &value);

bool storedOffline();
void storeOffline(bool offline);

} // namespace browser
