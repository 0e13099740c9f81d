#include "app/startup/CommandLineTail.h"
#include "app/startup/CommandTarget.h"
#include "app/startup/PageOpener.h"
#include "platform/Codepage.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Records the page operations in order; pages are distinct dummy pointers, never dereferenced.
class RecordingOpener : public PageOpener
{
public:
    TfrmPage *OpenPage(bool asNewWindowTarget, bool honourCtrl) override
    {
        calls << QStringLiteral("open(%1,%2)").arg(asNewWindowTarget).arg(honourCtrl);
        if (onOpen)
            onOpen();
        return reinterpret_cast<TfrmPage *>(quintptr(0x1000 + 0x10 * calls.size()));
    }
    void NavigatePage(TfrmPage *page, const QString &address) override
    {
        calls << QStringLiteral("navigate(%1,%2)").arg(quintptr(page), 0, 16).arg(address);
    }

    QStringList calls;
    std::function<void()> onOpen;
};

// Shortcut files: one with an address beyond ASCII, one named in upper case, one without an
// address, and two as Windows writes addresses code page 936 cannot hold: in UTF-16 with a
// byte-order mark, and in a Unicode section (UTF-7) beside the ANSI one that has "?" for them.
void writeShortcuts(const QTemporaryDir &dir)
{
    writeFile(dir.filePath("site.url"),
              platform::toCp936(QStringLiteral("[InternetShortcut]\r\nURL=http://example.com/页面?a=1\r\n")));
    writeFile(dir.filePath("SITE2.URL"), "[InternetShortcut]\r\nURL=http://example.org/\r\n");
    writeFile(dir.filePath("empty.url"), "[InternetShortcut]\r\nIconIndex=0\r\n");
    QStringEncoder utf16(QStringConverter::Utf16LE);
    writeFile(dir.filePath("unicode.url"),
              "\xFF\xFE" + utf16.encode(QStringLiteral("[InternetShortcut]\r\nURL=http://example.kr/한국어\r\n")));
    writeFile(dir.filePath("wide.url"), "[InternetShortcut]\r\nURL=http://example.kr/???\r\n"
                                        "[InternetShortcut.W]\r\nURL=http://example.kr/+1VytbcW0-\r\n");
}

} // namespace

class TestCommandTarget : public QObject
{
    Q_OBJECT

private slots:
    void commandLineTail_data();
    void commandLineTail();
    void internetShortcutTarget_data();
    void internetShortcutTarget();
    void openCommandTarget_data();
    void openCommandTarget();
    void shortcutIsReadAfterThePageExists();
    void earlyTargetAddress_data();
    void earlyTargetAddress();
    void handOffText_data();
    void handOffText();
};

void TestCommandTarget::commandLineTail_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<QString>("tail");

    const QString program = QStringLiteral("/opt/My Apps/Pomelo");
    QTest::newRow("full path with blanks, target with blanks")
        << QStringList{program, "/home/u/My Pages/a b.htm"} << program << "/home/u/My Pages/a b.htm";
    QTest::newRow("no argument") << QStringList{program} << program << "";
    QTest::newRow("one empty argument") << QStringList{program, ""} << program << "";
    QTest::newRow("quotes kept") << QStringList{program, "\"/home/u/a b.htm\""} << program
                                 << "\"/home/u/a b.htm\"";
    QTest::newRow("split target joined with single blanks")
        << QStringList{program, "/home/u/My", "Pages/a.htm"} << program << "/home/u/My Pages/a.htm";
    QTest::newRow("leading blank of the target kept")
        << QStringList{program, " x.htm"} << program << " x.htm";
    QTest::newRow("relative program path")
        << QStringList{"./Pomelo", "http://example.com/a b"} << program << "http://example.com/a b";
    QTest::newRow("found through PATH")
        << QStringList{"Pomelo", "中文 页面.htm"} << program << "中文 页面.htm";
    QTest::newRow("target holds the program path, started by short name")
        << QStringList{"Pomelo", "/opt/My Apps/Pomelo.html"} << program << "/opt/My Apps/Pomelo.html";
    QTest::newRow("program name longer than the path")
        << QStringList{"/opt/My Apps/Pomelo-wrapper", "x.htm"} << program << "x.htm";
}

void TestCommandTarget::commandLineTail()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, programPath);
    QFETCH(QString, tail);
    QCOMPARE(CommandLineTail(arguments, programPath), tail);
}

void TestCommandTarget::internetShortcutTarget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isShortcut");

    QTest::newRow("plain") << "/home/u/Favorites/a.url" << true;
    QTest::newRow("upper case") << "/home/u/A.URL" << true;
    QTest::newRow("trailing blank") << "/home/u/a.url " << true;
    QTest::newRow("web address ending in .url") << "http://example.com/x.url" << true;
    QTest::newRow("web page") << "http://example.com/x.htm" << false;
    QTest::newRow("dotted folder, slash") << "/home/u/links.url/page" << false;
    QTest::newRow("dotted folder, backslash") << "C:\\links.url\\page" << false;
    QTest::newRow("colon after the dot") << "x.url:80" << false;
    QTest::newRow("longer extension") << "a.urls" << false;
    QTest::newRow("no dot") << "about:blank" << false;
    QTest::newRow("only the extension") << ".url" << true;
}

void TestCommandTarget::internetShortcutTarget()
{
    QFETCH(QString, text);
    QFETCH(bool, isShortcut);
    QCOMPARE(IsInternetShortcutTarget(text), isShortcut);
}

