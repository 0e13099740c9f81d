/*
 * Checks a list of recently visited pages and its file, recents.dat, which holds two lines per
 * record, title then address, in code page 936 with the oldest record first. The tests drive
 * RecentPages through its public calls and compare three views of one list: the raw bytes in
 * Lines(), the decoded records in Entries(), newest first, and the bytes on disk. Adding a page
 * changes memory alone; WriteRecentsFile() or Refresh(true) puts the list in the file, and
 * Refresh(false) takes it from there. Qt Test calls init() before each run, so tests share no
 * files. The last test covers the free function that picks which page opens a recent address.
 */
#include "pages/saved/RecentPages.h"
#include "platform/Codepage.h"

#include "tests/support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace saved;

namespace {

// Expected bytes come from platform::toCp936, so a comparison checks agreement with that
// conversion and not with fixed byte values.
QByteArray Gbk(const QString &text)
{
    return platform::toCp936(text);
}

QString Site(int n)
{
    return QStringLiteral("http://site%1/").arg(n);
}

QStringList Addresses(const QList<RecentEntry> &entries)
{
    QStringList addresses;
    for (const RecentEntry &entry : entries)
        addresses.append(entry.address());
    return addresses;
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data is no test itself:
// it fills the table whose rows are fed, one run each, to the slot of the same name without the
// suffix.
class TestRecentPages : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void roundTripInCodePage936();
    void titleLine_data();
    void titleLine();
    void nothingRecorded_data();
    void nothingRecorded();
    void sameAddressMovesToTheEnd();
    void everyDuplicateGoes();
    void keepsTwentyFiveRecords();

    void refreshReadsOrWrites();
    void clear_data();
    void clear();
    void emptyFileLeavesTheList();
    void entriesNewestFirst();

    void foreignBytesGoBackUnchanged();
    void oddLineCountStaysPaired();
    void hugeFileShrinksToTheCap();

    void openTarget_data();
    void openTarget();

private:
    // Assigning a new directory destroys the previous one, and QTemporaryDir then removes it with
    // its contents. The last one goes with the test object.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Runs before each test and again before each data row, so every run starts with an empty
// directory and no recents.dat.
void TestRecentPages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("recents.dat"));
}

void TestRecentPages::roundTripInCodePage936()
{
    RecentPages recent(m_dir->path());
    QCOMPARE(recent.FilePath(), m_path);
    QVERIFY(recent.AddRecentPage(QStringLiteral("新浪首页"), QStringLiteral("http://www.sina.com.cn/"), true, false));
    // The doubled ampersand must reach the file and come back as two characters; neither direction
    // may treat it as menu markup.
    QVERIFY(recent.AddRecentPage(QStringLiteral("汤姆&&杰瑞"), QStringLiteral("http://例子.中国/页"), true, false));
    QVERIFY(recent.WriteRecentsFile());
    QCOMPARE(readFile(m_path, NoFile), Gbk(QStringLiteral("新浪首页\r\nhttp://www.sina.com.cn/\r\n"
                                                   "汤姆&&杰瑞\r\nhttp://例子.中国/页\r\n")));

    // A second object has nothing in memory, so what it lists can only have come from the file.
    RecentPages reread(m_dir->path());
    QVERIFY(reread.Refresh(false));
    const QList<RecentEntry> entries = reread.Entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).title(), QStringLiteral("汤姆&&杰瑞"));
    QCOMPARE(entries.at(0).address(), QStringLiteral("http://例子.中国/页"));
    QCOMPARE(entries.at(1).title(), QStringLiteral("新浪首页"));
}

void TestRecentPages::titleLine_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    QTest::newRow("title") << "百度" << "百度";
    // A record needs a title line to stay paired, so a title that is empty or still about:blank is
    // replaced by the address.
    QTest::newRow("empty title") << "" << "http://a/";
    QTest::newRow("tab still blank") << "about:blank" << "http://a/";
    // CR and LF each become one space, hence two spaces here. A break left in place would split
    // the title into two lines and shift every later title and address by one.
    QTest::newRow("line break in title") << "一\r\n二" << "一  二";
}

