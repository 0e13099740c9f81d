/*
 * Tests RegistryStore, which keeps a registry hive as a text file in the form of a .reg export, by
 * comparing what its calls answer with the bytes it leaves on disk. Before each test row the
 * store's folder and the recorded message boxes are cleared, so no row builds on another. Many
 * tests play the part of another program: they rewrite, rename or remove the file, or hold the
 * lock file beside it, then check what the store reads, refuses, sets aside or reports.
 * MessageBoxScript records the boxes, which lets a test count how often the user was told. Queued
 * changes may reach the file after the call returns, so tests that queue them finish with a change
 * that waits.
 */
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/RegistryHive.h"
#include "platform/RegistryStore.h"
#include "platform/WriteFailure.h"
#include "tests/support/TestPaths.h"

#include "HeldLock.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using platform::Hive;
using platform::MessageBoxScript;
using platform::RegistryHive;
using platform::RegistryStore;

// What stands at a hive's path where a store file should be.
enum class Unusable { File, Directory, Pipe };
// What keeps a change from being written.
enum class Obstacle { LockHeld, FolderCannotBeMade };

// Test columns carry their data by metatype, so the types used in addColumn and QFETCH are
// declared. The macro has to stand at global scope, hence before the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Unusable)
Q_DECLARE_METATYPE(Obstacle)

namespace {

const QString kExport = inTestData(u"/platform/current-user-export.reg");
const QString kExplorer = QStringLiteral("Software\\Microsoft\\Internet Explorer");
const QString kTyped = QStringLiteral("Software\\Microsoft\\Internet Explorer\\TypedURLs");
// The blank line belongs to the header here, so a section can be appended directly.
const QByteArray kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";
// A generous bound on work the store once took minutes for; no measure of speed.
constexpr qint64 kRunaway = 15000;

// Builds a complete hive with one value "a" in key S. The value goes in without escaping, so
// callers pass plain text. Values of equal length give files of equal size: the hives with "1" and
// "2" cannot be told apart by size.
QByteArray hiveWith(const QByteArray &value)
{
    return kHeader + "[HKEY_CURRENT_USER\\S]\r\n\"a\"=\"" + value + "\"\r\n\r\n";
}

// Any name other than "UTF-8" gives UTF-16. The byte order mark is written because it is what
// tells a reader of the bytes that they are little-endian UTF-16.
QByteArray exportAs(const QString &encoding)
{
    const QByteArray utf8 = readFile(kExport);
    if (encoding == QLatin1String("UTF-8"))
        return utf8;
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

// Finds the damaged files kept beside the store file, by name without their folder. Only regular
// files are listed; a directory or a pipe moved aside shows up in keptAside instead.
QStringList setAside(const RegistryStore &store)
{
    const QFileInfo info(store.filePath());
    return info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
}

// Full paths of whatever was set aside, files or not.
QStringList keptAside(const RegistryStore &store)
{
    const QFileInfo info(store.filePath());
    QStringList paths;
    // QDir::System is needed for the pipe: QDir counts a FIFO as a system entry and would leave it
    // out of the list otherwise.
    for (const QString &name : info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")},
                                                    QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        paths.append(info.dir().filePath(name));
    return paths;
}

// Asks for the type without opening the path, since opening a pipe for reading can block until
// somebody writes to it. lstat does not follow links, so a link to a pipe does not count as one.
bool isPipe(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

} // namespace

// Qt Test runs the private slots in the order declared. It calls initTestCase once at the start,
// init before every row, and a slot ending in _data to fill the table of the test it is named
// after.
class TestRegistryStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readsExport_data();
    void readsExport();
    void keepsWhatItCannotShowAcrossChanges();
    void knowsKeysImpliedByTheirSubkeys();
    void matchesKeysInAnyLetterCase();
    void deletesKeyWithSubkeys();
    void escapesText();
    void refusesLineBreaks();
    void setsDamagedFileAside_data();
    void setsDamagedFileAside();
    void keepsHivesApart();
    void writesTheTextAsBefore();
    void setsUnusableHiveAsideAndTellsOnce_data();
    void setsUnusableHiveAsideAndTellsOnce();
    void refusesWhatBreaksTheBounds_data();
    void refusesWhatBreaksTheBounds();
    void boundsLargeAndDeepHives_data();
    void boundsLargeAndDeepHives();
    void seesChangesMadeElsewhere_data();
    void seesChangesMadeElsewhere();
    void readsWithinBoundWhileLockIsHeld_data();
    void readsWithinBoundWhileLockIsHeld();
    void reportsFailedWritesOnce_data();
    void reportsFailedWritesOnce();
    void queuedChangeWaitsForNeitherLockNorDisk();
    void changesReachTheFileInTheOrderMade();
    void countsTheChangesItSees_data();
    void countsTheChangesItSees();
};

void TestRegistryStore::initTestCase()
{
    // Must come before the first use of a store path: standard locations then point to Qt's test
    // folders, and init deletes the store's folder with all it holds.
    QStandardPaths::setTestModeEnabled(true);
}

void TestRegistryStore::init()
{
    MessageBoxScript::reset();
    const QString folder = QFileInfo(RegistryStore(Hive::CurrentUser).filePath()).absolutePath();
    // The folder's path may hold a regular file, left there by reportsFailedWritesOnce. This call
    // removes such a file and fails on a real folder, which the next line then clears.
    QFile::remove(folder);
    QDir(folder).removeRecursively();
    // Each test starts with no failed write told.
    for (const Hive hive : {Hive::CurrentUser, Hive::ClassesRoot})
        platform::reportWriteSuccess(RegistryStore(hive).filePath());
}

// Crosses each case with both encodings, so 8 cases give 16 rows. An expected nullopt means no
// text is to be had: the value or key is absent, or the value is a number.
void TestRegistryStore::readsExport_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QString>>("expected");

    // The key and name may differ from the export in letter case, as "URL2" does from "url2". An
    // empty name asks for the key's default value.
    const struct
    {
        const char *row;
        QString key, name;
        std::optional<QString> expected;
    } cases[] = {
        {"quotes escaped", kTyped, "url1", R"(http://www.example.com/search?q="quoted")"},
        {"backslashes escaped", kTyped, "URL2", R"(file:///C:\Documents and Settings\user\page.htm)"},
        {"default value", kExplorer + "\\Main", "", "默认页"},
        {"value after a binary one", kExplorer + "\\Main", "Use FormSuggest", "yes"},
        {"after a comment line", "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
         "User Agent", "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"},
        {"number is not text", "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
         "GlobalUserOffline", std::nullopt},
        {"absent value", kTyped, "url9", std::nullopt},
        {"absent key", kTyped + "\\More", "url1", std::nullopt},
    };
    for (const char *encoding : {"UTF-8", "UTF-16"}) {
        for (const auto &c : cases) {
            // Row names are built from both parts, such as "UTF-16, absent key", so a failure
            // shows the encoding too.
            QTest::addRow("%s, %s", encoding, c.row)
                << QString::fromLatin1(encoding) << c.key << c.name << c.expected;
        }
    }
}

void TestRegistryStore::readsExport()
{
    QFETCH(QString, encoding);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, expected);
    const RegistryStore store(Hive::CurrentUser);
    // The file is written after the store object was made, so the store has to look at the disk
    // when it is asked, not when it is constructed.
    writeFileStamped(store.filePath(), exportAs(encoding));
    QCOMPARE(store.readValue(key, name), expected);
    // Names match in any letter case, also when several are read at once.
    QCOMPARE(store.readValues(key, {name, name.toUpper(), QStringLiteral("not there")}),
             (QList<std::optional<QString>>{expected, expected, std::nullopt}));
    // The file was accepted in either encoding; a store that took it for damaged would have moved
    // it aside and answered nullopt, which some rows expect anyway.
    QVERIFY(setAside(store).isEmpty());
}

