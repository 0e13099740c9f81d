#include "HistoryDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>
#include <utility>

namespace {

// How long a visit is kept after the last one.
constexpr int ExpiryDays = 20;
// How long one statement waits for another connection's lock before it fails.
constexpr int BusyTimeoutMs = 2000;

std::atomic<int> connectionCounter{0};

// SQLite's result codes that tell a damaged or a busy file from other failures.
constexpr int SqliteError = 1;
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// The database file first, then the files SQLite keeps beside it.
const char *const companions[] = {"", "-journal", "-wal", "-shm"};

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

bool deleteExpired(QSqlQuery &query, const QDateTime &now)
{
    if (!query.prepare(QStringLiteral("DELETE FROM urls WHERE expires <= ?")))
        return false;
    query.addBindValue(now.toMSecsSinceEpoch());
    return exec(query);
}

// A folder without any write permission is read-only, also for a user (root) whom the system
// would let write anyway.
bool writable(const QFileInfo &folder)
{
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return folder.isDir() && folder.isWritable() && (folder.permissions() & anyWrite);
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

bool HistoryDatabase::open(const QDateTime &now)
{
    if (m_upsert)
        return true;
    Finding found = openFile(now);
    if (found == Finding::Damaged) {
        close();
        // The history in it may still be of use to someone: it is kept beside the new file.
        found = moveAside(now) ? openFile(now) : Finding::Unavailable;
        if (found == Finding::Ready) {
            m_state = HistoryFileState::MovedAside;
            return true;
        }
    }
    if (found != Finding::Ready)
        close();
    switch (found) {
    case Finding::Ready:
        if (m_state != HistoryFileState::MovedAside)
            m_state = HistoryFileState::Ready;
        break;
    case Finding::Locked:
        m_state = HistoryFileState::Locked;
        break;
    case Finding::Damaged: // the new file is damaged as well: nothing more to move aside
    case Finding::Unavailable:
        m_state = HistoryFileState::Unavailable;
        break;
    }
    return found == Finding::Ready;
}

HistoryDatabase::Finding HistoryDatabase::classify(const QSqlError &error)
{
    // The driver gives SQLite's result code; only its low byte names the kind of error.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case SqliteBusy:
    case SqliteLocked:
        return Finding::Locked;
    case SqliteError: // the file is a database, but its tables are not the history's
    case SqliteCorrupt:
    case SqliteNotADatabase:
        return Finding::Damaged;
    default:
        return Finding::Unavailable;
    }
}

HistoryDatabase::Finding HistoryDatabase::openFile(const QDateTime &now)
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder) || !writable(QFileInfo(folder)))
        return Finding::Unavailable;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.open())
        return classify(db.lastError());

    QSqlQuery query(db);
    // A file of another kind or with broken pages is found here, before anything is written to
    // it, rather than by a write that would fail again and again.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return classify(query.lastError());
    if (!query.next() || query.value(0).toString() != QLatin1String("ok"))
        return Finding::Damaged;
    query.finish();
    for (const char *statement : schema) {
        if (!query.exec(QString::fromLatin1(statement)))
            return classify(query.lastError());
    }
    // Write-ahead logging without a sync per commit keeps a write short, and lets readers
    // read while another connection writes.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return classify(query.lastError());
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // What the user deletes from the history leaves no readable trace in the file.
    query.exec(QStringLiteral("PRAGMA secure_delete=ON"));
    if (!deleteExpired(query, now))
        return classify(query.lastError());

    m_upsert = std::make_unique<QSqlQuery>(db);
    m_retitle = std::make_unique<QSqlQuery>(db);
    m_remove = std::make_unique<QSqlQuery>(db);
    const std::pair<QSqlQuery *, const char *> statements[] = {
        {m_upsert.get(),
         "INSERT INTO urls (url, title, last_visited, last_updated, expires)"
         " VALUES (?, ?, ?, ?, ?)"
         " ON CONFLICT (url) DO UPDATE SET"
         " title = CASE WHEN excluded.title <> '' THEN excluded.title ELSE urls.title END,"
         " last_visited = excluded.last_visited,"
         " last_updated = excluded.last_updated,"
         " expires = excluded.expires"},
        {m_retitle.get(), "UPDATE urls SET title = ?, last_updated = ? WHERE url = ?"},
        {m_remove.get(), "DELETE FROM urls WHERE url = ?"},
    };
    for (const auto &[prepared, statement] : statements) {
        if (!prepared->prepare(QString::fromLatin1(statement)))
            return classify(prepared->lastError());
    }
    return Finding::Ready;
}

