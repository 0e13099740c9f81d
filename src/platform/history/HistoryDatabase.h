#pragma once

#include "UrlHistoryEntry.h"

#include <QList>
#include <QString>

#include <memory>

class QSqlQuery;

// A change to the history, queued until it is written.
struct HistoryChange
{
    enum Kind { Visit, Retitle, Remove, Clear };

    Kind kind;
    QString url;
    QString title;
    QDateTime when;
};

// One connection to the history file, with the file's schema. A connection belongs to the thread
// that made it: the history store's worker makes and uses this one alone.
class HistoryDatabase
{
public:
    explicit HistoryDatabase(const QString &filePath);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase &) = delete;
    HistoryDatabase &operator=(const HistoryDatabase &) = delete;

    // Opens the file unless it is open: makes the schema and drops the expired entries. A file
    // that is locked or cannot be opened leaves the connection closed, to be tried again.
    bool open();
    // Writes the changes in one transaction, all or none; false leaves the file as it was.
    bool write(const QList<HistoryChange> &changes);
    // Entries last visited in [from, to), the most recently visited first; none while closed.
    QList<UrlHistoryEntry> select(qint64 from, qint64 to);

private:
    bool apply(const HistoryChange &change);
    void close();

    const QString m_filePath;
    const QString m_connection;
    std::unique_ptr<QSqlQuery> m_upsert;
    std::unique_ptr<QSqlQuery> m_retitle;
    std::unique_ptr<QSqlQuery> m_remove;
};