// A single change writes the hive anew, so values the store cannot return as text have to come
// through that rewrite as well. The test adds url4, then looks for the binary value, the number
// and the texts that were there before.
void TestRegistryStore::keepsWhatItCannotShowAcrossChanges()
{
    RegistryStore store(Hive::CurrentUser);
    writeFileStamped(store.filePath(), readFile(kExport));
    QVERIFY(store.writeValue(kTyped, QStringLiteral("url4"), QStringLiteral("http://four/")));

    const QString main = kExplorer + QStringLiteral("\\Main");
    // valueExists also answers true for values that are not text, where readValue gives nullopt.
    QVERIFY(store.valueExists(main, QStringLiteral("Window_Placement")));
    // The binary value, written over two lines in the export, is kept on one.
    const QByteArray placement = "\"Window_Placement\"=hex:2c,00,00,00,00,00,00,00,01,00,00,00,"
                                 + QByteArray("ff,").repeated(15) + "ff\r\n";
    // The expected line holds 12 listed bytes, 15 times ff and a last ff, 28 bytes in all, without
    // the continuation mark of the export.
    QVERIFY(readFile(store.filePath()).contains(placement));
    QVERIFY(readFile(store.filePath()).contains("\"GlobalUserOffline\"=dword:00000000\r\n"));
    QCOMPARE(store.readValue(main, QString()), QStringLiteral("默认页"));
    QCOMPARE(store.readValue(kTyped, QStringLiteral("url1")),
             QStringLiteral(R"(http://www.example.com/search?q="quoted")"));
    // The added value comes last, after those already in the key.
    QCOMPARE(store.valueNames(kTyped), QStringList({"url1", "url2", "url3", "url4"}));
}

// A key counts as present when a key below it is, and subKeys lists direct children only.
void TestRegistryStore::knowsKeysImpliedByTheirSubkeys()
{
    const RegistryStore store(Hive::CurrentUser);
    writeFileStamped(store.filePath(), readFile(kExport));
    QVERIFY(store.keyExists(QStringLiteral("Software\\Microsoft\\Windows")));
    QVERIFY(store.keyExists(QStringLiteral("Software")));
    // "Software\Micro" is the start of "Software\Microsoft" as text but no key of its own: paths
    // have to be compared by whole parts.
    QVERIFY(!store.keyExists(QStringLiteral("Software\\Micro")));
    QCOMPARE(store.subKeys(kExplorer), QStringList({"Main", "TypedURLs"}));
    // An empty key stands for the root of the hive.
    QCOMPARE(store.subKeys(QString()), QStringList{"Software"});
}

