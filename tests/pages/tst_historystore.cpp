/*
 * Takes a UrlHistoryStore through recording, reading, searching, deleting, expiry and locking on a
 * real SQLite file in a temporary folder. Calls that change the history queue work for the store's
 * worker; with a usable file, a read sees what was queued before it, and flush() tells whether the
 * queue reached the file. Where the store's own word is not enough, a test looks at the file
 * through a second store, through OtherConnection or as raw bytes. OtherConnection also holds the
 * write lock for the tests of a locked file.
 */
#include "platform/history/UrlHistoryStore.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>

namespace {

// A connection of its own to the history file, as another program holding it would have.
class OtherConnection
{
public:
    // Qt keeps connections by name, and adding a name again replaces the earlier connection, so
    // the counter gives each object its own, such as other.1. Nothing is opened here: the first
    // statement that is run opens the file.
    explicit OtherConnection(const QString &path) : m_name(QStringLiteral("other.%1").arg(++s_count))
    {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name).setDatabaseName(path);
    }
    ~OtherConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    OtherConnection(const OtherConnection &) = delete;
    OtherConnection &operator=(const OtherConnection &) = delete;

    // Takes the file's write lock and keeps it until release().
    bool lock() { return exec(QStringLiteral("BEGIN EXCLUSIVE")); }
    bool release() { return exec(QStringLiteral("ROLLBACK")); }

    // Compares the first characters with substr() and not with LIKE, so that a % or _ in the
    // prefix is plain text. A query that fails gives -1, which no count can be: a test waiting for
    // 0 does not take an error for an empty result.
    int rowsStartingWith(const QString &prefix)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        query.prepare(QStringLiteral("SELECT count(*) FROM urls WHERE substr(url, 1, ?) = ?"));
        query.addBindValue(prefix.size());
        query.addBindValue(prefix);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }

private:
    bool exec(const QString &statement) { return QSqlQuery(QSqlDatabase::database(m_name)).exec(statement); }

    static inline int s_count = 0;
    const QString m_name;
};

// The bytes of a history file and of the log beside it.
qint64 withLog(const QString &path)
{
    // QFileInfo gives 0 as the size of a file that does not exist, so the sum also holds once
    // SQLite has removed the log.
    return QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
}

} // namespace

class TestHistoryStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void visitIsRecorded_data();
    void visitIsRecorded();
    void repeatVisitUpdatesTheRow_data();
    void repeatVisitUpdatesTheRow();
    void retitlingKeepsTheVisitTime();
    void enumeratesATimeRangeNewestFirst();
    void searchReadsOnlyTheEntriesHoldingTheText_data();
    void searchReadsOnlyTheEntriesHoldingTheText();
    void deleteAndClear();
    void clearedHistoryLeavesNoTrace_data();
    void clearedHistoryLeavesNoTrace();
    void clearedFileTellsNothingOfItsSize();
    void storesOnOneFileShareIt();
    void expiredEntriesGoWhenOpened();
    void expiredEntriesGoOnceADayWhileOpen();
    void queuedVisitsAreWrittenWhenTheStoreCloses();
    void lockedFileKeepsTheVisitsQueued_data();
    void lockedFileKeepsTheVisitsQueued();
    void unusableFileIsTriedAgain();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("data/history.sqlite")); }
    // A history file with its schema and one entry, as an earlier session leaves it.
    void makeFile();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Taken once, so that a test can compare a stored time with it exactly. It is the real time
    // because a store opened without a HistoryExpiry judges by the real date which entries have
    // run out.
    const QDateTime m_now = QDateTime::currentDateTime();
};

void TestHistoryStore::init()
{
    // Only the outer folder exists after this. path() lies in a folder below it, which the store
    // has to create itself. Replacing m_dir also removes the folder of the test before.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestHistoryStore::makeFile()
{
    UrlHistoryStore store(path());
    store.addVisit(QStringLiteral("http://earlier/"), QStringLiteral("Earlier"), m_now.addDays(-1));
    QVERIFY(store.flush());
}

void TestHistoryStore::visitIsRecorded_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "http://example.com/" << "Example";
    QTest::newRow("untitled") << "http://example.com/a" << "";
    // Pasted into the SQL text, this address would end the string and run a DELETE; it has to come
    // back unchanged, with both rows still there.
    QTest::newRow("quotes stay text") << "http://x/?q=');DELETE FROM urls;--" << "it's \"quoted\"";
    QTest::newRow("chinese title") << "http://example.cn/" << "柚子浏览器";
}

