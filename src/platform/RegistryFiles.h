#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace platform {

// Where the registry store keeps its files and what it names them: one "<root>.reg" per hive
// in "pomelo/registry" of the user's data folder, each with its lock file beside it.
QString registryFilePath(const QString &rootName);
// "<store file>.lock": the file whose advisory lock guards the store file.
QString registryLockPath(const QString &storeFile);
// Makes the store file's folder, readable by its owner alone, when nothing stands at its path;
// false when it could not be made.
bool makeRegistryFolder(const QString &storeFile);

// The name an unusable store file is moved to: "<store file>.damaged-<yyyyMMdd-HHmmss>" of
// `when`, with "-2", "-3", … added for as long as `taken` says the name is in use.
QString setAsideName(const QString &storeFile, const QDateTime &when,
                     const std::function<bool(const QString &)> &taken);

} // namespace platform
