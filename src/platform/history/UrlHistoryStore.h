#pragma once

#include "HistoryDatabase.h"
#include "UrlHistoryEntry.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <memory>

class QThread;

// The browsing history: one row per address in an SQLite file, written by every completed
// top-level navigation and read by the history band. Changes are queued and return at once;
// a worker thread with the store's own connection writes everything queued in one transaction.
// While the file is locked or cannot be opened, the queue stays and is tried again after a
// growing pause. Reads go through the worker too, after the changes queued before them, so
// they see those changes once the file takes them. Several stores may share one file.
class UrlHistoryStore
{
public:
    // The longest a flush, a read or the closing store waits for the worker.
    static constexpr int WaitMs = 3000;

    // The user's history file, "pomelo/history.sqlite" in the data folder.
    static QString defaultFilePath();

    explicit UrlHistoryStore(const QString &filePath = defaultFilePath());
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

private:
    struct Read;

    void enqueue(HistoryChange change);
    QList<UrlHistoryEntry> select(qint64 from, qint64 to) const;
    void work(const QString &filePath);
    bool hasWork() const;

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
    std::unique_ptr<QThread> m_worker;
};
