/*
 * Puts the store's file or folder into a known bad state, lets a UrlHistoryStore work on it, then
 * checks both the state it reports and the files left on disk. make() builds a fixture and records
 * its bytes, so that a test can compare what was moved aside with what was there before. A fixed
 * clock makes the names of moved files predictable. flush() is the point where the queued visits
 * have either reached the file or could not, and cleanup() undoes the connection and permissions a
 * test may leave behind.
 */
#include "platform/history/UrlHistoryStore.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// What the history store does with a file it cannot use as it finds it: a damaged one is kept
// under another name and a new one takes its place; a folder that cannot be written keeps the
// visits waiting.
namespace {

// The moment every store of these tests lives in, so that a moved file's name is known.
const QDateTime Now(QDate(2026, 12, 15), QTime(19, 42, 7));
// The suffix is Now written as date and time: 2026-12-15 19:42:07 gives 20261215-194207.
const QString MovedName = QStringLiteral("history.sqlite.damaged-20261215-194207");

enum class Fixture { RandomBytes, CutInTheMiddle, BrokenPageHeldOpen, OtherTables, EmptyFile, EarlierStore };
enum class Blocker { ReadOnlyFolder, FileForFolder };

// The execute bits still let the folder be entered and its files read; without the write bits
// nothing in it can be created, renamed or removed.
constexpr QFile::Permissions ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser
                                              | QFile::ReadGroup | QFile::ExeGroup;
constexpr QFile::Permissions WritableFolder = ReadOnlyFolder | QFile::WriteOwner | QFile::WriteUser;

HistoryExpiry fixedClock()
{
    return {[] { return Now; }};
}

QByteArray randomBytes(quint32 seed, int size)
{
    // The seed fixes the bytes, so each run sees the same damage. They are filled as 32-bit words,
    // 4096 of them for 16384 bytes; size must be a multiple of 4, or the tail stays uninitialized.
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / int(sizeof(quint32)));
    return bytes;
}

bool hasVisit(const QList<UrlHistoryEntry> &entries, const QString &url)
{
    return std::any_of(entries.begin(), entries.end(), [&](const UrlHistoryEntry &entry) { return entry.url == url; });
}

} // namespace

Q_DECLARE_METATYPE(Fixture)
Q_DECLARE_METATYPE(Blocker)

class TestHistoryFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void secondDamageInTheSameSecondKeepsTheFirst();
    void folderThatCannotBeWrittenKeepsTheVisits_data();
    void folderThatCannotBeWrittenKeepsTheVisits();

private:
    QString folder() const { return m_dir->filePath(QStringLiteral("data")); }
    QString path() const { return folder() + QStringLiteral("/history.sqlite"); }
    QStringList movedFiles() const
    {
        return QDir(folder()).entryList({QStringLiteral("history.sqlite.damaged-*")}, QDir::Files, QDir::Name);
    }
    // Leaves the fixture at path(); `files` gets the bytes of each file by its suffix after
    // "history.sqlite".
    void make(Fixture fixture, QMap<QString, QByteArray> &files);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestHistoryFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(folder()));
}