// The first spelling written stays. The second write differs in case and ends in a backslash, yet
// changes the data of the same value, and createKey on the existing key succeeds without adding
// another.
void TestRegistryStore::matchesKeysInAnyLetterCase()
{
    RegistryStore store(Hive::CurrentUser);
    QVERIFY(store.writeValue(QStringLiteral("Software\\Pomelo"), QStringLiteral("Name"), QStringLiteral("1")));
    QVERIFY(store.writeValue(QStringLiteral("SOFTWARE\\pomelo\\"), QStringLiteral("NAME"), QStringLiteral("2")));
    QVERIFY(store.createKey(QStringLiteral("software\\POMELO")));

    QCOMPARE(store.subKeys(QString()), QStringList{"Software"});
    QCOMPARE(store.subKeys(QStringLiteral("software")), QStringList{"Pomelo"});
    QCOMPARE(store.valueNames(QStringLiteral("Software\\Pomelo")), QStringList{"Name"});
    QCOMPARE(store.readValue(QStringLiteral("software\\pomelo"), QStringLiteral("name")), QStringLiteral("2"));
}

// The keys are chosen to catch a deletion that compares bare text. "opener" and "open ddeexec"
// begin like "open" but are its siblings, and have to outlast the removal of a key below "open".
void TestRegistryStore::deletesKeyWithSubkeys()
{
    RegistryStore store(Hive::ClassesRoot);
    for (const char *key : {"http\\shell\\open\\ddeexec\\Application", "http\\shell\\open\\ddeexec\\Topic",
                            "http\\shell\\open\\command", "http\\shell\\opener", "http\\shell\\open ddeexec"})
        QVERIFY(store.writeValue(QLatin1String(key), QString(), QStringLiteral("x")));

    QVERIFY(store.deleteKey(QStringLiteral("HTTP\\Shell\\Open\\DDEExec")));

    QVERIFY(!store.keyExists(QStringLiteral("http\\shell\\open\\ddeexec")));
    QVERIFY(!store.keyExists(QStringLiteral("http\\shell\\open\\ddeexec\\Topic")));
    // "open" stays although nothing was written to it directly, since "command" still lies below
    // it.
    QCOMPARE(store.subKeys(QStringLiteral("http\\shell\\open")), QStringList{"command"});
    // The names come in the order they were first written, not sorted: sorting would put "open
    // ddeexec" before "opener", as a space comes before "e".
    QCOMPARE(store.subKeys(QStringLiteral("http\\shell")), QStringList({"open", "opener", "open ddeexec"}));
    // Deleting a key that is already gone counts as success.
    QVERIFY(store.deleteKey(QStringLiteral("http\\shell\\open\\ddeexec")));
}

// Checks the escapes both by reading back and in the raw file, as a reader and writer sharing one
// mistake would still agree with each other.
void TestRegistryStore::escapesText()
{
    RegistryStore store(Hive::CurrentUser);
    const QString name = QStringLiteral(R"(say "hi")");
    // The text ends in a backslash on purpose: written unescaped, it would escape the closing
    // quote and leave the text unterminated.
    const QString data = QStringLiteral(R"(C:\Program Files\"Pomelo"\ 中文\)");
    QVERIFY(store.writeValue(QStringLiteral("Software\\Test"), name, data));
    // The default value is written with a bare @ in place of a quoted name. Giving it the text "@"
    // shows that the mark and the data are kept apart.
    QVERIFY(store.writeValue(QStringLiteral("Software\\Test"), QString(), QStringLiteral("@")));

    QCOMPARE(store.readValue(QStringLiteral("Software\\Test"), name), data);
    QCOMPARE(store.readValue(QStringLiteral("Software\\Test"), QString()), QStringLiteral("@"));
    const QString text = QString::fromUtf8(readFile(store.filePath()));
    QVERIFY(text.startsWith(QLatin1String("Windows Registry Editor Version 5.00\r\n")));
    QVERIFY(text.contains(QLatin1String("[HKEY_CURRENT_USER\\Software\\Test]\r\n")));
    // Each backslash is doubled and each quote gets one in front, so the backslash and quote
    // before Pomelo become three backslashes and a quote.
    QVERIFY(text.contains(QStringLiteral(R"("say \"hi\""="C:\\Program Files\\\"Pomelo\"\\ 中文\\")")));
    QVERIFY(text.contains(QStringLiteral("@=\"@\"\r\n")));

    // Deletion finds the key in another letter case and takes the named value only; the default
    // value of the same key stays.
    QVERIFY(store.deleteValue(QStringLiteral("software\\test"), name));
    QVERIFY(!store.valueExists(QStringLiteral("Software\\Test"), name));
    QVERIFY(store.valueExists(QStringLiteral("Software\\Test"), QString()));
}

// The file is read line by line, so a line break inside a name, a text or a key would split an
// entry and could pass its rest off as a new one. Each of the three calls puts the break in a
// different place.
void TestRegistryStore::refusesLineBreaks()
{
    RegistryStore store(Hive::CurrentUser);
    QVERIFY(!store.writeValue(QStringLiteral("Software"), QStringLiteral("a"), QStringLiteral("1\n\"b\"=\"2\"")));
    QVERIFY(!store.writeValue(QStringLiteral("Software"), QStringLiteral("a\r\n[x]"), QStringLiteral("1")));
    QVERIFY(!store.createKey(QStringLiteral("Software]\n[HKEY_CURRENT_USER\\x")));
    // init removed the folder, so a file here would mean that a refused change had still been
    // written.
    QVERIFY(!QFileInfo::exists(store.filePath()));
}

// Each row breaks one rule of the format, and most are right up to that point, so it is the named
// fault that has to be noticed.
void TestRegistryStore::setsDamagedFileAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no header") << QByteArray("[HKEY_CURRENT_USER\\Software]\r\n\"a\"=\"1\"\r\n");
    QTest::newRow("value before any key")
        << QByteArray("Windows Registry Editor Version 5.00\r\n\"a\"=\"1\"\r\n");
    QTest::newRow("key of another hive")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n");
    QTest::newRow("unterminated text")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\S]\r\n\"a\"=\"1\r\n");
    QTest::newRow("text after the closing quote")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\S]\r\n\"a\"=\"1\"x\r\n");
    QTest::newRow("stray line")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\S]\r\nhello\r\n");
    // The two bytes are not valid UTF-8: the first is a continuation byte with no lead byte before
    // it.
    QTest::newRow("not UTF-8")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\S]\r\n\"a\"=\"\xB7\xF1\"\r\n");
    // The cut falls within the quoted address of url1, so the file ends in an open text, as after
    // a copy that stopped halfway.
    const QByteArray exported = readFile(kExport);
    QTest::newRow("cut off inside a text") << exported.left(exported.indexOf("example.com/search"));
}

