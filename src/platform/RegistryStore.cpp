#include "RegistryStore.h"

#include "FileReplace.h"
#include "RegistryCache.h"
#include "RegistryFiles.h"
#include "RegistryHive.h"
#include "RegistryLoad.h"
#include "RegistryNotices.h"
#include "RegistryWriter.h"
#include "StoreLock.h"

#include <QMutex>

#include <chrono>

namespace platform {

namespace {

using namespace std::chrono_literals;

// A reader waits this long for a change under way elsewhere (setup), then goes on with the
// hive it read last: the window must not freeze while another program holds the store.
constexpr std::chrono::milliseconds kReadWait = 300ms;
// A change waits longer; past that it is reported as not written.
constexpr std::chrono::milliseconds kWriteWait = 1000ms;

QString rootName(Hive hive)
{
    return hive == Hive::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                     : QStringLiteral("HKEY_CLASSES_ROOT");
}

struct State;
RegistryWriter::Written writeChanges(State &s, const QString &root, const QString &path,
                                     const QList<HiveChange> &changes);
void batchWritten(State &s, const QString &path, const RegistryWriter::Written &written, bool waited);

// What this process knows of its store files, and the one writer of them. The writer is made
// last, so that it ends first and writes what is queued while the rest still stands.
struct State
{
    QMutex mutex;
    HiveCache cache;
    RegistryWriter writer{mutex,
                          [this](const QString &root, const QString &path, const QList<HiveChange> &changes) {
                              return writeChanges(*this, root, path, changes);
                          },
                          [this](const QString &path, const RegistryWriter::Written &written, bool waited) {
                              batchWritten(*this, path, written, waited);
                          }};
};

State &state()
{
    static State instance;
    return instance;
}

// Another program held the lock for the whole wait: the hive read last, and until the lock is
// had again no read waits for it. The caller holds the mutex.
RegistryHive hiveWhileLockIsHeld(State &s, const QString &root, const QString &path)
{
    CachedHive *cached = s.cache.find(path);
    if (!cached || cached->state.noFile()) {
        // Nothing read from a file yet: the file as it stands is whole, since every change
        // replaces it in one step. One that cannot be used waits for the lock to be moved
        // aside; meanwhile the hive is empty, under a state no file has.
        const std::optional<Loaded> loaded = loadHive(root, path, false);
        cached = &s.cache.keep(path, loaded ? loaded->cached : CachedHive{{.error = -1}, RegistryHive(root)});
    }
    cached->lockBusy = true;
    return cached->hive;
}

// The hive as its file holds it now: read again only when the file changed since this process
// last saw it. `notice` gets what the user is to be told once the mutex is released, which the
// caller holds.
RegistryHive hiveOnDisk(State &s, const QString &root, const QString &path, QString &notice)
{
    const PathState now = pathState(path);
    if (const CachedHive *current = s.cache.current(path, now))
        return current->hive;
    const CachedHive *known = s.cache.find(path);
    if (s.writer.writing(path)) {
        // This process's writer holds the lock and puts the hive it writes in place here; the
        // file as it stands is whole, every change replaces it in one step.
        if (known)
            return known->hive;
        const std::optional<Loaded> loaded = loadHive(root, path, false);
        return loaded ? loaded->cached.hive : RegistryHive(root);
    }
    if (now.noFile())
        return s.cache.keep(path, {now, RegistryHive(root)}).hive;

    const StoreLock lock(registryLockPath(path), StoreLock::Mode::Shared,
                         known && known->lockBusy ? 0ms : kReadWait);
    if (lock.timedOut())
        return hiveWhileLockIsHeld(s, root, path);
    const std::optional<Loaded> loaded = loadHive(root, path, true);
    if (!loaded)
        return known ? known->hive : RegistryHive(root);
    notice = loaded->notice;
    return s.cache.keep(path, loaded->cached).hive;
}

// The hive as this process sees it: the file as it holds it now, with this process's changes
// still to be written.
RegistryHive readHive(const QString &root, const QString &path)
{
    State &s = state();
    QString notice;
    QMutexLocker locker(&s.mutex);
    RegistryHive hive = s.writer.withPending(path, hiveOnDisk(s, root, path, notice));
    locker.unlock();
    tellNotice(notice);
    return hive;
}

// The hive the changes go to: the one cached when the file is still the one it came from, or
// else the file read again. Nothing when it cannot be read now.
std::optional<Loaded> hiveToChange(State &s, const QString &root, const QString &path)
{
    const PathState now = pathState(path);
    {
        const QMutexLocker locker(&s.mutex);
        if (const CachedHive *current = s.cache.current(path, now))
            return Loaded{*current, {}};
    }
    std::optional<Loaded> loaded = loadHive(root, path, true);
    if (loaded) {
        const QMutexLocker locker(&s.mutex);
        s.cache.keep(path, loaded->cached);
    }
    return loaded;
}

// Runs the changes on the hive as it is on disk, under the file's lock; the file is replaced
// once, and only when they changed it.
RegistryWriter::Written writeChanges(State &s, const QString &root, const QString &path,
                                     const QList<HiveChange> &changes)
{
    RegistryWriter::Written result;
    if (!makeRegistryFolder(path))
        return result;
    const StoreLock lock(registryLockPath(path), StoreLock::Mode::Exclusive, kWriteWait);
    if (lock.timedOut())
        return result;
    const std::optional<Loaded> base = hiveToChange(s, root, path);
    if (!base)
        return result;
    result.notice = base->notice;
    if (base->cached.keptInPlace)
        return result;
    RegistryHive hive = base->cached.hive;
    bool changed = false;
    for (const HiveChange &change : changes)
        changed = change(hive) || changed;
    if (!changed) {
        result.outcome = WriteOutcome::Unchanged;
        return result;
    }
    const QByteArray bytes = hive.toBytes();
    if (bytes.size() > RegistryHive::MaxSize || replaceFile(path, bytes))
        return result;
    result.outcome = WriteOutcome::Written;
    result.hive = CachedHive{pathState(path), std::move(hive)};
    return result;
}

// A batch of changes left the writer's queue; the caller holds the mutex.
void batchWritten(State &s, const QString &path, const RegistryWriter::Written &written, bool waited)
{
    if (written.hive)
        s.cache.keep(path, *written.hive);
    s.cache.countChange(path);
    // The outcome is told once: by the first thread that waits, or later.
    if (!waited)
        tellOutcomeLater(path, written.outcome, written.notice);
}

// Every waiting change ends here, so that no caller can drop a failed write unseen.
bool changeAndTell(const QString &root, const QString &path, HiveChange change)
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    s.cache.countChange(path);
    const RegistryWriter::Told told = s.writer.changeAndWait(root, path, std::move(change));
    locker.unlock();
    tellOutcome(path, told.outcome, told.notice);
    return told.outcome != WriteOutcome::Failed;
}

void changeLater(const QString &root, const QString &path, HiveChange change)
{
    State &s = state();
    const QMutexLocker locker(&s.mutex);
    s.cache.countChange(path);
    s.writer.changeLater(root, path, std::move(change));
}

std::optional<QString> textOf(const RegistryHive &hive, const QString &key, const QString &name)
{
    const RegistryHive::Value *value = hive.value(key, name);
    if (!value || !value->isText)
        return std::nullopt;
    return value->data;
}

// The change that writes several values of one key; nothing when a text cannot be stored.
std::optional<HiveChange> valuesChange(const QString &key, const QList<std::pair<QString, QString>> &namesAndData)
{
    if (!RegistryHive::storableKey(key))
        return std::nullopt;
    for (const auto &[name, data] : namesAndData) {
        if (!RegistryHive::storableValue(name, data))
            return std::nullopt;
    }
    return [key, namesAndData](RegistryHive &hive) {
        bool changed = false;
        for (const auto &[name, data] : namesAndData)
            changed = hive.setValue(key, name, data) || changed;
        return changed;
    };
}

} // namespace

