#include "HistoryDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>

namespace {

// How long a visit is kept after the last one.
constexpr int ExpiryDays = 20;
// How long one statement waits for another connection's lock before it fails.
constexpr int BusyTimeoutMs = 2000;

std::atomic<int> connectionCounter{0};

const char *const schema[] = {
    "CREATE TABLE IF NOT EXISTS urls ("
    " url TEXT PRIMARY KEY NOT NULL,"
    " title TEXT NOT NULL DEFAULT '',"
    " last_visited INTEGER NOT NULL,"
    " last_updated INTEGER NOT NULL,"
    " expires INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS urls_by_visit ON urls (last_visited)",
};

// A null text would bind as SQL NULL; an unknown title is empty text.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

qint64 expiryOf(const QDateTime &visited)
{
    return visited.addDays(ExpiryDays).toMSecsSinceEpoch();
}

bool exec(QSqlQuery &query)
{
    const bool ok = query.exec();
    query.finish();
    return ok;
}

} // namespace

HistoryDatabase::HistoryDatabase(const QString &filePath)
    : m_filePath(filePath), m_connection(QStringLiteral("pomelo.history.%1").arg(connectionCounter++))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(filePath);
    // Another program, or another store on the same file, may be writing at the same moment.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
}

HistoryDatabase::~HistoryDatabase()
{
    close();
    QSqlDatabase::removeDatabase(m_connection);
}

void HistoryDatabase::close()
{
    // Queries hold the connection; they go before it closes.
    m_upsert.reset();
    m_retitle.reset();
    m_remove.reset();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    db.close();
}

bool HistoryDatabase::open()
{
    if (m_upsert)
        return true;
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.open())
        return false;

    const bool ready = [&] {
        QSqlQuery query(db);
        // Write-ahead logging without a sync per commit keeps a write short, and lets readers
        // read while another connection writes.
        query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // What the user deletes from the history leaves no readable trace in the file.
        query.exec(QStringLiteral("PRAGMA secure_delete=ON"));
        for (const char *statement : schema) {
            if (!query.exec(QString::fromLatin1(statement)))
                return false;
        }
        if (!query.prepare(QStringLiteral("DELETE FROM urls WHERE expires <= ?")))
            return false;
        query.addBindValue(QDateTime::currentDateTime().toMSecsSinceEpoch());
        if (!exec(query))
            return false;

        m_upsert = std::make_unique<QSqlQuery>(db);
        m_retitle = std::make_unique<QSqlQuery>(db);
        m_remove = std::make_unique<QSqlQuery>(db);
        return m_upsert->prepare(QStringLiteral(
                   "INSERT INTO urls (url, title, last_visited, last_updated, expires)"
                   " VALUES (?, ?, ?, ?, ?)"
                   " ON CONFLICT (url) DO UPDATE SET"
                   " title = CASE WHEN excluded.title <> '' THEN excluded.title ELSE urls.title END,"
                   " last_visited = excluded.last_visited,"
                   " last_updated = excluded.last_updated,"
                   " expires = excluded.expires"))
               && m_retitle->prepare(
                   QStringLiteral("UPDATE urls SET title = ?, last_updated = ? WHERE url = ?"))
               && m_remove->prepare(QStringLiteral("DELETE FROM urls WHERE url = ?"));
    }();
    if (!ready)
        close();
    return ready;
}

bool HistoryDatabase::apply(const HistoryChange &change)
{
    switch (change.kind) {
    case HistoryChange::Visit: {
        const qint64 at = change.when.toMSecsSinceEpoch();
        m_upsert->addBindValue(change.url);
        m_upsert->addBindValue(text(change.title));
        m_upsert->addBindValue(at);
        m_upsert->addBindValue(at);
        m_upsert->addBindValue(expiryOf(change.when));
        return exec(*m_upsert);
    }
    case HistoryChange::Retitle:
        m_retitle->addBindValue(text(change.title));
        m_retitle->addBindValue(change.when.toMSecsSinceEpoch());
        m_retitle->addBindValue(change.url);
        return exec(*m_retitle);
    case HistoryChange::Remove:
        m_remove->addBindValue(change.url);
        return exec(*m_remove);
    case HistoryChange::Clear:
        return QSqlQuery(QSqlDatabase::database(m_connection, false)).exec(QStringLiteral("DELETE FROM urls"));
    }
    return false;
}

bool HistoryDatabase::write(const QList<HistoryChange> &changes)
{
    if (!open())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // The write lock is taken at the start, so a locked file fails here and not halfway.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    const bool applied = std::all_of(changes.begin(), changes.end(),
                                     [this](const HistoryChange &change) { return apply(change); });
    if (!applied || !query.exec(QStringLiteral("COMMIT"))) {
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    const bool cleared = std::any_of(changes.begin(), changes.end(), [](const HistoryChange &change) {
        return change.kind == HistoryChange::Clear;
    });
    // The log still holds the pages as they were before; move the cleared ones into the file
    // and empty the log.
    if (cleared)
        query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

QList<UrlHistoryEntry> HistoryDatabase::select(qint64 from, qint64 to)
{
    QList<UrlHistoryEntry> entries;
    if (!m_upsert)
        return entries;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT url, title, last_visited, last_updated, expires FROM urls"
        " WHERE last_visited >= ? AND last_visited < ? ORDER BY last_visited DESC, url"));
    query.addBindValue(from);
    query.addBindValue(to);
    if (!query.exec())
        return entries;
    while (query.next()) {
        entries.append({query.value(0).toString(), query.value(1).toString(),
                        QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong()),
                        QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong()),
                        QDateTime::fromMSecsSinceEpoch(query.value(4).toLongLong())});
    }
    return entries;
}
