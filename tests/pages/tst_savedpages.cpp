/*
 * Checks how the addresses of open pages are saved in pages.dat and offered again at the next
 * start, from the line reader underneath up to the decision whether to restore. The file holds one
 * address per line in code page 936, front page first; ReopenOrder() gives them back to front, so
 * the front page opens last. SavedPages carries the list from the last run: each Reopened() takes
 * one page off it, and SavePages() merges what is left with the pages now open, so a save halfway
 * through a restore loses nothing. DropSavedList() and ClearSavedPages() end that merging. The
 * final test limits file size to make rewrites of pages.dat and recents.dat fail, and expects the
 * old contents to survive.
 */
#include "pages/saved/LineFile.h"
#include "pages/saved/RecentPages.h"
#include "pages/saved/SavedPages.h"
#include "platform/Codepage.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace saved;

namespace {

// Takes a zero-terminated UTF-8 literal, so text with an embedded zero byte cannot be passed
// through here.
QByteArray Gbk(const char *utf8)
{
    return platform::toCp936(QString::fromUtf8(utf8));
}

QString Site(int n)
{
    return QStringLiteral("http://site%1/").arg(n);
}

// `count` lines naming sites first .. first + count - 1, in the file's form.
QByteArray SiteLines(int first, int count)
{
    QByteArray lines;
    for (int n = first; n < first + count; ++n)
        lines += Site(n).toLatin1() + "\r\n";
    return lines;
}

QStringList Sites(int first, int count)
{
    QStringList sites;
    for (int n = first; n < first + count; ++n)
        sites.append(Site(n));
    return sites;
}

// Takes its own copy to reverse, so the caller's list keeps its order. Used for expected reopening
// orders, which run from the last file line to the first.
QStringList Reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

class TestSavedPages : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void splitLines_data();
    void splitLines();
    void splitterLeavesOutOverlongLines_data();
    void splitterLeavesOutOverlongLines();
    void readLinesStopsWhenAsked();

    void savesAddressesInCodePage936();
    void leavesOutBlankPages();
    void frozenWhileShuttingDown();
    void lineBreakInAddressStaysOneLine();
    void clearLeavesZeroBytesAndDropsTheSavedList();

    void readingLeavesTheFileAlone();
    void missingAndEmptyFilesReopenNothing_data();
    void missingAndEmptyFilesReopenNothing();
    void savedListOfUnusualFiles_data();
    void savedListOfUnusualFiles();
    void savesDuringTheRestoreKeepThePagesStillToReopen_data();
    void savesDuringTheRestoreKeepThePagesStillToReopen();
    void pagesNotReopenedWaitBehindTheOpenPages();
    void declinedRestoreSavesOnlyTheOpenPages();

    void restoreDecision_data();
    void restoreDecision();

    void rewriteThatCannotCompleteKeepsOldFile_data();
    void rewriteThatCannotCompleteKeepsOldFile();

private:
    // Replaced in init(); the directory of the previous run is removed when its object is
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Called before each test and each data row. Tests of a saved list write pages.dat themselves
// before they construct SavedPages.
void TestSavedPages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("pages.dat"));
}

void TestSavedPages::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    // No bytes give no lines, not one empty line.
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QList<QByteArray>{"a", "b"};
    QTest::newRow("no end on last line") << QByteArray("a\r\nb") << QList<QByteArray>{"a", "b"};
    QTest::newRow("empty lines count") << QByteArray("\r\n\r\na\r\n") << QList<QByteArray>{"", "", "a"};
    // Only CR followed by LF is a single end. In the other order LF ends "a" and CR ends an empty
    // line.
    QTest::newRow("LF then CR is two ends") << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
    QTest::newRow("blanks kept") << QByteArray(" a \t\r\n") << QList<QByteArray>{" a \t"};
    // The explicit lengths are needed: built from the literal alone, a QByteArray would stop at
    // the zero byte.
    QTest::newRow("zero bytes kept") << QByteArray("a\0b\r\n", 5) << QList<QByteArray>{QByteArray("a\0b", 3)};
}