bool HistoryDatabase::moveAside(const QDateTime &now)
{
    const QString stamp = m_filePath + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // A name already taken, by an earlier damage in the same second, is never overwritten.
    for (int attempt = 1;; ++attempt) {
        const QString target = attempt == 1 ? stamp : stamp + QLatin1Char('-') + QString::number(attempt);
        const bool taken = std::any_of(std::begin(companions), std::end(companions), [&](const char *suffix) {
            return QFileInfo::exists(target + QLatin1String(suffix));
        });
        if (taken)
            continue;
        // Renaming refuses a name that turned up meanwhile: try the next one.
        if (!QFile::rename(m_filePath, target)) {
            if (QFileInfo::exists(target))
                continue;
            return false;
        }
        m_movedAsidePath = target;
        // The journal and the log belong to the damaged file; left here, they would be read
        // into the new one.
        return std::all_of(std::begin(companions) + 1, std::end(companions), [&](const char *suffix) {
            const QString companion = m_filePath + QLatin1String(suffix);
            return !QFileInfo::exists(companion) || QFile::rename(companion, target + QLatin1String(suffix));
        });
    }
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
    if (!m_upsert)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // The write lock is taken at the start, so a locked file fails here and not halfway.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return settle(false, query.lastError());
    const bool applied = std::all_of(changes.begin(), changes.end(),
                                     [this](const HistoryChange &change) { return apply(change); });
    // Under the write lock only the file itself can refuse a change.
    if (!applied || !query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError failure = applied ? query.lastError() : QSqlError();
        query.exec(QStringLiteral("ROLLBACK"));
        return settle(false, failure);
    }
    const bool cleared = std::any_of(changes.begin(), changes.end(), [](const HistoryChange &change) {
        return change.kind == HistoryChange::Clear;
    });
    // The log still holds the pages as they were before; move the cleared ones into the file
    // and empty the log. Rebuilding the file then drops the emptied pages, so that its size
    // no longer tells how much history there was.
    if (cleared) {
        query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        query.exec(QStringLiteral("VACUUM"));
        query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return settle(true, {});
}

bool HistoryDatabase::expire(const QDateTime &now)
{
    if (!m_upsert)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    return settle(deleteExpired(query, now), query.lastError());
}

bool HistoryDatabase::settle(bool done, const QSqlError &error)
{
    if (done) {
        if (m_state != HistoryFileState::MovedAside)
            m_state = HistoryFileState::Ready;
    } else {
        m_state = classify(error) == Finding::Locked ? HistoryFileState::Locked : HistoryFileState::Unavailable;
    }
    return done;
}

QList<UrlHistoryEntry> HistoryDatabase::select(qint64 from, qint64 to, const QString &containing)
{
    QList<UrlHistoryEntry> entries;
    if (!m_upsert)
        return entries;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    // A short range is found through the index of visit times; the whole history is read in
    // the table's own order, as looking each row up from the index would read the file's pages
    // in random order, many times over. Rows are sorted here rather than by SQLite, whose
    // sorter moves a large history through temporary files.
    const bool everything = from == std::numeric_limits<qint64>::min() && to == std::numeric_limits<qint64>::max();
    // SQLite's LIKE ignores the case of the letters A to Z and of nothing else, as a search of
    // the history must; only the rows found are made into entries.
    const QLatin1String search(containing.isEmpty() ? ""
                                                    : " AND (title LIKE ? ESCAPE '\\' OR url LIKE ? ESCAPE '\\')");
    query.prepare(QStringLiteral("SELECT url, title, last_visited, last_updated, expires FROM urls WHERE %1 >= ? AND %1 < ?%2")
                      .arg(everything ? QLatin1String("+last_visited") : QLatin1String("last_visited"), search));
    query.addBindValue(from);
    query.addBindValue(to);
    if (!containing.isEmpty()) {
        QString pattern = containing;
        pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        pattern = QLatin1Char('%') + pattern + QLatin1Char('%');
        query.addBindValue(pattern);
        query.addBindValue(pattern);
    }
    if (!query.exec())
        return entries;
    // Times in UTC: the same moments, without a look at the local time zone for each of them,
    // which takes longer than reading the row.
    const auto time = [&](int column) { return QDateTime::fromMSecsSinceEpoch(query.value(column).toLongLong(), Qt::UTC); };
    while (query.next())
        entries.append({query.value(0).toString(), query.value(1).toString(), time(2), time(3), time(4)});
    // The most recently visited first; visits of the same moment by address, in the bytes'
    // order as SQLite compares text.
    std::sort(entries.begin(), entries.end(), [](const UrlHistoryEntry &a, const UrlHistoryEntry &b) {
        const qint64 first = a.lastVisited.toMSecsSinceEpoch();
        const qint64 second = b.lastVisited.toMSecsSinceEpoch();
        return first != second ? first > second : a.url.toUtf8() < b.url.toUtf8();
    });
    return entries;
}