void TestRecentPages::titleLine()
{
    QFETCH(QString, title);
    QFETCH(QString, line);
    RecentPages recent(m_dir->path());
    QVERIFY(recent.AddRecentPage(title, QStringLiteral("http://a/"), true, false));
    QCOMPARE(recent.Lines(), (QList<QByteArray>{Gbk(line), "http://a/"}));
}

// Each row alters one condition and leaves the others in a state that would allow recording, so a
// failing row points at a single check.
void TestRecentPages::nothingRecorded_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("featureOn");
    QTest::addColumn<bool>("shuttingDown");
    QTest::newRow("feature off") << "http://b/" << false << false;
    QTest::newRow("shutting down") << "http://b/" << true << true;
    QTest::newRow("empty address") << "" << true << false;
    QTest::newRow("blank page") << "about:blank" << true << false;
}

void TestRecentPages::nothingRecorded()
{
    QFETCH(QString, address);
    QFETCH(bool, featureOn);
    QFETCH(bool, shuttingDown);
    RecentPages recent(m_dir->path());
    QVERIFY(recent.AddRecentPage(QStringLiteral("A"), QStringLiteral("http://a/"), true, false));
    const QList<QByteArray> before = recent.Lines();
    QVERIFY(!recent.AddRecentPage(QStringLiteral("B"), address, featureOn, shuttingDown));
    QCOMPARE(recent.Lines(), before);
    // Not even the successful first add has created the file, since adding never writes.
    QVERIFY(!QFile::exists(m_path));
}

void TestRecentPages::sameAddressMovesToTheEnd()
{
    RecentPages recent(m_dir->path());
    for (int i = 0; i < 3; ++i)
        recent.AddRecentPage(QStringLiteral("页 %1").arg(i), Site(i), true, false);
    QVERIFY(recent.AddRecentPage(QStringLiteral("新标题"), Site(0), true, false));
    // Sites 0, 1, 2 are added, then 0 again: its old record goes and the new one is appended,
    // giving 1, 2, 0 in the lines and 0, 2, 1 in Entries(). The new title wins.
    QCOMPARE(Addresses(recent.Entries()), (QStringList{Site(0), Site(2), Site(1)}));
    QCOMPARE(recent.Entries().first().title(), QStringLiteral("新标题"));
    QCOMPARE(recent.Lines().size(), 6);
}

void TestRecentPages::everyDuplicateGoes()
{
    // A hand-edited file with the same address three times, two of them in a row; matching
    // is by exact bytes, so a differently spelt address stays.
    writeFile(m_path, "a\r\nhttp://x/\r\nb\r\nhttp://x/\r\nc\r\nhttp://x/\r\nd\r\nHTTP://X/\r\n"
                       "e\r\nhttp://y/\r\nf\r\nhttp://x/\r\n");
    RecentPages recent(m_dir->path());
    QVERIFY(recent.Refresh(false));
    QVERIFY(recent.AddRecentPage(QStringLiteral("new"), QStringLiteral("http://x/"), true, false));
    // Records a, b, c and f carry the exact bytes of the added address and go, each with its title
    // line. Adjacent matches matter: a removal loop that steps on after deleting would skip the
    // second of them.
    QCOMPARE(recent.Lines(), (QList<QByteArray>{"d", "HTTP://X/", "e", "http://y/", "new", "http://x/"}));
}

void TestRecentPages::keepsTwentyFiveRecords()
{
    RecentPages recent(m_dir->path());
    // With sites 1 to 26 added to a list of at most 25, only site 1 falls out, leaving 2 to 26.
    // The null title makes both lines of a record the address.
    for (int i = 1; i <= 26; ++i)
        QVERIFY(recent.AddRecentPage(QString(), Site(i), true, false));
    QCOMPARE(recent.Lines().size(), 50);
    QCOMPARE(recent.Entries().first().address(), Site(26));
    QCOMPARE(recent.Entries().last().address(), Site(2));
    QVERIFY(recent.WriteRecentsFile());
    QCOMPARE(readFile(m_path, NoFile).count("\r\n"), 50);
}

