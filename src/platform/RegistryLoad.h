#pragma once

#include "RegistryCache.h"

#include <QString>

#include <optional>

namespace platform {

// A hive read from its store file, with what the user is to be told of the file.
struct Loaded
{
    CachedHive cached;
    QString notice; // told once the lock is released; empty when all is well
};

// Reads the store file of the hive `root` within the bounds of RegistryHive; no file is an empty
// hive. One that cannot be used is moved aside (when `mayMoveAside`, that is with the lock held)
// and the hive starts empty; one that cannot be moved either is kept in place and never
// replaced. Nothing when the file could not be read for now, or could not be moved aside
// without the lock, or changed while it was read.
std::optional<Loaded> loadHive(const QString &root, const QString &path, bool mayMoveAside);

// Moves the file at `path` out of the way under a new name (setAsideName); the file is kept,
// never deleted. The new name, or nothing when it could not be moved.
std::optional<QString> setAside(const QString &path);

} // namespace platform