void TestSavedPages::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(SplitLines(bytes), lines);

    // The same lines when the bytes arrive one at a time, a CR LF split between two pieces.
    LineSplitter splitter;
    QList<QByteArray> pieced;
    // After a CR the splitter must remember, across calls, that a following LF belongs to it, or
    // each CR LF would add an empty line. Appending after every byte also shows that takeLines()
    // hands a line over just once.
    for (char byte : bytes) {
        splitter.feed(QByteArrayView(&byte, 1));
        pieced += splitter.takeLines();
    }
    // A last line without an end comes out only now: for "a\r\nb", "b" is still held back until
    // finish().
    splitter.finish();
    pieced += splitter.takeLines();
    QCOMPARE(pieced, lines);

    // And when read from a file bigger than one read, a CR LF at the end of the first.
    const QByteArray padding = QByteArray(64 * 1024 - 1, 'p');
    writeFile(m_path, padding + "\r\n" + bytes);
    QList<QByteArray> read;
    QVERIFY(ReadLines(m_path, LineSplitter::NoLimit, [&read](const QByteArray &line) {
        read.append(line);
        // Returning true asks for the next line.
        return true;
    }));
    QCOMPARE(read, QList<QByteArray>{padding} + lines);
}

void TestSavedPages::splitterLeavesOutOverlongLines_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QList<QByteArray>>("lines");
    // The limit is 4 bytes and does not count the line end: "1234" fits, "12345" is left out whole
    // rather than cut, and the unended "ab" is kept.
    QTest::newRow("at the limit kept") << QList<QByteArray>{"1234\r\n12345\r\nab"}
                                       << QList<QByteArray>{"1234", "ab"};
    // The pieces add up to "1234567". Once over the limit, the rest up to the line end must be
    // skipped too, or "67" would show up as a line of its own.
    QTest::newRow("grows past the limit over pieces") << QList<QByteArray>{"12", "34", "5", "67\nok\n"}
                                                      << QList<QByteArray>{"ok"};
    // The first CR LF is split between pieces, and "123456" is over the limit when finish() comes,
    // so it must not be given out there.
    QTest::newRow("overlong last line without end") << QList<QByteArray>{"a\r", "\n123", "456"}
                                                    << QList<QByteArray>{"a"};
    // The overlong line vanishes without leaving an empty one in its place, so two empty lines
    // remain, not three.
    QTest::newRow("empty lines still count") << QList<QByteArray>{"\r\n123456789\r\n\r\n"}
                                             << QList<QByteArray>{"", ""};
}

void TestSavedPages::splitterLeavesOutOverlongLines()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<QByteArray>, lines);
    LineSplitter splitter(4);
    for (const QByteArray &piece : pieces)
        splitter.feed(piece);
    splitter.finish();
    // Lines from several feed() calls pile up until they are taken, so one call at the end gets
    // them all.
    QCOMPARE(splitter.takeLines(), lines);
}

void TestSavedPages::readLinesStopsWhenAsked()
{
    writeFile(m_path, SiteLines(0, 100000));
    QList<QByteArray> read;
    QVERIFY(ReadLines(m_path, 100, [&read](const QByteArray &line) {
        read.append(line);
        // The third line makes the size 3, the callback returns false and reading ends there.
        // Stopping early is still success; false from ReadLines means here that the file is
        // missing.
        return read.size() < 3;
    }));
    QCOMPARE(read, (QList<QByteArray>{"http://site0/", "http://site1/", "http://site2/"}));
    QVERIFY(!ReadLines(m_dir->filePath(QStringLiteral("missing.dat")), 100, [](const QByteArray &) {
        return true;
    }));
}