void TestRecentPages::refreshReadsOrWrites()
{
    RecentPages recent(m_dir->path());
    recent.AddRecentPage(QStringLiteral("A"), QStringLiteral("http://a/"), true, false);

    // No file: the list stays as it is, and nothing is written.
    QVERIFY(recent.Refresh(false));
    QCOMPARE(recent.Lines(), (QList<QByteArray>{"A", "http://a/"}));
    QVERIFY(!QFile::exists(m_path));

    // The argument picks the direction: true writes the list to the file, false reads the file
    // into the list.
    QVERIFY(recent.Refresh(true));
    QCOMPARE(readFile(m_path, NoFile), QByteArray("A\r\nhttp://a/\r\n"));

    // The options dialog changed the file: a reload takes the file's lines.
    writeFile(m_path, "B\nhttp://b/");
    QVERIFY(recent.Refresh(false));
    QCOMPARE(recent.Lines(), (QList<QByteArray>{"B", "http://b/"}));
    // Reading must not normalise the file: its lone LF and its unended last line are still there.
    QCOMPARE(readFile(m_path, NoFile), QByteArray("B\nhttp://b/"));
}

void TestRecentPages::clear_data()
{
    QTest::addColumn<bool>("featureOn");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::newRow("feature on") << true << QByteArray();
    // With the feature off the list in memory is emptied all the same; only the file is spared.
    QTest::newRow("feature off keeps the file") << false << QByteArray("A\r\nhttp://a/\r\n");
}

void TestRecentPages::clear()
{
    QFETCH(bool, featureOn);
    QFETCH(QByteArray, fileAfter);
    RecentPages recent(m_dir->path());
    recent.AddRecentPage(QStringLiteral("A"), QStringLiteral("http://a/"), true, false);
    QVERIFY(recent.WriteRecentsFile());
    QVERIFY(recent.ClearRecentPages(featureOn));
    QVERIFY(recent.Lines().isEmpty());
    QVERIFY(recent.Entries().isEmpty());
    QCOMPARE(readFile(m_path, NoFile), fileAfter);
}

void TestRecentPages::emptyFileLeavesTheList()
{
    RecentPages recent(m_dir->path());
    recent.AddRecentPage(QStringLiteral("A"), QStringLiteral("http://a/"), true, false);
    QVERIFY(recent.EmptyRecentsFile());
    QVERIFY(QFile::exists(m_path));
    QCOMPARE(readFile(m_path, NoFile), QByteArray());
    QCOMPARE(recent.Lines().size(), 2);
    // The list follows at the next reload.
    QVERIFY(recent.Refresh(false));
    QVERIFY(recent.Lines().isEmpty());
}

void TestRecentPages::entriesNewestFirst()
{
    // Seven lines make three records, and the seventh line, having no partner, makes none. The
    // middle record has an empty address: Entries() keeps it, while AddressesToOpenAll() skips it.
    writeFile(m_path, "old\r\nhttp://old/\r\nno address\r\n\r\nnew\r\nhttp://new/\r\nunpaired\r\n");
    RecentPages recent(m_dir->path());
    QVERIFY(recent.Refresh(false));
    QCOMPARE(Addresses(recent.Entries()),
             (QStringList{QStringLiteral("http://new/"), QString(), QStringLiteral("http://old/")}));
    QCOMPARE(recent.AddressesToOpenAll(),
             (QStringList{QStringLiteral("http://new/"), QStringLiteral("http://old/")}));

    // One line is no record: the menu shows "[空]".
    writeFile(m_path, "lonely\r\n");
    QVERIFY(recent.Refresh(false));
    QVERIFY(recent.Entries().isEmpty());
}

