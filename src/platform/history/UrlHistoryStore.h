#pragma once

#include "HistoryDatabase.h"
#include "HistoryFileState.h"
#include "UrlHistoryEntry.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <chrono>
#include <functional>
#include <memory>

class QThread;

// When the history store drops expired entries: as it opens its file and then every `interval`
// while it runs, those expired at `now()`. Tests shorten the interval and set the clock.
struct HistoryExpiry
{
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::chrono::milliseconds interval = std::chrono::hours(24);
};

// The browsing history: one row per address in an SQLite file, written by every completed
// top-level navigation and read by the history band. Changes are queued and return at once;
// a worker thread with the store's own connection writes everything queued in one transaction.
// While the file is locked or cannot be opened, the queue stays and is tried again after a
// growing pause. Reads go through the worker too, after the changes queued before them, so
// they see those changes once the file takes them. Several stores may share one file.
// A file found damaged is moved aside and a new one takes its place; fileState() tells the
// user interface what the worker last found.
class UrlHistoryStore
{
public:
    // The longest a flush, a read or the closing store waits for the worker.
    static constexpr int WaitMs = 3000;

    // The user's history file, "pomelo/history.sqlite" in the data folder.
    static QString defaultFilePath();

    explicit UrlHistoryStore(const QString &filePath = defaultFilePath(), HistoryExpiry expiry = {});
    // Writes what is still queued, waiting as a flush does.
    ~UrlHistoryStore();
    UrlHistoryStore(const UrlHistoryStore &) = delete;
    UrlHistoryStore &operator=(const UrlHistoryStore &) = delete;

    // Records a visit: a new row, or the existing row of that address with the new visit time.
    // An empty title keeps the title known from before.
    void addVisit(const QString &url, const QString &title, const QDateTime &when);
    // A document renamed itself: changes the title of a recorded address, not its visit time.
    void setTitle(const QString &url, const QString &title, const QDateTime &when);
    void deleteUrl(const QString &url);
    // Forgets every entry, those still queued too.
    void clear();

    // Has the worker write what is queued now and waits, at most `msecs`, until it is in the
    // file; false when the time ran out or the file refused the write.
    bool flush(int msecs = WaitMs);

    // Every entry, the most recently visited first.
    QList<UrlHistoryEntry> enumerate() const;
    // Entries last visited in [from, to), the most recently visited first.
    QList<UrlHistoryEntry> enumerate(const QDateTime &from, const QDateTime &to) const;
    // The entries whose title or address holds the text, the letters A to Z in either case,
    // the most recently visited first. Only those are read from the file.
    QList<UrlHistoryEntry> search(const QString &text) const;

    // The file the store keeps, as it was given.
    QString filePath() const { return m_filePath; }

    // What the worker last found of the file; Ready until it has looked.
    HistoryFileState fileState() const;
    // The name the damaged file was given, once the state was MovedAside; empty before.
    QString movedAsidePath() const;

    using FileStateListener = std::function<void(HistoryFileState)>;
    // Called with the new state each time fileState() changes, on the worker thread and outside
    // the store's lock, so it may call the store; the owner takes it to its own thread (say,
    // QMetaObject::invokeMethod to a window) and keeps whatever it calls alive while the store
    // lives. A change found before the listener was set is in fileState() only.
    void setFileStateListener(FileStateListener listener);

private:
    struct Read;

    void enqueue(HistoryChange change);
    QList<UrlHistoryEntry> select(qint64 from, qint64 to, const QString &containing) const;
    void work(const QString &filePath);
    bool hasWork() const;
    // Takes what the database found as the store's state, under the lock; the listener to
    // tell when it changed.
    FileStateListener settleState(const HistoryDatabase &database);

    mutable QMutex m_mutex;
    // The worker waits here for work; flushes and reads wait on m_progress for the worker.
    mutable QWaitCondition m_wake;
    mutable QWaitCondition m_progress;
    QList<HistoryChange> m_pending;
    mutable QList<std::shared_ptr<Read>> m_reads;
    quint64 m_queued = 0;  // changes ever queued
    quint64 m_written = 0; // of those, the ones written or made void by a clear after them
    quint64 m_failures = 0;
    mutable QDeadlineTimer m_retry; // expired: the pending changes are due
    int m_pauseMs;
    bool m_stopping = false;
    const QString m_filePath;
    const HistoryExpiry m_expiry;
    HistoryFileState m_fileState = HistoryFileState::Ready;
    QString m_movedAsidePath;
    FileStateListener m_listener;
    std::unique_ptr<QThread> m_worker;
};