void TestSavedPages::savesAddressesInCodePage936()
{
    const SavedPages pages(m_dir->path());
    QCOMPARE(pages.FilePath(), m_path);
    // Front page first, and the lines are written in this same order.
    const QStringList front = {QStringLiteral("http://例子.中国/新闻?q=北京"),
                               QStringLiteral("https://example.com/"),
                               QStringLiteral("file:///home/用户/页.html")};
    QVERIFY(pages.SavePages(front, false));
    QCOMPARE(readFile(m_path, NoFile), Gbk("http://例子.中国/新闻?q=北京\r\nhttps://example.com/\r\n"
                                    "file:///home/用户/页.html\r\n"));
    // Saving again replaces the file.
    QVERIFY(pages.SavePages({QStringLiteral("http://a/")}, false));
    // The addresses of the first save do not return: saves add pages from the list of the last
    // run, not from an earlier save of this one.
    QCOMPARE(readFile(m_path, NoFile), QByteArray("http://a/\r\n"));
}

void TestSavedPages::leavesOutBlankPages()
{
    const SavedPages pages(m_dir->path());
    QVERIFY(pages.SavePages({QString(), QStringLiteral("about:blank"), QStringLiteral("http://a/"),
                             QStringLiteral("about:blank")},
                            false));
    QCOMPARE(readFile(m_path, NoFile), QByteArray("http://a/\r\n"));
    // With nothing but blank pages open the save still goes through, and it leaves an empty file
    // rather than the previous one.
    QVERIFY(pages.SavePages({QStringLiteral("about:blank")}, false));
    QCOMPARE(readFile(m_path, NoFile), QByteArray());

    // No line longer than a start would read back; a Chinese character counts two bytes.
    const QString longest = QStringLiteral("http://a/") + QString(MaxAddressBytes - 9, u'x');
    // About half as many characters, yet one or two bytes over the limit: the two-byte characters
    // fill up to MaxAddressBytes or one below it, and "xx" adds two. A limit counted in characters
    // would let it through.
    const QString tooLong = QStringLiteral("http://b/") + QString((MaxAddressBytes - 9) / 2, u'长') + QStringLiteral("xx");
    QVERIFY(pages.SavePages({tooLong, longest}, false));
    QCOMPARE(readFile(m_path, NoFile), longest.toLatin1() + "\r\n");
}

void TestSavedPages::frozenWhileShuttingDown()
{
    const SavedPages pages(m_dir->path());
    QVERIFY(pages.SavePages({QStringLiteral("http://kept/")}, false));
    // A save during shutdown reports success but touches nothing: it neither replaces the file
    // nor, as checked below, creates a missing one. Pages closing one by one thus cannot wear down
    // the saved list.
    QVERIFY(pages.SavePages({QStringLiteral("http://other/")}, true));
    QCOMPARE(readFile(m_path, NoFile), QByteArray("http://kept/\r\n"));
    QDir(m_dir->path()).remove(QStringLiteral("pages.dat"));
    QVERIFY(pages.SavePages({QStringLiteral("http://other/")}, true));
    QVERIFY(!QFile::exists(m_path));
}

void TestSavedPages::lineBreakInAddressStaysOneLine()
{
    const SavedPages pages(m_dir->path());
    QVERIFY(pages.SavePages({QStringLiteral("http://a/\r\nhttp://b/\n"), QStringLiteral("http://c/")},
                            false));
    // Each CR and each LF becomes one space: two after the first address, one after the second.
    // Otherwise one page would come back as two.
    QCOMPARE(readFile(m_path, NoFile), QByteArray("http://a/  http://b/ \r\nhttp://c/\r\n"));
}

void TestSavedPages::clearLeavesZeroBytesAndDropsTheSavedList()
{
    writeFile(m_path, "http://a/\r\n");
    SavedPages pages(m_dir->path());
    QVERIFY(pages.ClearSavedPages());
    QVERIFY(QFile::exists(m_path));
    QCOMPARE(QFileInfo(m_path).size(), 0);
    QVERIFY(pages.ReopenOrder().isEmpty());
    QVERIFY(pages.SavePages({QStringLiteral("http://b/")}, false));
    QCOMPARE(readFile(m_path, NoFile), QByteArray("http://b/\r\n"));
}

