#include "UrlHistoryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>
#include <limits>

namespace {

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
    return visited.addDays(UrlHistoryStore::ExpiryDays).toMSecsSinceEpoch();
}

} // namespace

QString UrlHistoryStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/pomelo/history.sqlite");
}

UrlHistoryStore::UrlHistoryStore(const QString &filePath)
    : m_connection(QStringLiteral("pomelo.history.%1").arg(connectionCounter++))
{
    if (!open(filePath)) {
        m_upsert.reset();
        m_retitle.reset();
    }
}

UrlHistoryStore::~UrlHistoryStore()
{
    // Queries hold the connection; they go before it is removed.
    m_upsert.reset();
    m_retitle.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool UrlHistoryStore::open(const QString &filePath)
{
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(filePath);
    // Another store (the history band, the privacy cleaner) may be writing at the same moment.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open())
        return false;

    QSqlQuery query(db);
    // Write-ahead logging without a sync per commit keeps a visit's write short.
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
    if (!query.exec())
        return false;

    m_upsert = std::make_unique<QSqlQuery>(db);
    m_retitle = std::make_unique<QSqlQuery>(db);
    return m_upsert->prepare(QStringLiteral(
               "INSERT INTO urls (url, title, last_visited, last_updated, expires)"
               " VALUES (?, ?, ?, ?, ?)"
               " ON CONFLICT (url) DO UPDATE SET"
               " title = CASE WHEN excluded.title <> '' THEN excluded.title ELSE urls.title END,"
               " last_visited = excluded.last_visited,"
               " last_updated = excluded.last_updated,"
               " expires = excluded.expires"))
           && m_retitle->prepare(
               QStringLiteral("UPDATE urls SET title = ?, last_updated = ? WHERE url = ?"));
}

bool UrlHistoryStore::isOpen() const
{
    return m_upsert != nullptr;
}

bool UrlHistoryStore::exec(QSqlQuery &query) const
{
    const bool ok = query.exec();
    query.finish();
    return ok;
}

bool UrlHistoryStore::addVisit(const QString &url, const QString &title, const QDateTime &when)
{
    if (!isOpen() || url.isEmpty() || !when.isValid())
        return false;
    const qint64 at = when.toMSecsSinceEpoch();
    m_upsert->addBindValue(url);
    m_upsert->addBindValue(text(title));
    m_upsert->addBindValue(at);
    m_upsert->addBindValue(at);
    m_upsert->addBindValue(expiryOf(when));
    return exec(*m_upsert);
}

bool UrlHistoryStore::setTitle(const QString &url, const QString &title, const QDateTime &when)
{
    if (!isOpen() || url.isEmpty() || !when.isValid())
        return false;
    m_retitle->addBindValue(text(title));
    m_retitle->addBindValue(when.toMSecsSinceEpoch());
    m_retitle->addBindValue(url);
    return exec(*m_retitle);
}

bool UrlHistoryStore::deleteUrl(const QString &url)
{
    if (!isOpen())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("DELETE FROM urls WHERE url = ?"));
    query.addBindValue(url);
    return exec(query);
}

bool UrlHistoryStore::clear()
{
    if (!isOpen())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("DELETE FROM urls"));
    if (!exec(query))
        return false;
    // The log still holds the pages as they were before; move the cleared ones into the file
    // and empty the log.
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

QList<UrlHistoryEntry> UrlHistoryStore::enumerate() const
{
    return select(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

QList<UrlHistoryEntry> UrlHistoryStore::enumerate(const QDateTime &from, const QDateTime &to) const
{
    return select(from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch());
}

QList<UrlHistoryEntry> UrlHistoryStore::select(qint64 from, qint64 to) const
{
    QList<UrlHistoryEntry> entries;
    if (!isOpen())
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