void TestHistoryStore::visitIsRecorded()
{
    QFETCH(QString, url);
    QFETCH(QString, title);
    UrlHistoryStore store(path());
    store.addVisit(QStringLiteral("http://other/"), QStringLiteral("Other"), m_now.addSecs(-60));
    store.addVisit(url, title, m_now);
    QVERIFY(store.flush());

    // Read back through another connection: the row is in the file.
    const QList<UrlHistoryEntry> entries = UrlHistoryStore(path()).enumerate();
    QCOMPARE(entries.size(), 2);
    const UrlHistoryEntry &entry = entries.first();
    QCOMPARE(entry.url, url);
    QCOMPARE(entry.title, title);
    QCOMPARE(entry.lastVisited, m_now);
    QCOMPARE(entry.lastUpdated, m_now);
    QCOMPARE(entry.expires, m_now.addDays(20));
}

void TestHistoryStore::repeatVisitUpdatesTheRow_data()
{
    QTest::addColumn<QString>("secondTitle");
    QTest::addColumn<QString>("expectedTitle");
    QTest::newRow("new title") << "Renamed" << "Renamed";
    // An empty title must not wipe the stored one, while the visit time still moves on.
    QTest::newRow("title not known yet") << "" << "First";
}

void TestHistoryStore::repeatVisitUpdatesTheRow()
{
    QFETCH(QString, secondTitle);
    QFETCH(QString, expectedTitle);
    UrlHistoryStore store(path());
    const QString url = QStringLiteral("http://example.com/");
    const QDateTime first = m_now.addDays(-3);
    store.addVisit(url, QStringLiteral("First"), first);
    store.addVisit(url, secondTitle, m_now);

    // A read sees what was queued before it.
    const QList<UrlHistoryEntry> entries = store.enumerate();
    // Both visits share one row, and its expiry follows the later one: from 17 days ahead, which
    // is -3 + 20, to 20 days ahead.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().title, expectedTitle);
    QCOMPARE(entries.first().lastVisited, m_now);
    QCOMPARE(entries.first().expires, m_now.addDays(20));
}

void TestHistoryStore::retitlingKeepsTheVisitTime()
{
    UrlHistoryStore store(path());
    const QString url = QStringLiteral("http://example.com/");
    const QDateTime visited = m_now.addSecs(-30);
    store.addVisit(url, QStringLiteral("Loading"), visited);
    store.setTitle(url, QStringLiteral("Loaded"), m_now);
    // A title for an address that was never visited adds no row, so the count below stays at 1.
    store.setTitle(QStringLiteral("http://never.visited/"), QStringLiteral("X"), m_now);

    const QList<UrlHistoryEntry> entries = store.enumerate();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().title, QStringLiteral("Loaded"));
    QCOMPARE(entries.first().lastVisited, visited);
    QCOMPARE(entries.first().lastUpdated, m_now);
}

void TestHistoryStore::enumeratesATimeRangeNewestFirst()
{
    UrlHistoryStore store(path());
    for (int day = 0; day < 4; ++day)
        store.addVisit(QStringLiteral("http://day%1/").arg(day), QString(), m_now.addDays(-day));

    // From inclusive, to exclusive.
    const QList<UrlHistoryEntry> range = store.enumerate(m_now.addDays(-2), m_now);
    // Of the days 0 to 3, day 3 lies before the start, day 2 is exactly the start and counts, and
    // day 0 is exactly the end and does not.
    QCOMPARE(range.size(), 2);
    QCOMPARE(range.at(0).url, QStringLiteral("http://day1/"));
    QCOMPARE(range.at(1).url, QStringLiteral("http://day2/"));

    const QList<UrlHistoryEntry> all = store.enumerate();
    QCOMPARE(all.size(), 4);
    QCOMPARE(all.first().url, QStringLiteral("http://day0/"));
    QCOMPARE(all.last().url, QStringLiteral("http://day3/"));
}

void TestHistoryStore::searchReadsOnlyTheEntriesHoldingTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("urls");
    QTest::newRow("capitals A to Z in either case") << "rain" << QStringList{"http://a/", "http://b/RAIN", "http://c/"};
    QTest::newRow("in the address alone") << "b/r" << QStringList{"http://b/RAIN"};
    QTest::newRow("percent sign is no wildcard") << "100%" << QStringList{"http://a/"};
    // As a wildcard the underscore would also match the X in aXb and bring in the last entry.
    QTest::newRow("underscore is no wildcard") << "a_b" << QStringList{"http://d/"};
    QTest::newRow("backslash") << "\\x" << QStringList{"http://e/"};
    QTest::newRow("other letters keep their case") << "été" << QStringList{"http://f/"};
    QTest::newRow("Chinese") << "柚子" << QStringList{"http://g/"};
    QTest::newRow("nothing holds it") << "zebra" << QStringList{};
}