void TestRegistryStore::setsDamagedFileAside()
{
    QFETCH(QByteArray, content);
    RegistryStore store(Hive::CurrentUser);
    writeFileStamped(store.filePath(), content);

    // This first read is what makes the store parse the file and move it aside. Several rows do
    // contain key S, yet it must not be found: nothing of a damaged file is used, not even the
    // lines before the fault.
    QVERIFY(!store.keyExists(QStringLiteral("S")));
    const QStringList aside = setAside(store);
    QCOMPARE(aside.size(), 1);
    // The kept file has to match byte for byte, so that its content can still be recovered by
    // hand.
    QCOMPARE(readFile(QFileInfo(store.filePath()).dir().filePath(aside.first())), content);

    QVERIFY(store.writeValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("2")));
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("2"));
    // The hive starts again from nothing, so S is its only key and none of the damaged file's keys
    // return with the first change.
    QCOMPARE(store.subKeys(QString()), QStringList{"S"});
    // Still one: the file the store wrote itself is read again without being set aside.
    QCOMPARE(setAside(store).size(), 1);
}

void TestRegistryStore::keepsHivesApart()
{
    RegistryStore classes(Hive::ClassesRoot);
    const RegistryStore user(Hive::CurrentUser);
    QVERIFY(classes.writeValue(QStringLiteral(".htm"), QString(), QStringLiteral("htmlfile")));
    QCOMPARE(QFileInfo(classes.filePath()).fileName(), QStringLiteral("HKEY_CLASSES_ROOT.reg"));
    QCOMPARE(QFileInfo(user.filePath()).fileName(), QStringLiteral("HKEY_CURRENT_USER.reg"));
    // The hive's own name heads each key in its file; a file whose keys name another hive counts
    // as damaged.
    QVERIFY(readFile(classes.filePath()).contains("[HKEY_CLASSES_ROOT\\.htm]\r\n@=\"htmlfile\"\r\n"));
    QVERIFY(!user.keyExists(QStringLiteral(".htm")));
}

// A file written before keeps its text byte for byte through changes: key order, spelling of
// names, escapes and the keys above others written out.
void TestRegistryStore::writesTheTextAsBefore()
{
    RegistryStore store(Hive::CurrentUser);
    writeFileStamped(store.filePath(), readFile(kExport));
    QVERIFY(store.writeValue(kTyped, QStringLiteral("url4"), QStringLiteral("http://four/")));
    // Differs from the export's url1 in case only, so it changes that value rather than adding
    // one.
    QVERIFY(store.writeValue(kTyped, QStringLiteral("URL1"), QStringLiteral("http://one/")));
    QVERIFY(store.deleteValue(kTyped, QStringLiteral("url2")));
    QVERIFY(store.writeValue(QStringLiteral("Software\\Pomelo\\Deep\\Er"), QString(),
                             QStringLiteral("中文 \"q\" \\")));
    // Deleting Main and making it again leaves the key without its former values.
    QVERIFY(store.deleteKey(kExplorer + QStringLiteral("\\Main")));
    QVERIFY(store.createKey(kExplorer + QStringLiteral("\\Main")));
    QCOMPARE(readFile(store.filePath()), readFile(inTestData(u"/platform/current-user-after-changes.reg")));
}

