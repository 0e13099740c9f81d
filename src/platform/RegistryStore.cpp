#include "RegistryStore.h"

#include "Application.h"
#include "FileReplace.h"
#include "MessageBox.h"
#include "RegistryHive.h"
#include "WriteFailure.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString storeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QLatin1String("/pomelo/registry");
}

// An advisory lock on a side file, shared among readers and exclusive for a change, held for
// as long as this lives. Where no lock file can be made nothing is held and the work goes on
// without the lock.
class StoreLock
{
public:
    StoreLock(const QString &storeFile, int operation, std::chrono::milliseconds wait)
        : m_file(storeFile + QLatin1String(".lock"))
    {
        if (!m_file.open(QIODevice::ReadWrite))
            return;
        const QDeadlineTimer deadline(wait);
        for (int pause = 1;; pause = std::min(pause * 2, 20)) {
            if (::flock(m_file.handle(), operation | LOCK_NB) == 0)
                return;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return;
            if (deadline.hasExpired()) {
                m_timedOut = true;
                return;
            }
            QThread::msleep(std::clamp<qint64>(deadline.remainingTime(), 1, pause));
        }
    }

    bool timedOut() const { return m_timedOut; }

private:
    QFile m_file; // closing the file releases the lock
    bool m_timedOut = false;
};

// What stands at a store file's path, enough to tell one version of the file from another
// without reading it: a change through the store puts a new file (another inode) in place, and
// an edit in place changes the size or the modification and status-change times (nanoseconds).
struct PathState
{
    int error = 0; // errno of stat(); ENOENT when there is no file
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;
    qint64 changed = 0;

    bool operator==(const PathState &) const = default;
    bool noFile() const { return error == ENOENT || error == ENOTDIR; }
};

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

PathState stateOf(const struct stat &info)
{
    return {0, info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

PathState stateOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {errno};
    return stateOf(info);
}

// The file's bytes, read without blocking on what is not a regular file (a pipe in its place
// would hang the reader); no bytes when it cannot be read as a store file.
struct FileBytes
{
    PathState state;
    std::optional<QByteArray> bytes;
    bool overLimit = false;
    // Not read for a reason of the moment (out of descriptors or memory), not of the file's.
    bool later = false;
};

bool passes(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM || error == EAGAIN || error == EINTR;
}

FileBytes readFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const PathState missing{errno};
        return {missing.noFile() ? missing : stateOf(path), std::nullopt, false, passes(missing.error)};
    }
    FileBytes file;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return {stateOf(path), std::nullopt, false, true};
    }
    file.state = stateOf(info);
    file.overLimit = S_ISREG(info.st_mode) && info.st_size > RegistryHive::MaxSize;
    if (S_ISREG(info.st_mode) && !file.overLimit) {
        QByteArray bytes;
        bytes.reserve(info.st_size);
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, n);
                // The file grew since fstat(): read no further than the bound.
                file.overLimit = bytes.size() > RegistryHive::MaxSize;
                if (file.overLimit)
                    break;
            } else if (n == 0) {
                file.bytes = bytes;
                break;
            } else if (errno != EINTR) {
                break;
            }
        }
    }
    ::close(fd);
    return file;
}

