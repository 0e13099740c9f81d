/*
 * Keeps hives and their change counts in two separate tables, so a change can be counted for a
 * path whose hive is not kept.
 */
#include "RegistryCache.h"

namespace platform {

const CachedHive *HiveCache::current(const QString &path, const PathState &now) const
{
    // The returned pointer lasts only until the next keep, which may move the table's entries.
    const auto cached = m_hives.constFind(path);
    return cached != m_hives.cend() && cached->state == now ? &*cached : nullptr;
}

CachedHive *HiveCache::find(const QString &path)
{
    const auto cached = m_hives.find(path);
    return cached != m_hives.end() ? &*cached : nullptr;
}

CachedHive &HiveCache::keep(const QString &path, CachedHive hive)
{
    countChange(path);
    return *m_hives.insert(path, std::move(hive));
}

void HiveCache::countChange(const QString &path)
{
    ++m_seen[path];
}

quint64 HiveCache::changesSeen(const QString &path) const
{
    return m_seen.value(path);
}

} // namespace platform
