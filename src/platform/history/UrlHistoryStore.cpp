#include "UrlHistoryStore.h"

#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The pause after a failed write, doubled with each failure up to the longest.
constexpr int FirstPauseMs = 500;
constexpr int LongestPauseMs = 8000;

} // namespace

struct UrlHistoryStore::Read
{
    qint64 from;
    qint64 to;
    QString containing;
    QList<UrlHistoryEntry> entries;
    bool done = false;
};

QString UrlHistoryStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/pomelo/history.sqlite");
}

UrlHistoryStore::UrlHistoryStore(const QString &filePath, HistoryExpiry expiry)
    : m_pauseMs(FirstPauseMs),
      m_filePath(filePath),
      m_expiry(std::move(expiry)),
      m_worker(QThread::create(&UrlHistoryStore::work, this, filePath))
{
    m_worker->setObjectName(QStringLiteral("history"));
    m_worker->start();
}

UrlHistoryStore::~UrlHistoryStore()
{
    flush();
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeOne();
    }
    m_worker->wait();
}

void UrlHistoryStore::addVisit(const QString &url, const QString &title, const QDateTime &when)
{
    if (!url.isEmpty() && when.isValid())
        enqueue({HistoryChange::Visit, url, title, when});
}

void UrlHistoryStore::setTitle(const QString &url, const QString &title, const QDateTime &when)
{
    if (!url.isEmpty() && when.isValid())
        enqueue({HistoryChange::Retitle, url, title, when});
}

void UrlHistoryStore::deleteUrl(const QString &url)
{
    enqueue({HistoryChange::Remove, url, {}, {}});
}

void UrlHistoryStore::clear()
{
    enqueue({HistoryChange::Clear, {}, {}, {}});
}

void UrlHistoryStore::enqueue(HistoryChange change)
{
    QMutexLocker lock(&m_mutex);
    // What is still queued need never reach the file.
    if (change.kind == HistoryChange::Clear)
        m_written += std::exchange(m_pending, {}).size();
    m_pending.append(std::move(change));
    ++m_queued;
    m_wake.wakeOne();
}

bool UrlHistoryStore::flush(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    QMutexLocker lock(&m_mutex);
    const quint64 target = m_queued;
    const quint64 failures = m_failures;
    m_retry = QDeadlineTimer();
    m_wake.wakeOne();
    while (m_written < target && m_failures == failures) {
        if (!m_progress.wait(&m_mutex, deadline))
            break;
    }
    return m_written >= target;
}

QList<UrlHistoryEntry> UrlHistoryStore::enumerate() const
{
    return select(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), QString());
}

QList<UrlHistoryEntry> UrlHistoryStore::enumerate(const QDateTime &from, const QDateTime &to) const
{
    return select(from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch(), QString());
}

QList<UrlHistoryEntry> UrlHistoryStore::search(const QString &text) const
{
    return select(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), text);
}

QList<UrlHistoryEntry> UrlHistoryStore::select(qint64 from, qint64 to, const QString &containing) const
{
    const QDeadlineTimer deadline(WaitMs);
    const auto read = std::make_shared<Read>(Read{from, to, containing, {}});
    QMutexLocker lock(&m_mutex);
    m_reads.append(read);
    // The changes queued before the read are tried first, even during a pause.
    m_retry = QDeadlineTimer();
    m_wake.wakeOne();
    while (!read->done) {
        if (!m_progress.wait(&m_mutex, deadline))
            return {};
    }
    return read->entries;
}

HistoryFileState UrlHistoryStore::fileState() const
{
    QMutexLocker lock(&m_mutex);
    return m_fileState;
}

QString UrlHistoryStore::movedAsidePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_movedAsidePath;
}

void UrlHistoryStore::setFileStateListener(FileStateListener listener)
{
    QMutexLocker lock(&m_mutex);
    m_listener = std::move(listener);
}

bool UrlHistoryStore::hasWork() const
{
    return !m_reads.isEmpty() || (!m_pending.isEmpty() && m_retry.hasExpired());
}

UrlHistoryStore::FileStateListener UrlHistoryStore::settleState(const HistoryDatabase &database)
{
    m_movedAsidePath = database.movedAsidePath();
    const HistoryFileState before = std::exchange(m_fileState, database.state());
    return before == m_fileState ? nullptr : m_listener;
}

void UrlHistoryStore::work(const QString &filePath)
{
    HistoryDatabase database(filePath);
    // Expired entries go now; a file that cannot be opened yet is tried again with the next change.
    database.open(m_expiry.now());
    QDeadlineTimer nextExpiry(m_expiry.interval);
    QMutexLocker lock(&m_mutex);
    FileStateListener tell = settleState(database);
    for (;;) {
        if (tell) {
            lock.unlock();
            tell(database.state());
            lock.relock();
        }
        while (!m_stopping && !hasWork() && !nextExpiry.hasExpired()) {
            const QDeadlineTimer retry = m_pending.isEmpty() ? QDeadlineTimer(QDeadlineTimer::Forever) : m_retry;
            m_wake.wait(&m_mutex, std::min(retry, nextExpiry));
        }
        if (m_stopping)
            return;
        const QList<HistoryChange> batch = m_retry.hasExpired() ? std::exchange(m_pending, {}) : QList<HistoryChange>();
        const QList<std::shared_ptr<Read>> reads = std::exchange(m_reads, {});
        lock.unlock();
        const QDateTime now = m_expiry.now();
        // A file not opened yet is tried again for its changes, its readers or its expiry.
        database.open(now);
        const bool written = batch.isEmpty() || database.write(batch);
        if (nextExpiry.hasExpired()) {
            const bool expired = database.expire(now);
            nextExpiry.setRemainingTime(expired ? m_expiry.interval : std::chrono::milliseconds(LongestPauseMs));
        }
        for (const std::shared_ptr<Read> &read : reads)
            read->entries = database.select(read->from, read->to, read->containing);
        lock.relock();
        if (written) {
            m_written += batch.size();
            m_pauseMs = FirstPauseMs;
        } else {
            // Changes queued meanwhile come after the ones that failed.
            m_pending = batch + m_pending;
            ++m_failures;
            m_retry.setRemainingTime(m_pauseMs);
            m_pauseMs = std::min(2 * m_pauseMs, LongestPauseMs);
        }
        for (const std::shared_ptr<Read> &read : reads)
            read->done = true;
        tell = settleState(database);
        m_progress.wakeAll();
    }
}