// Moves a store file that cannot be used out of the way under a new name; the file is kept,
// never deleted. The new name, or nothing when it could not be moved.
std::optional<QString> setAside(const QString &path)
{
    const QString stem = path + QLatin1String(".damaged-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    // Not QFile::rename: where renaming fails it copies, and copying a pipe would hang.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        return std::nullopt;
    return target;
}

enum class Problem { Damaged, OverLimit, Unreadable };

QString setAsideText(const QString &path, Problem problem, const QString &keptAs)
{
    const QString what = problem == Problem::Damaged     ? QStringLiteral("已损坏")
                         : problem == Problem::OverLimit
                             ? QStringLiteral("超出限制（键最多 %1 层、%2 个字符，值最多 %3 个字符，文件最多 %4 MB）")
                                   .arg(RegistryHive::MaxDepth)
                                   .arg(RegistryHive::MaxKeyLength)
                                   .arg(RegistryHive::MaxValueLength)
                                   .arg(RegistryHive::MaxSize / (1024 * 1024))
                                                         : QStringLiteral("无法读取");
    return QStringLiteral("注册表文件“%1”%2，其中的设置不再生效。原文件已保留为“%3”。")
        .arg(QDir::toNativeSeparators(path), what, QDir::toNativeSeparators(keptAs));
}

QString keptInPlaceText(const QString &path)
{
    return QStringLiteral("注册表文件“%1”无法读取，其中的设置不再生效。该文件保留在原处，不会被改写。")
        .arg(QDir::toNativeSeparators(path));
}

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

struct Loaded
{
    CachedHive cached;
    QString notice; // what the user is told once the lock is released
};

// Reads the store file. One that cannot be used is moved aside (when `mayMoveAside`, that is
// with the lock held) and the hive starts empty; one that cannot be moved either is kept in
// place and never replaced. Nothing when the file could not be read for now, or could not be
// moved aside without the lock.
std::optional<Loaded> load(const QString &root, const QString &path, bool mayMoveAside)
{
    const FileBytes file = readFile(path);
    if (file.later)
        return std::nullopt;
    if (file.state.noFile())
        return Loaded{{file.state, RegistryHive(root)}, {}};
    Problem problem = Problem::Unreadable;
    if (file.overLimit) {
        problem = Problem::OverLimit;
    } else if (file.bytes) {
        auto parsed = RegistryHive::parse(root, *file.bytes);
        if (RegistryHive *hive = std::get_if<RegistryHive>(&parsed))
            return Loaded{{file.state, std::move(*hive)}, {}};
        problem = std::get<RegistryHive::Fault>(parsed) == RegistryHive::Fault::OverLimit ? Problem::OverLimit
                                                                                           : Problem::Damaged;
    }
    if (!mayMoveAside || stateOf(path) != file.state)
        return std::nullopt;
    if (const std::optional<QString> keptAs = setAside(path))
        return Loaded{{stateOf(path), RegistryHive(root)}, setAsideText(path, problem, *keptAs)};
    return Loaded{{file.state, RegistryHive(root), true}, keptInPlaceText(path)};
}

using Change = std::function<bool(RegistryHive &)>;

enum class Outcome { Unchanged, Written, Failed };

// What became of a change, for the thread that waits for it.
struct Result
{
    bool done = false;
    Outcome outcome = Outcome::Unchanged;
    QString notice; // what the user is told, by the thread that waited
};

// A change made in this process that its store file does not hold yet.
struct Job
{
    QString root;
    Change change;
    std::shared_ptr<Result> result; // none: nobody waits, the outcome is told later
};

// The changes of one store file in the order they were made; the first `writing` of them are
// being written.
struct Queue
{
    QList<Job> jobs;
    qsizetype writing = 0;
};

struct Cache
{
    QMutex mutex;
    QHash<QString, CachedHive> hives; // by file path
    QHash<QString, Queue> queues;     // by file path
    QHash<QString, quint64> seen;     // by file path: the changes of the hive seen so far
    QWaitCondition work;              // the writer waits here for changes
    QWaitCondition written;           // a thread waits here for its change
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

// Puts a version of the hive in the cache; the caller holds the cache's mutex.
CachedHive &keep(Cache &c, const QString &path, CachedHive hive)
{
    ++c.seen[path];
    return *c.hives.insert(path, std::move(hive));
}

// The hive as this process sees it: the version of the file with the changes of this process
// that the file does not hold yet. The caller holds the cache's mutex.
RegistryHive withQueued(const Cache &c, const QString &path, RegistryHive hive)
{
    for (const Job &job : c.queues.value(path).jobs)
        job.change(hive);
    return hive;
}

// Message boxes need an application with windows; setup's uninstall runs without one.
bool boxesCanShow()
{
    return MessageBoxScript::active() || qobject_cast<QApplication *>(QCoreApplication::instance());
}

void tell(const QString &notice)
{
    if (notice.isEmpty())
        return;
    if (!boxesCanShow()) {
        std::fprintf(stderr, "%s\n", notice.toLocal8Bit().constData());
        return;
    }
    messageBox(applicationTitle(), notice, MessageIcon::Warning, MessageButtons::Ok);
}

void tellWriteFailure(const QString &path)
{
    if (boxesCanShow()) {
        reportWriteFailure(path);
        return;
    }
    // Without a display each file is named once, as the box would be shown once.
    static QSet<QString> told;
    if (!told.contains(path)) {
        told.insert(path);
        std::fprintf(stderr, "%s\n", writeFailureText(path).toLocal8Bit().constData());
    }
}

void tellOutcome(const QString &path, Outcome outcome, const QString &notice)
{
    tell(notice);
    if (outcome == Outcome::Failed)
        tellWriteFailure(path);
    else if (outcome == Outcome::Written)
        reportWriteSuccess(path);
}

// The outcome of changes nobody waited for, told on the application's thread; past the end
// of the application it goes to standard error.
void tellLater(const QString &path, Outcome outcome, const QString &notice)
{
    if (QCoreApplication *application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application, [path, outcome, notice] { tellOutcome(path, outcome, notice); }, Qt::QueuedConnection);
        return;
    }
    if (!notice.isEmpty())
        std::fprintf(stderr, "%s\n", notice.toLocal8Bit().constData());
    if (outcome == Outcome::Failed)
        std::fprintf(stderr, "%s\n", writeFailureText(path).toLocal8Bit().constData());
}

// The hive as the file holds it now, with this process's changes still to be written: read
// again only when the file changed since this process last saw it.
RegistryHive readHive(const QString &root, const QString &path)
{
    QString notice;
    RegistryHive hive = [&] {
        Cache &c = cache();
        const QMutexLocker locker(&c.mutex);
        const RegistryHive onDisk = [&] {
            auto cached = c.hives.find(path);
            const bool known = cached != c.hives.end();
            const PathState now = stateOf(path);
            if (known && cached->state == now)
                return cached->hive;
            if (c.queues.value(path).writing > 0) {
                // This process's writer holds the lock and puts the hive it writes in place
                // here; the file as it stands is whole, every change replaces it in one step.
                if (known)
                    return cached->hive;
                const std::optional<Loaded> loaded = load(root, path, false);
                return loaded ? loaded->cached.hive : RegistryHive(root);
            }
            if (now.noFile())
                return keep(c, path, {now, RegistryHive(root)}).hive;

            const StoreLock lock(path, LOCK_SH, known && cached->lockBusy ? 0ms : kReadWait);
            if (lock.timedOut()) {
                if (!known || cached->state.noFile()) {
                    // Nothing read from a file yet: the file as it stands is whole, since every
                    // change replaces it in one step. One that cannot be used waits for the lock
                    // to be moved aside; meanwhile the hive is empty, under a state no file has.
                    const std::optional<Loaded> loaded = load(root, path, false);
                    keep(c, path, loaded ? loaded->cached : CachedHive{{.error = -1}, RegistryHive(root)});
                    cached = c.hives.find(path);
                }
                cached->lockBusy = true;
                return cached->hive;
            }
            std::optional<Loaded> loaded = load(root, path, true);
            if (!loaded)
                return known ? cached->hive : RegistryHive(root);
            notice = loaded->notice;
            return keep(c, path, loaded->cached).hive;
        }();
        return withQueued(c, path, onDisk);
    }();
    tell(notice);
    return hive;
}

struct Written
{
    Outcome outcome = Outcome::Failed;
    QString notice;
    std::optional<CachedHive> hive; // what the file holds now, when it was replaced
};

// Runs changes on the hive as it is on disk, under the file's lock; the file is replaced once,
// and only when they changed it.
Written writeChanges(const QString &root, const QString &path, const QList<Job> &changes)
{
    Written result;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return result;
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const StoreLock lock(path, LOCK_EX, kWriteWait);
    if (lock.timedOut())
        return result;
    Cache &c = cache();
    const PathState now = stateOf(path);
    std::optional<CachedHive> base;
    {
        const QMutexLocker locker(&c.mutex);
        const auto cached = c.hives.constFind(path);
        if (cached != c.hives.cend() && cached->state == now)
            base = *cached;
    }
    if (!base) {
        std::optional<Loaded> loaded = load(root, path, true);
        if (!loaded)
            return result;
        result.notice = loaded->notice;
        base = loaded->cached;
        const QMutexLocker locker(&c.mutex);
        keep(c, path, *base);
    }
    if (base->keptInPlace)
        return result;
    RegistryHive hive = base->hive;
    bool changed = false;
    for (const Job &job : changes)
        changed = job.change(hive) || changed;
    if (!changed) {
        result.outcome = Outcome::Unchanged;
        return result;
    }
    const QByteArray bytes = hive.toBytes();
    if (bytes.size() > RegistryHive::MaxSize || replaceFile(path, bytes))
        return result;
    result.outcome = Outcome::Written;
    result.hive = CachedHive{stateOf(path), std::move(hive)};
    return result;
}

// The one thread that writes the store files of this process, so that no change waits for a
// lock or the disk on the thread that made it unless that thread asks to, and the changes of a
// file reach it in the order made: those made meanwhile are written together, in one
// replacement. It lasts as long as the process and writes every change made before the end.
class Writer
{
public:
    Writer() : m_thread([this] { run(); }) {}
    ~Writer()
    {
        {
            Cache &c = cache();
            const QMutexLocker locker(&c.mutex);
            m_stopping = true;
            c.work.wakeAll();
        }
        m_thread.join();
    }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

private:
    void run()
    {
        Cache &c = cache();
        QMutexLocker locker(&c.mutex);
        for (;;) {
            const auto waiting = std::find_if(c.queues.cbegin(), c.queues.cend(),
                                              [](const Queue &queue) { return !queue.jobs.isEmpty(); });
            if (waiting == c.queues.cend()) {
                if (m_stopping)
                    return;
                c.work.wait(&c.mutex);
                continue;
            }
            const QString path = waiting.key();
            const QList<Job> batch = waiting->jobs;
            c.queues[path].writing = batch.size();
            locker.unlock();
            const Written written = writeChanges(batch.first().root, path, batch);
            locker.relock();
            if (written.hive)
                keep(c, path, *written.hive);
            Queue &queue = c.queues[path];
            queue.jobs.remove(0, queue.writing);
            queue.writing = 0;
            if (queue.jobs.isEmpty())
                c.queues.remove(path);
            ++c.seen[path];
            // The outcome is told once: by the first thread that waits, or later.
            const auto waiter = std::find_if(batch.begin(), batch.end(), [](const Job &job) { return job.result; });
            if (waiter == batch.end())
                tellLater(path, written.outcome, written.notice);
            for (const Job &job : batch) {
                if (job.result) {
                    job.result->outcome = written.outcome;
                    job.result->notice = job.result == waiter->result ? written.notice : QString();
                    job.result->done = true;
                }
            }
            c.written.wakeAll();
        }
    }

    bool m_stopping = false; // guarded by the cache's mutex
    std::thread m_thread;
};

Writer &writer()
{
    cache(); // made first, so that it outlives the writer
    static Writer instance;
    return instance;
}

// Every waiting change ends here, so that no caller can drop a failed write unseen.
bool changeAndTell(const QString &root, const QString &path, Change change)
{
    writer();
    Cache &c = cache();
    const auto result = std::make_shared<Result>();
    {
        const QMutexLocker locker(&c.mutex);
        c.queues[path].jobs.append({root, std::move(change), result});
        ++c.seen[path];
        c.work.wakeAll();
        while (!result->done)
            c.written.wait(&c.mutex);
    }
    tellOutcome(path, result->outcome, result->notice);
    return result->outcome != Outcome::Failed;
}

void changeLater(const QString &root, const QString &path, Change change)
{
    writer();
    Cache &c = cache();
    const QMutexLocker locker(&c.mutex);
    c.queues[path].jobs.append({root, std::move(change), nullptr});
    ++c.seen[path];
    c.work.wakeAll();
}

std::optional<QString> textOf(const RegistryHive &hive, const QString &key, const QString &name)
{
    const RegistryHive::Value *value = hive.value(key, name);
    if (!value || !value->isText)
        return std::nullopt;
    return value->data;
}

// The change that writes several values of one key; nothing when a text cannot be stored.
std::optional<Change> valuesChange(const QString &key, const QList<std::pair<QString, QString>> &namesAndData)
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
    return storeFolder() + QLatin1Char('/') + rootName(m_hive) + QLatin1String(".reg");
}

quint64 RegistryStore::changesSeen() const
{
    Cache &c = cache();
    const QMutexLocker locker(&c.mutex);
    return c.seen.value(filePath());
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
    std::optional<Change> change = valuesChange(key, namesAndData);
    return change && changeAndTell(rootName(m_hive), filePath(), std::move(*change));
}

bool RegistryStore::writeValuesQueued(const QString &key, const QList<std::pair<QString, QString>> &namesAndData)
{
    std::optional<Change> change = valuesChange(key, namesAndData);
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