// The rows cover a fault in the text, each limit, and things at the path that are no file at all.
// The reason is the part of the message that has to differ between these three groups.
void TestRegistryStore::setsUnusableHiveAsideAndTellsOnce_data()
{
    QTest::addColumn<Unusable>("kind");
    QTest::addColumn<QByteArray>("content"); // of the file, or of a file inside the directory
    QTest::addColumn<QString>("reason");

    const QString damaged = QStringLiteral("已损坏");
    // The limits the text names, each of them.
    const QString overLimit = QStringLiteral("超出限制（键最多 64 层、65536 个字符，值最多 65536 个字符，文件最多 16 MB）");
    const QString unreadable = QStringLiteral("无法读取");
    const QByteArray section = "[HKEY_CURRENT_USER\\S]\r\n";

    // The content lacks the header line, which alone makes it damaged.
    QTest::newRow("damaged") << Unusable::File << section + "\"a\"=\"1\"\r\n" << damaged;
    QTest::newRow("key deeper than the bound")
        << Unusable::File << kHeader + "[HKEY_CURRENT_USER" + QByteArray("\\k").repeated(RegistryHive::MaxDepth + 1) + "]\r\n"
        << overLimit;
    QTest::newRow("key longer than the bound")
        << Unusable::File << kHeader + "[HKEY_CURRENT_USER\\" + QByteArray(RegistryHive::MaxKeyLength + 1, 'k') + "]\r\n"
        << overLimit;
    // The name counts towards the bound along with the data: one character for "a" and
    // MaxValueLength for the text is one too many.
    QTest::newRow("text longer than the bound")
        << Unusable::File << kHeader + section + "\"a\"=\"" + QByteArray(RegistryHive::MaxValueLength, 'x') + "\"\r\n"
        << overLimit;
    // Each line adds 6 characters of digits and commas. With the limit of 65536 named in the text,
    // 65536 / 6 + 10 gives 10932 lines and 65592 characters, so the joined value is too long even
    // if the continuation marks and indents are left out.
    QTest::newRow("binary value longer than the bound over many lines")
        << Unusable::File
        << kHeader + section + "\"b\"=hex:" + QByteArray("00,01,\\\r\n  ").repeated(RegistryHive::MaxValueLength / 6 + 10) + "02\r\n"
        << overLimit;
    // The bulk is one comment line, so nothing but the size of the file is wrong.
    QTest::newRow("file larger than the bound")
        << Unusable::File << kHeader + ";" + QByteArray(RegistryHive::MaxSize, 'x') + "\r\n" << overLimit;
    // Each key of 64 long names needs 64 sections once the keys above it are written out.
    QByteArray deepKeys = kHeader;
    // Ten keys, a to j, of 1 + 63 * 1001 = 63064 characters each: within the key length and depth
    // limits, and about 630 000 bytes as read. Written out with every key above it, each takes
    // about 2 million characters, so all ten pass 20 million and the 16 MB limit.
    for (char top = 'a'; top < 'a' + 10; ++top) {
        deepKeys += "[HKEY_CURRENT_USER\\" + QByteArray(1, top)
                    + ("\\" + QByteArray(1000, 'n')).repeated(RegistryHive::MaxDepth - 1) + "]\r\n";
    }
    QTest::newRow("keys growing past the size bound when written") << Unusable::File << deepKeys << overLimit;
    QTest::newRow("directory") << Unusable::Directory << QByteArray("inside") << unreadable;
    QTest::newRow("pipe") << Unusable::Pipe << QByteArray() << unreadable;
}

// What cannot be used is moved aside and kept as it was, the user is told once, and the
// hive goes on empty; later changes never touch what was kept.
void TestRegistryStore::setsUnusableHiveAsideAndTellsOnce()
{
    QFETCH(Unusable, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    RegistryStore store(Hive::CurrentUser);
    const QString path = store.filePath();
    // The store has made no folder yet, and mkfifo needs it to be there.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    switch (kind) {
    case Unusable::File:
        writeFileStamped(path, content);
        break;
    case Unusable::Directory:
        QVERIFY(QDir().mkpath(path));
        writeFileStamped(path + QStringLiteral("/inside"), content);
        break;
    case Unusable::Pipe:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    }
    // Compares what was moved aside with what the test had put in place. A pipe has no content to
    // compare, and reading it could block, so its type has to do.
    const auto keptAsItWas = [&](const QString &kept) {
        switch (kind) {
        case Unusable::File:
            return readFile(kept) == content;
        case Unusable::Directory:
            return readFile(kept + QStringLiteral("/inside")) == content;
        case Unusable::Pipe:
            return isPipe(kept);
        }
        return false;
    };

    // The first read finds the hive unusable. In the pipe row it also has to return at all, rather
    // than wait for a writer.
    QVERIFY(!store.readValue(QStringLiteral("S"), QStringLiteral("a")));
    const QStringList aside = keptAside(store);
    QCOMPARE(aside.size(), 1);
    QVERIFY(keptAsItWas(aside.first()));
    QCOMPARE(MessageBoxScript::shown().size(), 1);
    const MessageBoxScript::Shown told = MessageBoxScript::shown().first();
    QCOMPARE(told.caption, platform::applicationTitle());
    // The message has to name the hive's path, the place where the old content now lies, and the
    // reason.
    QVERIFY2(told.text.contains(path) && told.text.contains(aside.first()) && told.text.contains(reason),
             qPrintable(told.text));

    QVERIFY(store.writeValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("2")));
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("2"));
    QVERIFY(store.writeValue(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("3")));
    QCOMPARE(store.valueNames(QStringLiteral("S")), QStringList({"a", "b"}));
    // Two changes and two reads later there is still one message, and what was set aside has
    // neither changed nor been joined by another.
    QCOMPARE(MessageBoxScript::shown().size(), 1);
    QCOMPARE(keptAside(store), aside);
    QVERIFY(keptAsItWas(aside.first()));
}

