#pragma once

#include "HistoryFileState.h"
#include "UrlHistoryEntry.h"

#include <QList>
#include <QString>

#include <memory>

class QSqlError;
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

    // Opens the file unless it is open: checks it, makes the schema and drops the entries
    // expired at `now`. A file that is not a database or is damaged is moved aside, named after
    // `now`, and a new one made in its place. A file that is locked or cannot be made leaves the
    // connection closed, to be tried again. state() tells which it was.
    bool open(const QDateTime &now);
    // Writes the changes in one transaction, all or none; false leaves the file as it was, and
    // so does a closed connection.
    bool write(const QList<HistoryChange> &changes);
    // Drops the entries expired at `now`; false while closed or when the file refused.
    bool expire(const QDateTime &now);
    // Entries last visited in [from, to), the most recently visited first; none while closed.
    // With a text, only the entries whose title or address holds it, the letters A to Z in
    // either case.
    QList<UrlHistoryEntry> select(qint64 from, qint64 to, const QString &containing = QString());

    // What the last open, write or expiry found. A store made after moving a damaged file
    // aside stays MovedAside while it works.
    HistoryFileState state() const { return m_state; }
    // The damaged file's new name, once one was moved aside.
    QString movedAsidePath() const { return m_movedAsidePath; }

private:
    enum class Finding { Ready, Locked, Damaged, Unavailable };
    static Finding classify(const QSqlError &error);

    Finding openFile(const QDateTime &now);
    bool moveAside(const QDateTime &now);
    bool apply(const HistoryChange &change);
    void close();
    // Keeps what a write or an expiry found: the file took it, or why not.
    bool settle(bool done, const QSqlError &error);

    const QString m_filePath;
    const QString m_connection;
    HistoryFileState m_state = HistoryFileState::Ready;
    QString m_movedAsidePath;
    std::unique_ptr<QSqlQuery> m_upsert;
    std::unique_ptr<QSqlQuery> m_retitle;
    std::unique_ptr<QSqlQuery> m_remove;
};