void TestRecentPages::foreignBytesGoBackUnchanged()
{
    QByteArray binaryTitle;
    for (int i = 0; i < 256; ++i) {
        // Leaves 254 byte values, zero among them. CR and LF are skipped because they would end
        // the line.
        if (i != '\r' && i != '\n')
            binaryTitle.append(char(i));
    }
    const QByteArray invalidAddress("http://\x81\x20\xff\x80/");
    const QByteArray bigAddress = "http://big/" + QByteArray(1 << 20, 'b');
    const QByteArray old = binaryTitle + "\r\n" + invalidAddress + "\r\nbig\r\n" + bigAddress + "\r\n";
    writeFile(m_path, old);

    RecentPages recent(m_dir->path());
    QVERIFY(recent.Refresh(false));
    QCOMPARE(recent.Entries().size(), 2);
    QVERIFY(recent.AddRecentPage(QStringLiteral("新"), QStringLiteral("http://new/"), true, false));
    QVERIFY(recent.Refresh(true));
    // Old records must be held as raw bytes: decoding and encoding again would alter the invalid
    // sequences. The address of over a megabyte also shows that reading cuts no long line here.
    QCOMPARE(readFile(m_path, NoFile), old + Gbk(QStringLiteral("新")) + "\r\nhttp://new/\r\n");

    // An address that decodes to the same text but has other bytes is another record.
    const QString lookalike = platform::fromCp936(invalidAddress);
    QVERIFY(recent.AddRecentPage(QStringLiteral("x"), lookalike, true, false));
    // Had the match been made on decoded text, the first record would be gone and the list would
    // start with "big".
    QCOMPARE(recent.Lines().mid(0, 2), (QList<QByteArray>{binaryTitle, invalidAddress}));
}

void TestRecentPages::oddLineCountStaysPaired()
{
    writeFile(m_path, "A\r\nhttp://a/\r\nunpaired");
    RecentPages recent(m_dir->path());
    QVERIFY(recent.Refresh(false));
    QVERIFY(recent.AddRecentPage(QStringLiteral("B"), QStringLiteral("http://b/"), true, false));
    // The leftover third line has to go before the new record is appended. If it stayed,
    // "unpaired" would become the title of address "B", and every later pair would be off by one.
    QCOMPARE(recent.Lines(), (QList<QByteArray>{"A", "http://a/", "B", "http://b/"}));
    QCOMPARE(Addresses(recent.Entries()), (QStringList{QStringLiteral("http://b/"), QStringLiteral("http://a/")}));
}

void TestRecentPages::hugeFileShrinksToTheCap()
{
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += "t" + QByteArray::number(i) + "\r\nhttp://site" + QByteArray::number(i) + "/\r\n";
    writeFile(m_path, many);
    RecentPages recent(m_dir->path());
    QVERIFY(recent.Refresh(false));
    // Reading applies no cap: 5000 records give 10000 lines. The cap takes effect at the next add.
    QCOMPARE(recent.Lines().size(), 10000);
    QCOMPARE(recent.Entries().first().address(), Site(4999));
    // Reading alone rewrites nothing.
    QCOMPARE(readFile(m_path, NoFile), many);

    QVERIFY(recent.AddRecentPage(QStringLiteral("new"), QStringLiteral("http://new/"), true, false));
    QCOMPARE(recent.Lines().size(), 50);
    QCOMPARE(recent.Entries().at(1).address(), Site(4999));
    // The new record takes one of 25 places, so the 24 newest old ones remain: 4999 down to 4976.
    QCOMPARE(recent.Entries().last().address(), Site(4976));
}

// All four combinations are listed. Shift makes a difference only while a page is open; with none
// open there is no active page to reuse.
void TestRecentPages::openTarget_data()
{
    QTest::addColumn<bool>("pageOpen");
    QTest::addColumn<bool>("shiftHeld");
    QTest::addColumn<RecentTarget>("target");
    QTest::newRow("no page") << false << false << RecentTarget::NewPage;
    QTest::newRow("no page, Shift") << false << true << RecentTarget::NewPage;
    QTest::newRow("page open") << true << false << RecentTarget::ActivePage;
    QTest::newRow("page open, Shift") << true << true << RecentTarget::NewPage;
}

void TestRecentPages::openTarget()
{
    QFETCH(bool, pageOpen);
    QFETCH(bool, shiftHeld);
    QFETCH(RecentTarget, target);
    QCOMPARE(DecideRecentTarget(pageOpen, shiftHeld), target);
}

// Runs under a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestRecentPages)
#include "tst_recentpages.moc"