RegistryStore::RegistryStore(Hive hive) : m_hive(hive) {}

QString RegistryStore::filePath() const
{
    return registryFilePath(rootName(m_hive));
}

quint64 RegistryStore::changesSeen() const
{
    State &s = state();
    const QMutexLocker locker(&s.mutex);
    return s.cache.changesSeen(filePath());
}

bool RegistryStore::keyExists(const QString &key) const
{
    return readHive(rootName(m_hive), filePath()).keyExists(key);
}

bool RegistryStore::createKey(const QString &key)
{
    if (!RegistryHive::storableKey(key))
        return false;
    return changeAndTell(rootName(m_hive), filePath(), [key](RegistryHive &hive) { return hive.createKey(key); });
}

std::optional<QString> RegistryStore::readValue(const QString &key, const QString &name) const
{
    return textOf(readHive(rootName(m_hive), filePath()), key, name);
}

QList<std::optional<QString>> RegistryStore::readValues(const QString &key, const QStringList &names) const
{
    const RegistryHive hive = readHive(rootName(m_hive), filePath());
    QList<std::optional<QString>> values;
    values.reserve(names.size());
    for (const QString &name : names)
        values.append(textOf(hive, key, name));
    return values;
}

bool RegistryStore::valueExists(const QString &key, const QString &name) const
{
    return readHive(rootName(m_hive), filePath()).value(key, name) != nullptr;
}

bool RegistryStore::writeValue(const QString &key, const QString &name, const QString &data)
{
    return writeValues(key, {{name, data}});
}

bool RegistryStore::writeValues(const QString &key, const QList<std::pair<QString, QString>> &namesAndData)
{
    std::optional<HiveChange> change = valuesChange(key, namesAndData);
    return change && changeAndTell(rootName(m_hive), filePath(), std::move(*change));
}

bool RegistryStore::writeValuesQueued(const QString &key, const QList<std::pair<QString, QString>> &namesAndData)
{
    std::optional<HiveChange> change = valuesChange(key, namesAndData);
    if (!change)
        return false;
    changeLater(rootName(m_hive), filePath(), std::move(*change));
    return true;
}

bool RegistryStore::deleteValue(const QString &key, const QString &name)
{
    return changeAndTell(rootName(m_hive), filePath(),
                         [key, name](RegistryHive &hive) { return hive.removeValue(key, name); });
}

bool RegistryStore::deleteKey(const QString &key)
{
    if (RegistryHive::normalizedPath(key).isEmpty())
        return false;
    return changeAndTell(rootName(m_hive), filePath(), [key](RegistryHive &hive) { return hive.removeKey(key); });
}

QStringList RegistryStore::valueNames(const QString &key) const
{
    return readHive(rootName(m_hive), filePath()).valueNames(key);
}

QStringList RegistryStore::subKeys(const QString &key) const
{
    return readHive(rootName(m_hive), filePath()).subKeys(key);
}

} // namespace platform