// Pairs each limit with the value just past it, so a limit moved by one fails a row in either
// direction.
void TestRegistryStore::refusesWhatBreaksTheBounds_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("stored");

    const QString name = QStringLiteral("\\k");
    // The keys here begin with a backslash, which adds no level of its own: MaxDepth times "\k" is
    // exactly at the bound.
    QTest::newRow("key at the depth bound") << name.repeated(RegistryHive::MaxDepth) << "x" << true;
    QTest::newRow("key past the depth bound") << name.repeated(RegistryHive::MaxDepth + 1) << "x" << false;
    QTest::newRow("key at the length bound") << QString(RegistryHive::MaxKeyLength, QLatin1Char('k')) << "x" << true;
    QTest::newRow("key past the length bound")
        << QString(RegistryHive::MaxKeyLength + 1, QLatin1Char('k')) << "x" << false;
    // The name is "a": one character of the bound.
    QTest::newRow("text at the bound, every character escaped")
        << "S" << QString(RegistryHive::MaxValueLength - 1, QLatin1Char('\\')) << true;
    QTest::newRow("text past the bound") << "S" << QString(RegistryHive::MaxValueLength, QLatin1Char('x')) << false;
}

// What the store writes it reads again: a change within the bounds survives another program
// touching the file; one past them is refused, writes nothing and is no failed write.
void TestRegistryStore::refusesWhatBreaksTheBounds()
{
    QFETCH(QString, key);
    QFETCH(QString, data);
    QFETCH(bool, stored);
    RegistryStore store(Hive::CurrentUser);
    QCOMPARE(store.writeValue(key, QStringLiteral("a"), data), stored);
    // A refused change must not leave even an empty hive behind.
    QCOMPARE(QFileInfo::exists(store.filePath()), stored);
    // Writing the same bytes again plays the other program, so that the read below tests what the
    // store wrote and not just what it still remembers.
    if (stored)
        writeFileStamped(store.filePath(), readFile(store.filePath()));
    QCOMPARE(store.readValue(key, QStringLiteral("a")), stored ? std::optional(data) : std::nullopt);
    QVERIFY(keptAside(store).isEmpty());
    QVERIFY(MessageBoxScript::shown().isEmpty());
}

// The value asked for stands at the very end of the wide hives, so a search from the start passes
// all the others first.
void TestRegistryStore::boundsLargeAndDeepHives_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::optional<QString>>("expected");

    constexpr int count = 20000;
    QByteArray keys = kHeader;
    for (int i = 0; i < count; ++i)
        keys += "[HKEY_CURRENT_USER\\Software\\Bench\\Key" + QByteArray::number(i) + "]\r\n\"a\"=\"" + QByteArray::number(i) + "\"\r\n\r\n";
    QTest::newRow("20 000 keys") << keys << QStringLiteral("Software\\Bench\\Key%1").arg(count - 1)
                                 << std::optional(QString::number(count - 1));

    QByteArray values = kHeader + "[HKEY_CURRENT_USER\\Software\\Bench]\r\n";
    for (int i = 0; i < count; ++i)
        values += "\"v" + QByteArray::number(i) + "\"=\"" + QByteArray::number(i) + "\"\r\n";
    values += "\"a\"=\"last\"\r\n";
    QTest::newRow("20 000 values of one key") << values << QStringLiteral("Software\\Bench")
                                              << std::optional(QStringLiteral("last"));

    // A single key of 40 000 characters, within the length limit but far too deep. Writing out
    // every key above it would take 2 + 4 + ... + 40 000 bytes, about 400 MB, from a file of some
    // 40 KB.
    const QByteArray path = QByteArray("\\d").repeated(count);
    QTest::newRow("20 000 levels deep") << kHeader + "[HKEY_CURRENT_USER" + path + "]\r\n\"a\"=\"deep\"\r\n"
                                        << QString::fromLatin1(path) << std::optional<QString>();
}

// Large hives read and change in bounded time; a deep one is set aside rather than written
// out key by key, so no change makes the file grow past what it adds.
void TestRegistryStore::boundsLargeAndDeepHives()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(std::optional<QString>, expected);
    RegistryStore store(Hive::CurrentUser);
    writeFileStamped(store.filePath(), content);

    QElapsedTimer timer;
    timer.start();
    // The first read has to parse the whole file; the later reads and changes are timed together
    // with it.
    QCOMPARE(store.readValue(key, QStringLiteral("a")), expected);
    QVERIFY(store.writeValue(QStringLiteral("Software\\Other"), QStringLiteral("x"), QStringLiteral("1")));
    for (int i = 0; i < 10; ++i)
        QCOMPARE(store.readValue(key, QStringLiteral("a")), expected);
    QVERIFY(store.writeValue(QStringLiteral("Software\\Other"), QStringLiteral("x"), QStringLiteral("2")));
    QVERIFY2(timer.elapsed() < kRunaway, qPrintable(QString::number(timer.elapsed())));

    // The 200 bytes leave room for the new key with its value and for keys above it that had no
    // section of their own.
    QVERIFY(QFileInfo(store.filePath()).size() <= content.size() + 200);
    QCOMPARE(store.readValue(QStringLiteral("Software\\Other"), QStringLiteral("x")), QStringLiteral("2"));
    // The one row without an expected value is the hive that is too deep, which has to be set
    // aside.
    QCOMPARE(keptAside(store).size(), expected ? 0 : 1);
}