void TestHistoryStore::searchReadsOnlyTheEntriesHoldingTheText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, urls);
    UrlHistoryStore store(path());
    const QList<std::pair<const char *, const char *>> visits{
        {"http://a/", "100% Rain"}, {"http://b/RAIN", ""},  {"http://c/", "rain songs"}, {"http://d/", "a_b"},
        {"http://e/", "c:\\x"},     {"http://f/", "été"}, {"http://g/", "柚子 pomelo"}, {"http://h/", "ÉTÉ aXb"},
    };
    // Each visit is a minute older than the one before it, so the list above already stands in the
    // order search() must return.
    for (qsizetype i = 0; i < visits.size(); ++i)
        store.addVisit(QLatin1String(visits[i].first), QString::fromUtf8(visits[i].second), m_now.addSecs(-60 * i));
    QStringList found;
    for (const UrlHistoryEntry &entry : store.search(text))
        found.append(entry.url);
    // The most recently visited first.
    QCOMPARE(found, urls);
}

void TestHistoryStore::deleteAndClear()
{
    UrlHistoryStore store(path());
    store.addVisit(QStringLiteral("http://a/"), QStringLiteral("A"), m_now);
    store.addVisit(QStringLiteral("http://b/"), QStringLiteral("B"), m_now);

    store.deleteUrl(QStringLiteral("http://a/"));
    QCOMPARE(store.enumerate().size(), 1);
    QCOMPARE(store.enumerate().first().url, QStringLiteral("http://b/"));

    store.clear();
    QVERIFY(store.enumerate().isEmpty());
    QVERIFY(store.flush());
    // A second store reads the file for itself, so the clearing is not just something the first
    // one remembers.
    QVERIFY(UrlHistoryStore(path()).enumerate().isEmpty());
    // Still usable after clearing.
    store.addVisit(QStringLiteral("http://c/"), QStringLiteral("C"), m_now);
    QCOMPARE(store.enumerate().size(), 1);
}

void TestHistoryStore::clearedHistoryLeavesNoTrace_data()
{
    QTest::addColumn<bool>("otherStoreOpen");
    QTest::addColumn<bool>("lockedWhileQueued");
    QTest::newRow("alone") << false << false;
    QTest::newRow("beside another store") << true << false;
    QTest::newRow("visits queued behind a lock") << false << true;
}

void TestHistoryStore::clearedHistoryLeavesNoTrace()
{
    QFETCH(bool, otherStoreOpen);
    QFETCH(bool, lockedWhileQueued);
    // Looked for as raw bytes, because SQLite can leave the contents of deleted rows in free pages
    // and in the log, where no query finds them.
    const QByteArray secret = "secret-site.example";
    const auto visitSecrets = [&](UrlHistoryStore &store, const QString &path) {
        for (int i = 0; i < 50; ++i)
            store.addVisit(QStringLiteral("http://%1/%2/%3").arg(QLatin1String(secret), path).arg(i),
                           QStringLiteral("Secret page"), m_now);
    };
    std::unique_ptr<UrlHistoryStore> other;
    if (otherStoreOpen)
        other = std::make_unique<UrlHistoryStore>(path());
    UrlHistoryStore store(path());
    visitSecrets(store, QStringLiteral("written"));
    QVERIFY(store.flush());

    // Opens nothing until lock() is called, so in the other two cases this object adds no
    // connection that could get in the way of the clearing.
    OtherConnection holder(path());
    if (lockedWhileQueued)
        QVERIFY(holder.lock());
    visitSecrets(store, QStringLiteral("queued"));
    // In the locked case the 50 visits just added are still waiting when the history is cleared.
    // They were queued before the clearing, so they must not turn up after it either.
    store.clear();
    if (lockedWhileQueued) {
        // The lock makes this flush fail; the one after the release has to carry out the clearing.
        QVERIFY(!store.flush());
        QVERIFY(holder.release());
    }
    QVERIFY(store.flush());
    QVERIFY(store.enumerate().isEmpty());

    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        QVERIFY2(!readFile(path() + suffix).contains(secret), qPrintable(path() + suffix));
    }
}