void TestSavedPages::readingLeavesTheFileAlone()
{
    // The saved pages stay in the file while the start asks and reopens them: a crash then
    // finds them again.
    const QByteArray bytes = Gbk("http://前/\r\nhttp://中/\nhttp://后/");
    writeFile(m_path, bytes);
    const QDateTime written = QFileInfo(m_path).lastModified();
    const SavedPages pages(m_dir->path());
    QCOMPARE(pages.ReopenOrder(), (QStringList{QStringLiteral("http://后/"), QStringLiteral("http://中/"),
                                               QStringLiteral("http://前/")}));
    QCOMPARE(readFile(m_path, NoFile), bytes);
    QCOMPARE(QFileInfo(m_path).lastModified(), written);
}

void TestSavedPages::missingAndEmptyFilesReopenNothing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("zero bytes") << true << QByteArray();
    // These four bytes are three empty lines: CR LF, LF and CR.
    QTest::newRow("only empty lines") << true << QByteArray("\r\n\n\r");
}

void TestSavedPages::missingAndEmptyFilesReopenNothing()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    if (exists)
        writeFile(m_path, bytes);
    const SavedPages pages(m_dir->path());
    QVERIFY(pages.ReopenOrder().isEmpty());
    // Looking for saved pages must not create the file.
    QCOMPARE(QFile::exists(m_path), exists);
    QCOMPARE(readFile(m_path, NoFile), exists ? bytes : NoFile);
}

void TestSavedPages::savedListOfUnusualFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("reopenOrder");
    QTest::addColumn<QByteArray>("kept"); // what a save with no page open writes

    QByteArray binary;
    // CR and LF are replaced by 'x', so all 256 bytes, a zero first among them, form one line.
    for (int i = 0; i < 256; ++i)
        binary.append(char(i == '\r' || i == '\n' ? 'x' : i));
    QTest::newRow("binary bytes go back as they came")
        << binary + "\r\nhttp://a/" << QStringList{QStringLiteral("http://a/"), platform::fromCp936(binary)}
        << binary + "\r\nhttp://a/\r\n";
    // The text to open is decoded, but the bytes to save are the original ones, because decoded
    // text need not encode back to the same bytes. The save only adds the missing CR LF at the
    // end.
    QTest::newRow("invalid code page 936 goes back as it came")
        << QByteArray("http://\x81\x20\xff\x80/\r\n\x81")
        << QStringList{platform::fromCp936("\x81"), platform::fromCp936("http://\x81\x20\xff\x80/")}
        << QByteArray("http://\x81\x20\xff\x80/\r\n\x81\r\n");
    QTest::newRow("empty lines are no pages") << QByteArray("\r\nhttp://a/\r\n\r\n\nhttp://b/\r\n")
                                              << QStringList{QStringLiteral("http://b/"), QStringLiteral("http://a/")}
                                              << QByteArray("http://a/\r\nhttp://b/\r\n");
    const QByteArray longest = "http://a/" + QByteArray(MaxAddressBytes - 9, 'a');
    QTest::newRow("overlong lines are no pages")
        << longest + "\r\n" + QByteArray(1 << 20, 'b') + "\r\nhttp://c/" + QByteArray(MaxAddressBytes - 8, 'c')
               + "\r\nhttp://d/"
        << QStringList{QStringLiteral("http://d/"), QString::fromLatin1(longest)} << longest + "\r\nhttp://d/\r\n";
    // Only the first MaxReopenedPages lines are offered, in reverse, so site 49 comes first and
    // site 0 last. Sites 50 to 59 are not offered but must still be written back.
    QTest::newRow("60 lines: the first 50 reopen, the rest wait")
        << SiteLines(0, 60) << Reversed(Sites(0, MaxReopenedPages)) << SiteLines(0, 60);
    QTest::newRow("1 000 lines: all kept")
        << SiteLines(0, MaxSavedLines) << Reversed(Sites(0, MaxReopenedPages)) << SiteLines(0, MaxSavedLines);
    QTest::newRow("1 001 lines: 1 000 kept")
        << SiteLines(0, MaxSavedLines + 1) << Reversed(Sites(0, MaxReopenedPages)) << SiteLines(0, MaxSavedLines);
    QTest::newRow("100 000 lines: 1 000 kept")
        << SiteLines(0, 100000) << Reversed(Sites(0, MaxReopenedPages)) << SiteLines(0, MaxSavedLines);
}