// The first two rows go from "1" to "2", so the size of the file gives no hint of the change.
void TestRegistryStore::seesChangesMadeElsewhere_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::newRow("rewritten in place, same size") << "in place" << std::optional(QStringLiteral("2"));
    QTest::newRow("replaced by renaming") << "renamed" << std::optional(QStringLiteral("2"));
    QTest::newRow("removed") << "removed" << std::optional<QString>();
}

// Another program changes the file after the store read it: the next read and the next
// change see the change.
void TestRegistryStore::seesChangesMadeElsewhere()
{
    QFETCH(QString, how);
    QFETCH(std::optional<QString>, expected);
    RegistryStore store(Hive::CurrentUser);
    const QString path = store.filePath();
    writeFileStamped(path, hiveWith("1"));
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("1"));

    if (how == QLatin1String("in place")) {
        writeFileStamped(path, hiveWith("2"));
    } else if (how == QLatin1String("renamed")) {
        writeFileStamped(path + QStringLiteral(".new"), hiveWith("2"));
        // rename() puts the new file over the old one in one step; QFile::rename would refuse
        // because the target exists.
        QCOMPARE(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()), 0);
    } else {
        QVERIFY(QFile::remove(path));
    }
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), expected);

    // The change has to build on the file as the other program left it. Working from the older
    // content would bring back "1", also where the file had been removed.
    QVERIFY(store.writeValue(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("x")));
    writeFileStamped(path, readFile(path));
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), expected);
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("b")), QStringLiteral("x"));
}

void TestRegistryStore::readsWithinBoundWhileLockIsHeld_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<QString>("expected");
    // Every change replaces the file in one step: it can be read whole without the lock.
    QTest::newRow("nothing read before") << false << "2";
    QTest::newRow("read before the change") << true << "1";
}

// While another program holds the lock, reads wait once, within their bound, then go on with
// what they have; a change waits within its own bound and is reported as not written.
void TestRegistryStore::readsWithinBoundWhileLockIsHeld()
{
    QFETCH(bool, readBefore);
    QFETCH(QString, expected);
    RegistryStore store(Hive::CurrentUser);
    const QString path = store.filePath();
    // There is no file yet, so where readBefore is false the store still holds nothing of S when
    // the lock is taken.
    QVERIFY(!store.keyExists(QStringLiteral("S")));
    writeFileStamped(path, hiveWith("1"));
    if (readBefore)
        QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("1"));
    {
        const HeldLock lock(path + QStringLiteral(".lock"));
        QVERIFY(lock.held());
        writeFileStamped(path, hiveWith("2"));
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 10; ++i)
            QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), expected);
        // One wait of a few hundred milliseconds, not one per read.
        QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    }
    // The lock was released at the end of the block, so even a store that had gone on answering
    // "1" now has to catch up.
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("2"));
    // A read that could not get the lock is no failed write, so the user is not told.
    QVERIFY(MessageBoxScript::shown().isEmpty());
}

void TestRegistryStore::reportsFailedWritesOnce_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::newRow("lock held by another program") << Obstacle::LockHeld;
    QTest::newRow("folder cannot be made") << Obstacle::FolderCannotBeMade;
}

// A change that cannot be written returns false and is told once, whoever called; the file
// stays as it was; once the obstacle is gone changes are written again.
void TestRegistryStore::reportsFailedWritesOnce()
{
    QFETCH(Obstacle, obstacle);
    RegistryStore store(Hive::CurrentUser);
    const QString path = store.filePath();
    const QString folder = QFileInfo(path).absolutePath();
    // Optional because only one row takes the lock, and because it has to be released in the
    // middle of the test.
    std::optional<HeldLock> lock;
    if (obstacle == Obstacle::LockHeld) {
        // This write makes the folder in which the lock file is to stand, and gives the file a
        // content that must outlast the failed changes.
        QVERIFY(store.writeValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1")));
        lock.emplace(path + QStringLiteral(".lock"));
        QVERIFY(lock->held());
    } else {
        // A regular file at the folder's path keeps the folder from being made.
        writeFileStamped(folder, "not a folder");
    }
    const QByteArray before = readFile(path);

    QElapsedTimer timer;
    timer.start();
    QVERIFY(!store.writeValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("2")));
    QVERIFY(!store.writeValue(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("3")));
    QVERIFY2(timer.elapsed() < kRunaway, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(readFile(path), before);
    // Both changes failed, but the second adds no message.
    QCOMPARE(MessageBoxScript::shown().size(), 1);
    QCOMPARE(MessageBoxScript::shown().first().text, platform::writeFailureText(path));

    // Clears either obstacle: in the lock row there is a real folder at this path, which
    // QFile::remove leaves alone.
    lock.reset();
    QFile::remove(folder);
    QVERIFY(store.writeValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("2")));
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("2"));
    QCOMPARE(MessageBoxScript::shown().size(), 1);
}