void TestCommandTarget::openCommandTarget_data()
{
    QTest::addColumn<QString>("text"); // "%dir%" stands for the fixture folder
    QTest::addColumn<QStringList>("calls");

    const QStringList opened{"open(0,1)"};
    QTest::newRow("empty text opens nothing") << "" << QStringList{};
    QTest::newRow("address as it stands") << "example.com/a b" << (opened + QStringList{"navigate(1010,example.com/a b)"});
    QTest::newRow("quoted path kept") << "\"%dir%/a b.htm\"" << (opened + QStringList{"navigate(1010,\"%dir%/a b.htm\")"});
    QTest::newRow("shortcut file") << "%dir%/site.url" << (opened + QStringList{"navigate(1010,http://example.com/页面?a=1)"});
    QTest::newRow("shortcut, upper case, trailing blank") << "%dir%/SITE2.URL " << (opened + QStringList{"navigate(1010,http://example.org/)"});
    QTest::newRow("shortcut in UTF-16") << "%dir%/unicode.url" << (opened + QStringList{"navigate(1010,http://example.kr/한국어)"});
    QTest::newRow("shortcut with a Unicode section") << "%dir%/wide.url" << (opened + QStringList{"navigate(1010,http://example.kr/한국어)"});
    QTest::newRow("missing shortcut stays blank") << "%dir%/missing.url" << (opened + QStringList{"navigate(1010,)"});
    QTest::newRow("web address ending in .url stays blank") << "http://example.com/x.url" << (opened + QStringList{"navigate(1010,)"});
    QTest::newRow("shortcut without address stays blank") << "%dir%/empty.url" << (opened + QStringList{"navigate(1010,)"});
}

void TestCommandTarget::openCommandTarget()
{
    QFETCH(QString, text);
    QFETCH(QStringList, calls);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeShortcuts(dir);

    RecordingOpener pages;
    OpenCommandTarget(text.replace("%dir%", dir.path()), pages);
    QCOMPARE(pages.calls, calls.replaceInStrings("%dir%", dir.path()));
}

void TestCommandTarget::shortcutIsReadAfterThePageExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("late.url");
    writeFile(path, "[InternetShortcut]\r\nURL=http://before/\r\n");

    RecordingOpener pages;
    pages.onOpen = [&] { writeFile(path, "[InternetShortcut]\r\nURL=http://after/\r\n"); };
    OpenCommandTarget(path, pages);
    QCOMPARE(pages.calls, (QStringList{"open(0,1)", "navigate(1010,http://after/)"}));
}

// The first copy reads a shortcut file from its own working folder: a second copy names one it
// found in its own by the full path, and hands every other tail over unchanged.
void TestCommandTarget::handOffText_data()
{
    QTest::addColumn<QString>("tail"); // "%dir%" stands for the second copy's working folder
    QTest::addColumn<QString>("text");

    QTest::newRow("shortcut file") << "site.url" << "%dir%/site.url";
    QTest::newRow("in a sub-folder") << "sub/a.url" << "%dir%/sub/a.url";
    QTest::newRow("from the folder above") << "../" + QStringLiteral("%base%/site.url") << "%dir%/../%base%/site.url";
    QTest::newRow("upper case, trailing blank") << "SITE2.URL " << "%dir%/SITE2.URL ";
    QTest::newRow("full path") << "%dir%/site.url" << "%dir%/site.url";
    QTest::newRow("missing shortcut file") << "missing.url" << "missing.url";
    QTest::newRow("web address ending in .url") << "http://example.com/x.url" << "http://example.com/x.url";
    QTest::newRow("address with a shortcut's name") << "example.com/site.url" << "example.com/site.url";
    QTest::newRow("existing page file") << "page.htm" << "page.htm";
    QTest::newRow("quoted shortcut file") << "\"site.url\"" << "\"site.url\"";
    QTest::newRow("empty") << "" << "";
}

void TestCommandTarget::handOffText()
{
    QFETCH(QString, tail);
    QFETCH(QString, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("site.url"), "[InternetShortcut]\r\nURL=http://example.com/\r\n");
    writeFile(dir.filePath("SITE2.URL"), "[InternetShortcut]\r\nURL=http://example.org/\r\n");
    writeFile(dir.filePath("page.htm"), "<p>page</p>");
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    writeFile(dir.filePath("sub/a.url"), "[InternetShortcut]\r\nURL=http://example.net/\r\n");

    const QString base = QFileInfo(dir.path()).fileName();
    const auto fill = [&](QString s) { return s.replace("%dir%", dir.path()).replace("%base%", base); };
    QCOMPARE(HandOffText(fill(tail), dir.path()), fill(text));
}

// The start asks for a target before its window exists only when the page window would load that
// very address; everything else waits for its turn.
void TestCommandTarget::earlyTargetAddress_data()
{
    QTest::addColumn<QString>("text"); // "%dir%" stands for the fixture folder
    QTest::addColumn<QString>("early");

    QTest::newRow("nothing") << "" << "";
    QTest::newRow("web address") << "https://example.com/a" << "https://example.com/a";
    QTest::newRow("host without a scheme") << "example.com/a b" << "example.com/a b";
    QTest::newRow("file path") << "%dir%/a b.htm" << "%dir%/a b.htm";
    QTest::newRow("shortcut file") << "%dir%/site.url" << "http://example.com/页面?a=1";
    QTest::newRow("unreadable shortcut") << "%dir%/missing.url" << "";
    QTest::newRow("shortcut without address") << "%dir%/empty.url" << "";
    QTest::newRow("script address") << "javascript:alert(1)" << "";
    QTest::newRow("mail address") << "mailto:someone@example.com" << "";
    QTest::newRow("engine page") << "about:blank" << "";
}

void TestCommandTarget::earlyTargetAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, early);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeShortcuts(dir);
    QCOMPARE(EarlyTargetAddress(text.replace("%dir%", dir.path())), early.replace("%dir%", dir.path()));
}

QTEST_GUILESS_MAIN(TestCommandTarget)
#include "tst_commandtarget.moc"