void TestHistoryStore::clearedFileTellsNothingOfItsSize()
{
    const QString freshPath = m_dir->filePath(QStringLiteral("fresh/history.sqlite"));
    // The store is a temporary that closes at the end of this statement and leaves a file that
    // never held a visit, as the measure for the cleared one.
    UrlHistoryStore(freshPath).enumerate();
    const qint64 freshSize = withLog(freshPath);
    QVERIFY(freshSize > 0);
    UrlHistoryStore store(path());
    for (int i = 0; i < 2000; ++i)
        store.addVisit(QStringLiteral("http://site.example/page/%1").arg(i), QStringLiteral("A page title %1").arg(i), m_now);
    QVERIFY(store.flush());
    QCOMPARE_GT(withLog(path()), freshSize);

    // This store stays open, so its log still counts: the file and the log together have to come
    // down to the fresh size, not the file alone.
    store.clear();
    QVERIFY(store.flush());

    // No larger than a file that never held a visit.
    QCOMPARE_LE(withLog(path()), freshSize);
}

void TestHistoryStore::storesOnOneFileShareIt()
{
    auto writer = std::make_unique<UrlHistoryStore>(path());
    UrlHistoryStore reader(path());
    writer->addVisit(QStringLiteral("http://a/"), QStringLiteral("A"), m_now);
    QVERIFY(writer->flush());
    reader.addVisit(QStringLiteral("http://b/"), QStringLiteral("B"), m_now.addSecs(-1));
    QCOMPARE(reader.enumerate().size(), 2);
    QCOMPARE(writer->enumerate().size(), 2);

    // Closing one store leaves the other's connection working.
    writer.reset();
    reader.addVisit(QStringLiteral("http://c/"), QStringLiteral("C"), m_now);
    QCOMPARE(reader.enumerate().size(), 3);
}

void TestHistoryStore::expiredEntriesGoWhenOpened()
{
    {
        UrlHistoryStore store(path());
        // With 20 days to live, a visit 21 days back ran out yesterday, and one 19 days back runs
        // out tomorrow. Recording does not turn the old one away, so both are there until the file
        // is opened again.
        store.addVisit(QStringLiteral("http://old/"), QString(), m_now.addDays(-21));
        store.addVisit(QStringLiteral("http://recent/"), QString(), m_now.addDays(-19));
        QVERIFY(store.flush());
        QCOMPARE(store.enumerate().size(), 2);
    }
    UrlHistoryStore store(path());
    const QList<UrlHistoryEntry> entries = store.enumerate();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().url, QStringLiteral("http://recent/"));
}

void TestHistoryStore::expiredEntriesGoOnceADayWhileOpen()
{
    // A program left open for days: its clock moves on, the store stays open.
    std::atomic<qint64> clock = m_now.toMSecsSinceEpoch();
    // The worker reads this clock while the test sets it, hence the atomic. It is captured by
    // reference, so clock must outlive the store and is declared before it.
    const HistoryExpiry expiry{[&] { return QDateTime::fromMSecsSinceEpoch(clock); }, std::chrono::milliseconds(50)};
    UrlHistoryStore store(path(), expiry);
    // Runs out at -19 + 20 = 1 day from now. The clock is later set one second past that, when the
    // other entry still has almost 18 days left.
    store.addVisit(QStringLiteral("http://old/"), QString(), m_now.addDays(-19));
    store.addVisit(QStringLiteral("http://recent/"), QString(), m_now.addDays(-1));
    QVERIFY(store.flush());
    // Counts the rows in the file without asking the store, so that no read through the store can
    // be what drops the entry.
    OtherConnection file(path());
    QCOMPARE(file.rowsStartingWith(QStringLiteral("http://")), 2);

    clock = m_now.addDays(1).addSecs(1).toMSecsSinceEpoch();
    // Nothing is asked of the store: the worker drops the entry on its own.
    QTRY_COMPARE_WITH_TIMEOUT(file.rowsStartingWith(QStringLiteral("http://old/")), 0, 10000);
    const QList<UrlHistoryEntry> entries = store.enumerate();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().url, QStringLiteral("http://recent/"));
}

void TestHistoryStore::queuedVisitsAreWrittenWhenTheStoreCloses()
{
    {
        // There is no flush() in this block: closing the store has to be enough to write all 300
        // visits.
        UrlHistoryStore store(path());
        for (int i = 0; i < 300; ++i)
            store.addVisit(QStringLiteral("http://closing/%1").arg(i), QString(), m_now);
    }
    QCOMPARE(OtherConnection(path()).rowsStartingWith(QStringLiteral("http://closing/")), 300);
}

void TestHistoryStore::lockedFileKeepsTheVisitsQueued_data()
{
    QTest::addColumn<bool>("lockedAtStart");
    QTest::newRow("locked while open") << false;
    QTest::newRow("locked at start") << true;
}

