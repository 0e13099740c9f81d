#pragma once

#include "PathState.h"
#include "RegistryHive.h"

#include <QHash>
#include <QString>

namespace platform {

// A hive as this process last read or wrote it, with the state of the file it came from.
struct CachedHive
{
    PathState state;
    RegistryHive hive;
    // The file could neither be read nor moved aside: it is never replaced.
    bool keptInPlace = false;
    // The last wait for the lock ran out: until the lock is had again nobody waits for it.
    bool lockBusy = false;
};

// The hives this process read or wrote, by the path of their store file, and how many changes
// of each it has seen. It guards nothing itself: its owner holds a lock around every call.
class HiveCache
{
public:
    // The hive kept for the path when the file there still is the one it came from: the read
    // it answers needs nothing from the file.
    const CachedHive *current(const QString &path, const PathState &now) const;
    // The hive kept for the path, whether the file changed since or not.
    CachedHive *find(const QString &path);
    // Keeps a version of the hive, counted as a change seen.
    CachedHive &keep(const QString &path, CachedHive hive);
    // A change of the hive made in this process, not kept yet.
    void countChange(const QString &path);
    quint64 changesSeen(const QString &path) const;

private:
    QHash<QString, CachedHive> m_hives;
    QHash<QString, quint64> m_seen;
};

} // namespace platform