void TestHistoryFile::cleanup()
{
    // Only the fixture that is held open adds this connection. The false keeps database() from
    // opening it, and the handle is a temporary because none may be alive when removeDatabase()
    // runs.
    if (QSqlDatabase::contains(QStringLiteral("holder"))) {
        QSqlDatabase::database(QStringLiteral("holder"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }
    // A test that failed half-way leaves the folder read-only; the temporary folder must go.
    QFile::setPermissions(folder(), WritableFolder);
}

void TestHistoryFile::make(Fixture fixture, QMap<QString, QByteArray> &files)
{
    switch (fixture) {
    case Fixture::RandomBytes:
        writeFile(path(), randomBytes(1, 16384));
        break;
    case Fixture::CutInTheMiddle:
    case Fixture::BrokenPageHeldOpen:
    case Fixture::EarlierStore: {
        {
            // The store closes at the end of this block and writes what is still queued, so the
            // size read below is that of the full store. Each address holds i itself, so 2000
            // visits make 2000 rows.
            UrlHistoryStore store(path(), fixedClock());
            for (int i = 0; i < 2000; ++i)
                store.addVisit(QStringLiteral("http://site%1.example/page/%2").arg(i % 40).arg(i),
                               QStringLiteral("一页历史 %1 of an earlier session").arg(i), Now.addDays(-1));
        }
        const qint64 size = QFileInfo(path()).size();
        // With this many pages the middle lies well past the first one, which holds SQLite's
        // header: the file still starts like a database and the damage is further in.
        QVERIFY(size > 16 * 4096);
        if (fixture == Fixture::CutInTheMiddle)
            QVERIFY(QFile::resize(path(), size / 2));
        if (fixture == Fixture::BrokenPageHeldOpen) {
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Dividing before multiplying rounds down to the start of a 4096-byte block: a size of
            // 102400 gives 51200, then 12, then the offset 49152.
            QVERIFY(file.seek(size / 2 / 4096 * 4096));
            QCOMPARE(file.write(randomBytes(4, 4096)), 4096);
            file.close();
            // Another program reads the file and keeps its log and index open: SQLite leaves
            // them beside it when the store closes.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            db.setDatabaseName(path());
            QVERIFY(db.open());
            QSqlQuery query(db);
            // BEGIN alone takes no lock in SQLite; the SELECT after it starts the read, and the
            // transaction then stays open until cleanup() closes the connection.
            QVERIFY(query.exec(QStringLiteral("BEGIN")));
            QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")));
            QVERIFY(QFileInfo::exists(path() + QStringLiteral("-wal")));
        }
        break;
    }
    case Fixture::OtherTables: {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path());
            QVERIFY(db.open());
            QSqlQuery query(db);
            // A table named urls, but with other columns than the store's: the name alone must not
            // let the file pass as a history.
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE urls (id INTEGER PRIMARY KEY, address TEXT)")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO urls (address) VALUES ('http://kept.example/')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        break;
    }
    case Fixture::EmptyFile:
        writeFile(path(), QByteArray());
        break;
    }
    // The empty suffix stands for the main file. Only files that exist are recorded, so the keys
    // also say which names must turn up after a move.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(path() + suffix))
            files.insert(suffix, readFile(path() + suffix));
    }
}

void TestHistoryFile::damagedFileIsMovedAside_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("kept");
    QTest::newRow("random bytes") << Fixture::RandomBytes << true << 0;
    QTest::newRow("store cut in the middle") << Fixture::CutInTheMiddle << true << 0;
    QTest::newRow("broken page, held open elsewhere") << Fixture::BrokenPageHeldOpen << true << 0;
    QTest::newRow("tables of another program") << Fixture::OtherTables << true << 0;
    // A file without any bytes is not taken for a damaged one: the store uses it in place and
    // reports Ready.
    QTest::newRow("empty file") << Fixture::EmptyFile << false << 0;
    QTest::newRow("store of an earlier session") << Fixture::EarlierStore << false << 2000;
}

void TestHistoryFile::damagedFileIsMovedAside()
{
    QFETCH(Fixture, fixture);
    QFETCH(bool, damaged);
    QFETCH(int, kept);
    QMap<QString, QByteArray> before;
    make(fixture, before);
    // A QVERIFY that fails in make() returns from make() alone, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;

    const QString url = QStringLiteral("http://after.example/");
    {
        UrlHistoryStore store(path(), fixedClock());
        store.addVisit(url, QStringLiteral("After"), Now);
        QVERIFY(store.flush());
        const QList<UrlHistoryEntry> entries = store.enumerate();
        // Only the store of an earlier session keeps its rows: 2000 + 1 = 2001. The other fixtures
        // leave just this one visit. The earlier rows are dated a day before Now, so the new visit
        // comes first.
        QCOMPARE(entries.size(), kept + 1);
        QCOMPARE(entries.first().url, url);
        QCOMPARE(store.fileState(), damaged ? HistoryFileState::MovedAside : HistoryFileState::Ready);
        QCOMPARE(store.movedAsidePath(), damaged ? folder() + QLatin1Char('/') + MovedName : QString());
    }

    if (!damaged) {
        QVERIFY(movedFiles().isEmpty());
        return;
    }
    // The damaged file is kept whole under the new name, with the log and index SQLite kept
    // beside it: left behind, they would be taken for the new store's.
    QCOMPARE(readFile(folder() + QLatin1Char('/') + MovedName), before.value(QString()));
    QStringList expected;
    for (const QString &suffix : before.keys())
        expected.append(MovedName + suffix);
    expected.sort();
    QCOMPARE(movedFiles(), expected);
    // The new store is a store of its own, also for the next session.
    const QList<UrlHistoryEntry> reopened = UrlHistoryStore(path(), fixedClock()).enumerate();
    QCOMPARE(reopened.size(), 1);
    QCOMPARE(reopened.first().url, url);
}