void TestSavedPages::savedListOfUnusualFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, reopenOrder);
    QFETCH(QByteArray, kept);
    writeFile(m_path, bytes);
    const SavedPages pages(m_dir->path());
    QCOMPARE(pages.ReopenOrder(), reopenOrder);
    QCOMPARE(readFile(m_path, NoFile), bytes);
    // Reopened() was never called, so the whole saved list still counts as waiting and is written
    // back although no page is open.
    QVERIFY(pages.SavePages({}, false));
    QCOMPARE(readFile(m_path, NoFile), kept);
    // A file cut to the limit is first copied whole beside it.
    if (bytes.count('\n') > MaxSavedLines) {
        QVERIFY(pages.KeptCopy().startsWith(m_path + QLatin1String(".kept-")));
        QCOMPARE(readFile(pages.KeptCopy(), NoFile), bytes);
    } else {
        QVERIFY(pages.KeptCopy().isEmpty());
    }
}

void TestSavedPages::savesDuringTheRestoreKeepThePagesStillToReopen_data()
{
    // Saved: a, b, c (a in front). A page handed over by a second start is open, behind the
    // pages still to come; the reopened pages hold their addresses as soon as they open.
    QTest::addColumn<int>("reopened");
    QTest::addColumn<QStringList>("openFrontFirst");
    const QString handed = QStringLiteral("http://handed/");
    QTest::newRow("question open") << 0 << QStringList{handed};
    QTest::newRow("c open") << 1 << QStringList{QStringLiteral("http://c/"), handed};
    // The empty address is the page for b, opened but without an address yet. Reopened() has been
    // called only for c, so b still comes from the saved list and appears once in the file.
    QTest::newRow("c open, b opening") << 1 << QStringList{QString(), QStringLiteral("http://c/"), handed};
    QTest::newRow("b and c open") << 2 << QStringList{QStringLiteral("http://b/"), QStringLiteral("http://c/"), handed};
    QTest::newRow("all open") << 3
                              << QStringList{QStringLiteral("http://a/"), QStringLiteral("http://b/"),
                                             QStringLiteral("http://c/"), handed};
}

void TestSavedPages::savesDuringTheRestoreKeepThePagesStillToReopen()
{
    QFETCH(int, reopened);
    QFETCH(QStringList, openFrontFirst);
    writeFile(m_path, "http://a/\r\nhttp://b/\r\nhttp://c/\r\n");
    SavedPages pages(m_dir->path());
    const QStringList order = pages.ReopenOrder();
    QCOMPARE(order, (QStringList{QStringLiteral("http://c/"), QStringLiteral("http://b/"), QStringLiteral("http://a/")}));
    for (int i = 0; i < reopened; ++i)
        pages.Reopened();
    QCOMPARE(pages.ReopenOrder(), order.mid(reopened));
    QVERIFY(pages.SavePages(openFrontFirst, false));
    // The same result for every row: pages still to reopen go in front, the open ones follow. With
    // c open, a and b come from the list, then c and the handed page from the open pages.
    QCOMPARE(readFile(m_path, NoFile), QByteArray("http://a/\r\nhttp://b/\r\nhttp://c/\r\nhttp://handed/\r\n"));
}

void TestSavedPages::pagesNotReopenedWaitBehindTheOpenPages()
{
    writeFile(m_path, SiteLines(0, 70));
    SavedPages pages(m_dir->path());
    const QStringList order = pages.ReopenOrder();
    QCOMPARE(order.size(), MaxReopenedPages);
    // The loop counts over the copy taken above, which does not shrink as Reopened() empties the
    // saved list.
    for (int i = 0; i < order.size(); ++i)
        pages.Reopened();
    QVERIFY(pages.ReopenOrder().isEmpty());

    // The user closes the front page and opens another one: the 20 pages a start did not
    // reopen stay behind the open pages, in their order, save after save.
    const QStringList open = QStringList{QStringLiteral("http://new/")} + Sites(1, MaxReopenedPages - 1);
    QVERIFY(pages.SavePages(open, false));
    // Saving twice shows that the waiting pages are added from memory each time and do not pile up
    // in the file.
    QVERIFY(pages.SavePages(open, false));
    QCOMPARE(readFile(m_path, NoFile), "http://new/\r\n" + SiteLines(1, 69));

    // While every page counts as closing, only they are left.
    QVERIFY(pages.SavePages({}, false));
    QCOMPARE(readFile(m_path, NoFile), SiteLines(MaxReopenedPages, 20));
}