void TestHistoryStore::lockedFileKeepsTheVisitsQueued()
{
    QFETCH(bool, lockedAtStart);
    // Makes the file before anything locks it. Its one entry brings the final count to 20 + 1 =
    // 21.
    makeFile();
    OtherConnection holder(path());
    std::unique_ptr<UrlHistoryStore> store;
    QList<HistoryFileState> heard;
    // The worker calls the listener while the test reads the list, so both sides take this mutex.
    QMutex heardMutex;
    const auto listen = [&](HistoryFileState state) {
        QMutexLocker lock(&heardMutex);
        heard.append(state);
    };
    // Returns a copy of the whole list, not just its last state, so the mutex is not held while
    // the test compares.
    const auto lastHeard = [&] {
        QMutexLocker lock(&heardMutex);
        return heard;
    };
    if (lockedAtStart) {
        QVERIFY(holder.lock());
        store = std::make_unique<UrlHistoryStore>(path());
        store->setFileStateListener(listen);
    } else {
        store = std::make_unique<UrlHistoryStore>(path());
        store->setFileStateListener(listen);
        QCOMPARE(store->enumerate().size(), 1);
        QCOMPARE(store->fileState(), HistoryFileState::Ready);
        QVERIFY(holder.lock());
    }

    // Recording only queues: no call waits for the lock (the busy timeout is 2 s).
    const QString prefix = QStringLiteral("http://queued/");
    qint64 longestMs = 0;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        store->addVisit(prefix + QString::number(i), QString(), m_now.addSecs(i));
        store->setTitle(prefix + QString::number(i), QStringLiteral("Title %1").arg(i), m_now.addSecs(i));
        // The longest single round counts, not the sum: one call that sat out the busy timeout
        // would show as about 2000 ms against the limit of 200.
        longestMs = std::max(longestMs, timer.elapsed());
    }
    QVERIFY2(longestMs < 200, qPrintable(QStringLiteral("%1 ms").arg(longestMs)));
    QVERIFY(!store->flush());
    // Asked on the connection that holds the lock, since its own lock does not stop it from
    // reading.
    QCOMPARE(holder.rowsStartingWith(prefix), 0);
    // Locked is not damaged: the file stays where it is.
    QCOMPARE(store->fileState(), HistoryFileState::Locked);
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("data"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("history.sqlite"), QStringLiteral("history.sqlite-shm"),
                          QStringLiteral("history.sqlite-wal")}));

    QVERIFY(holder.release());
    // The worker tries again on its own.
    QTRY_COMPARE_WITH_TIMEOUT(holder.rowsStartingWith(prefix), 20, 20000);
    QTRY_COMPARE(store->fileState(), HistoryFileState::Ready);
    // value() gives a default instead of failing on the index -1, which is what an empty list
    // leads to while nothing has been heard.
    QTRY_COMPARE(lastHeard().value(lastHeard().size() - 1), HistoryFileState::Ready);
    // Set before the lock, the listener hears of it as well.
    if (!lockedAtStart)
        QCOMPARE(lastHeard(), (QList<HistoryFileState>{HistoryFileState::Locked, HistoryFileState::Ready}));
    const QList<UrlHistoryEntry> entries = store->enumerate();
    QCOMPARE(entries.size(), 21);
    for (int i = 0; i < 20; ++i) {
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const UrlHistoryEntry &e) {
            return e.url == prefix + QString::number(i);
        });
        QVERIFY(entry != entries.end());
        // Each title must be applied after its visit, in the order they were queued. Applied
        // first, it would find no row to change and be lost.
        QCOMPARE(entry->title, QStringLiteral("Title %1").arg(i));
    }
}

void TestHistoryStore::unusableFileIsTriedAgain()
{
    // The file's place is taken by a folder.
    QVERIFY(QDir().mkpath(path()));
    UrlHistoryStore store(path());
    store.addVisit(QStringLiteral("http://a/"), QStringLiteral("A"), m_now);
    // SQLite cannot open a folder as a database, so the visit stays with the store and flush()
    // reports failure.
    QVERIFY(!store.flush());
    QVERIFY(store.enumerate().isEmpty());
    QCOMPARE(store.fileState(), HistoryFileState::Unavailable);

    QVERIFY(QDir(path()).removeRecursively());
    // The same store goes on: flush() has it try the path again, create the file and write the
    // visit it kept.
    QVERIFY(store.flush());
    QCOMPARE(store.enumerate().size(), 1);
    QCOMPARE(store.fileState(), HistoryFileState::Ready);
}

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