void TestHistoryFile::secondDamageInTheSameSecondKeepsTheFirst()
{
    QStringList names;
    QList<QByteArray> contents;
    // Each round damages the store the round before made.
    for (quint32 round = 1; round <= 3; ++round) {
        // The round is the seed, so the three contents differ and a moved file overwritten by a
        // later one would be noticed.
        contents.append(randomBytes(round, 4096));
        writeFile(path(), contents.last());
        UrlHistoryStore store(path(), fixedClock());
        store.addVisit(QStringLiteral("http://round%1.example/").arg(round), QString(), Now);
        QVERIFY(store.flush());
        QCOMPARE(store.fileState(), HistoryFileState::MovedAside);
        names.append(QFileInfo(store.movedAsidePath()).fileName());
    }
    // The clock stands still, so all three moves start from the same name; the second and third
    // get -2 and -3 instead of replacing what is there.
    QCOMPARE(names, (QStringList{MovedName, MovedName + QStringLiteral("-2"), MovedName + QStringLiteral("-3")}));
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(readFile(folder() + QLatin1Char('/') + names.at(i)), contents.at(i));
}

void TestHistoryFile::folderThatCannotBeWrittenKeepsTheVisits_data()
{
    QTest::addColumn<Blocker>("blocker");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("read-only folder") << Blocker::ReadOnlyFolder << false;
    QTest::newRow("read-only folder with a damaged file") << Blocker::ReadOnlyFolder << true;
    QTest::newRow("a file in the folder's place") << Blocker::FileForFolder << false;
}

void TestHistoryFile::folderThatCannotBeWrittenKeepsTheVisits()
{
    QFETCH(Blocker, blocker);
    QFETCH(bool, damaged);
    const QByteArray damage = randomBytes(7, 4096);
    if (damaged)
        writeFile(path(), damage);
    if (blocker == Blocker::ReadOnlyFolder) {
        QVERIFY(QFile::setPermissions(folder(), ReadOnlyFolder));
    } else {
        // A plain file takes the folder's name, so neither the folder nor a database in it can be
        // made until that file goes.
        QVERIFY(QDir(folder()).removeRecursively());
        writeFile(folder(), "not a folder");
    }

    UrlHistoryStore store(path(), fixedClock());
    QList<HistoryFileState> heard;
    QMutex heardMutex;
    store.setFileStateListener([&](HistoryFileState state) {
        QMutexLocker lock(&heardMutex);
        heard.append(state);
    });
    const QString prefix = QStringLiteral("http://waiting.example/");
    for (int i = 0; i < 30; ++i)
        store.addVisit(prefix + QString::number(i), QString(), Now);
    QVERIFY(!store.flush());
    QCOMPARE(store.fileState(), HistoryFileState::Unavailable);
    QVERIFY(store.enumerate().isEmpty());
    // Moving a file needs a writable folder too: until then the damaged one stays where it was,
    // byte for byte.
    if (damaged) {
        QCOMPARE(readFile(path()), damage);
        QVERIFY(movedFiles().isEmpty());
    }

    if (blocker == Blocker::ReadOnlyFolder) {
        QVERIFY(QFile::setPermissions(folder(), WritableFolder));
    } else {
        // Only the obstacle is removed. The folder is not made again here, so the store has to do
        // that.
        QVERIFY(QFile::remove(folder()));
    }
    // flush() has the store try the file again. A damaged file is moved only now, which gives
    // MovedAside; otherwise the state is Ready. The 30 visits kept in the meantime are written
    // either way.
    QVERIFY(store.flush());
    const HistoryFileState working = damaged ? HistoryFileState::MovedAside : HistoryFileState::Ready;
    QCOMPARE(store.fileState(), working);
    const QList<UrlHistoryEntry> entries = store.enumerate();
    QCOMPARE(entries.size(), 30);
    for (int i = 0; i < 30; ++i)
        QVERIFY(hasVisit(entries, prefix + QString::number(i)));
    // The listener hears of the change after the worker has told the waiting flush.
    QTRY_VERIFY([&] {
        QMutexLocker lock(&heardMutex);
        return !heard.isEmpty() && heard.last() == working;
    }());
}

QTEST_GUILESS_MAIN(TestHistoryFile)
#include "tst_historyfile.moc"