void TestSavedPages::declinedRestoreSavesOnlyTheOpenPages()
{
    writeFile(m_path, SiteLines(0, 60));
    SavedPages pages(m_dir->path());
    // Gives up the whole list, including sites 50 to 59, which would otherwise wait behind the
    // open pages.
    pages.DropSavedList();
    QVERIFY(pages.ReopenOrder().isEmpty());
    QVERIFY(pages.SavePages({QStringLiteral("http://handed/")}, false));
    QCOMPARE(readFile(m_path, NoFile), QByteArray("http://handed/\r\n"));
}

// The start asks only if a page is saved and the value is exactly "否". Any other value tried here,
// even an empty one or one with a trailing blank, counts as a proper end and restores without
// asking.
void TestSavedPages::restoreDecision_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("properlyClosed");
    QTest::addColumn<RestoreAction>("action");
    const QStringList one{QStringLiteral("http://a/")};
    QTest::newRow("nothing saved, proper end") << QStringList() << "yes" << RestoreAction::Nothing;
    QTest::newRow("nothing saved, crash") << QStringList() << "否" << RestoreAction::Nothing;
    QTest::newRow("proper end") << one << "yes" << RestoreAction::RestoreSilently;
    QTest::newRow("crash asks") << one << "否" << RestoreAction::Ask;
    QTest::newRow("empty value is a proper end") << one << "" << RestoreAction::RestoreSilently;
    QTest::newRow("misspelt value is a proper end") << one << "no" << RestoreAction::RestoreSilently;
    QTest::newRow("否 with a blank is a proper end") << one << "否 " << RestoreAction::RestoreSilently;
}

void TestSavedPages::restoreDecision()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, properlyClosed);
    QFETCH(RestoreAction, action);
    QCOMPARE(DecideRestore(lines, properlyClosed), action);
}

void TestSavedPages::rewriteThatCannotCompleteKeepsOldFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("pages.dat") << "pages.dat";
    QTest::newRow("recents.dat") << "recents.dat";
}

void TestSavedPages::rewriteThatCannotCompleteKeepsOldFile()
{
    QFETCH(QString, file);
    const QString path = m_dir->filePath(file);
    const QByteArray old = Gbk("旧的\r\nhttp://old/\r\n");
    writeFile(path, old);
    // At 8011 bytes the address exceeds the 4096-byte file limit below, so the write cannot
    // complete. It must also stay within MaxAddressBytes, or SavePages() would leave the page out
    // and succeed.
    const QString longAddress = QStringLiteral("http://new/") + QString(8000, u'n');

    WriteResult result;
    {
        FileSizeLimit limit(4096);
        // Without a limit in force the rewrite would succeed and the test would prove nothing.
        QVERIFY(limit.active());
        if (file == QLatin1String("pages.dat")) {
            result = SavedPages(m_dir->path()).SavePages({longAddress}, false);
        } else {
            RecentPages recent(m_dir->path());
            QVERIFY(recent.AddRecentPage(QStringLiteral("新"), longAddress, true, false));
            result = recent.WriteRecentsFile();
        }
    }
    QVERIFY(!result.ok);
    QCOMPARE(result.path, path);
    QCOMPARE(readFile(path, NoFile), old);
    // Hidden files are listed too, so a partly written temporary file left beside the old one
    // would be noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
}

// File work and plain decisions need only a QCoreApplication, so this runs without a display.
QTEST_GUILESS_MAIN(TestSavedPages)
#include "tst_savedpages.moc"
