#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class QSqlQuery;

// One visited address as the URL history store keeps it.
struct UrlHistoryEntry
{
    QString url;
    QString title;
    QDateTime lastVisited;
    QDateTime lastUpdated;
    QDateTime expires;
};

// The browsing history: one row per address in an SQLite file, written by every completed
// top-level navigation and read by the history band. Each instance has its own connection,
// so several may work on the same file at once. Entries past their expiry time are dropped
// when a store is opened. A store whose file cannot be opened stays empty and refuses writes.
class UrlHistoryStore
{
public:
    // How long a visit is kept after the last one.
    static constexpr int ExpiryDays = 20;

    // The user's history file, "pomelo/history.sqlite" in the data folder.
    static QString defaultFilePath();

    explicit UrlHistoryStore(const QString &filePath = defaultFilePath());
    ~UrlHistoryStore();
    UrlHistoryStore(const UrlHistoryStore &) = delete;
    UrlHistoryStore &operator=(const UrlHistoryStore &) = delete;

    bool isOpen() const;

    // Records a visit: a new row, or the existing row of that address with the new visit time.
    // An empty title keeps the title known from before.
    bool addVisit(const QString &url, const QString &title, const QDateTime &when);
    // A document renamed itself: changes the title of a recorded address, not its visit time.
    bool setTitle(const QString &url, const QString &title, const QDateTime &when);
    bool deleteUrl(const QString &url);
    bool clear();

    // Every entry, the most recently visited first.
    QList<UrlHistoryEntry> enumerate() const;
    // Entries last visited in [from, to), the most recently visited first.
    QList<UrlHistoryEntry> enumerate(const QDateTime &from, const QDateTime &to) const;

private:
    bool open(const QString &filePath);
    bool exec(QSqlQuery &query) const;
    QList<UrlHistoryEntry> select(qint64 from, qint64 to) const;

    QString m_connection;
    std::unique_ptr<QSqlQuery> m_upsert;
    std::unique_ptr<QSqlQuery> m_retitle;
};