// A queued change returns while another program holds the lock and is read at once in this
// process; once its wait for the lock runs out it is told as not written and is gone again.
void TestRegistryStore::queuedChangeWaitsForNeitherLockNorDisk()
{
    RegistryStore store(Hive::CurrentUser);
    const QString path = store.filePath();
    QVERIFY(store.writeValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1")));
    const QByteArray before = readFile(path);
    {
        const HeldLock lock(path + QStringLiteral(".lock"));
        QVERIFY(lock.held());
        // Returns true although nothing is written yet: it says that the change was accepted, not
        // that it reached the file.
        QVERIFY(store.writeValuesQueued(QStringLiteral("S"), {{QStringLiteral("a"), QStringLiteral("2")}}));
        QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("2"));
        QCOMPARE(readFile(path), before);
        QVERIFY(MessageBoxScript::shown().isEmpty());

        // Runs the event loop until the message appears, so the queued change's wait for the lock
        // has to end within the macro's time limit.
        QTRY_COMPARE(MessageBoxScript::shown().size(), 1);
        QCOMPARE(MessageBoxScript::shown().first().text, platform::writeFailureText(path));
        // The read falls back to the value in the file once the change has failed; keeping "2"
        // would show something that was not saved.
        QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(readFile(path), before);
    }
    // Text that cannot be stored is refused at once, not later by a message: the first pair has a
    // line break in its name, the second in its data.
    QVERIFY(!store.writeValuesQueued(QStringLiteral("S"), {{QStringLiteral("line\nbreak"), QStringLiteral("x")},
                                                            {QStringLiteral("b"), QStringLiteral("a\nb")}}));
    QVERIFY(store.writeValuesQueued(QStringLiteral("S"), {{QStringLiteral("a"), QStringLiteral("3")}}));
    QTRY_VERIFY(readFile(path).contains("\"a\"=\"3\""));
    QVERIFY(!readFile(path).contains("\"b\""));
    // This call waits and comes after whatever is queued, so the count of messages below is final
    // and nothing runs on into the next test.
    QVERIFY(store.createKey(QStringLiteral("S")));
    QCOMPARE(MessageBoxScript::shown().size(), 1);
}

// Queued and waiting changes of one file reach it in the order they were made in.
void TestRegistryStore::changesReachTheFileInTheOrderMade()
{
    RegistryStore store(Hive::CurrentUser);
    const QString key = QStringLiteral("S");
    // A wrong order would show only now and then, depending on timing, so the sequence is
    // repeated.
    for (int round = 0; round < 20; ++round) {
        QVERIFY(store.writeValuesQueued(key, {{QStringLiteral("a"), QString::number(round)}}));
        // deleteKey follows a queued write to the same key. Had it overtaken that write, the key
        // would be back afterwards.
        QVERIFY(store.deleteKey(key));
        QVERIFY(!store.keyExists(key));
        for (int n = 0; n < 5; ++n)
            QVERIFY(store.writeValuesQueued(key, {{QStringLiteral("a"), QString::number(n)}}));
        // When this returns, the five queued writes before it have to be in the file too: "a" ends
        // at 4, the last one queued, and "b" holds the round.
        QVERIFY(store.writeValue(key, QStringLiteral("b"), QString::number(round)));
        const QByteArray file = readFile(store.filePath());
        QVERIFY2(file.contains("\"a\"=\"4\"") && file.contains("\"b\"=\"" + QByteArray::number(round) + "\""),
                 file.constData());
    }
    QVERIFY(MessageBoxScript::shown().isEmpty());
}

void TestRegistryStore::countsTheChangesItSees_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("seen");
    QTest::newRow("read again, file unchanged") << "read" << false;
    QTest::newRow("change made here") << "write" << true;
    QTest::newRow("change queued here") << "queue" << true;
    QTest::newRow("file rewritten by another program, then read") << "elsewhere" << true;
    // The count goes up when the store reads a foreign change, not when the change is made, so a
    // holder of the count has to read to learn of it.
    QTest::newRow("file rewritten by another program, not read yet") << "unread" << false;
}

// A reader may keep what it read while the count stands; it goes up with every change this
// process makes or reads.
void TestRegistryStore::countsTheChangesItSees()
{
    QFETCH(QString, event);
    QFETCH(bool, seen);
    RegistryStore store(Hive::CurrentUser);
    writeFileStamped(store.filePath(), hiveWith("1"));
    // Takes in the file before the count is noted, so that loading it is not mistaken for a
    // change.
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("1"));
    const quint64 before = store.changesSeen();
    if (event == QLatin1String("read")) {
        QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("1"));
    } else if (event == QLatin1String("write")) {
        QVERIFY(store.writeValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("2")));
    } else if (event == QLatin1String("queue")) {
        QVERIFY(store.writeValuesQueued(QStringLiteral("S"), {{QStringLiteral("a"), QStringLiteral("2")}}));
    } else {
        // Shared by the last two rows, which differ only in whether the store reads afterwards.
        writeFileStamped(store.filePath(), hiveWith("2"));
        if (event == QLatin1String("elsewhere"))
            QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("2"));
    }
    // Asks only whether the count rose, as one change may raise it by more than one.
    QCOMPARE(store.changesSeen() > before, seen);
    // A waiting change comes after the queued one: the next test finds nothing under way.
    QVERIFY(store.createKey(QStringLiteral("S")));
    // Another store of the same hive counts the same.
    QCOMPARE(RegistryStore(Hive::CurrentUser).changesSeen(), store.changesSeen());
}

// Runs on a QCoreApplication, so no display is needed while the event loop is still there for the
// waiting macros. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_registrystore.moc"
