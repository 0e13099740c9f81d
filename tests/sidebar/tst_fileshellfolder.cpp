/*
 * Checks how a folder of favorites is listed, named and sorted, and which address each kind of
 * file in it resolves to. The folder object is asked about items by the names it enumerated, while
 * ResolveFavoriteUrl takes a full path and works without that object. Each test writes its own
 * small files into a temporary folder, so the tests do not depend on one another. An empty string
 * is the answer for whatever does not stand for an address.
 */
#include "platform/InternetShortcut.h"
#include "sidebar/FileShellFolder.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The Favorites folder as the favorites tree reads it, and the addresses its files stand for.
class TestFileShellFolder : public QObject
{
    Q_OBJECT
private slots:
    // Sorting goes through Compare, so the test does not depend on the order in which Enumerate
    // returns the items.
    void namesAndOrder()
    {
        QTemporaryDir dir;
        QDir folder(dir.path());
        for (const char *name : {"b folder", "Links"})
            QVERIFY(folder.mkdir(QLatin1String(name)));
        // The names cover mixed case in name and extension, numbers of different length, a file
        // that is no shortcut and a hidden one.
        for (const char *name : {"apple.url", "Banana.URL", "item 10.url", "item 9.url", "notes.txt", ".hidden.url"})
            writeFile(folder.filePath(QLatin1String(name)), "[InternetShortcut]\r\nURL=http://a/\r\n");
        // A folder named like a shortcut keeps its whole name.
        QVERIFY(folder.mkdir(QStringLiteral("archive.url")));

        const auto shell = std::make_shared<sidebar::FileShellFolder>(dir.path());
        QStringList items = shell->Enumerate();
        std::sort(items.begin(), items.end(),
                  [&](const QString &a, const QString &b) { return shell->Compare(a, b) < 0; });
        QStringList names;
        for (const QString &item : items)
            names.append(shell->DisplayName(item));
        // Folders come before files, and within each group case is ignored: apple stands before
        // Banana. Numbers are compared character by character, so "item 10" precedes "item 9".
        // Shortcuts lose their extension in either case, while notes.txt keeps its own.
        QCOMPARE(names, (QStringList{"archive.url", "b folder", "Links", ".hidden", "apple", "Banana", "item 10",
                                     "item 9", "notes.txt"}));
        QVERIFY(shell->IsFolder(QStringLiteral("Links")));
        QVERIFY(!shell->IsFolder(QStringLiteral("apple.url")));
        QCOMPARE(shell->ParsingName(QStringLiteral("apple.url")), folder.filePath(QStringLiteral("apple.url")));
        // The tip for a shortcut is its shown name and, on a second line, its address; a folder
        // has the name alone.
        QCOMPARE(shell->InfoTip(QStringLiteral("apple.url")), QStringLiteral("apple\nhttp://a/"));
        QCOMPARE(shell->InfoTip(QStringLiteral("Links")), QStringLiteral("Links"));
    }

    // Each row gives a file name, its raw bytes and the expected address. The name matters as much
    // as the content, since the extension tells the formats apart.
    void resolvesEachKindOfFavorite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("url");
        QTest::newRow("internet shortcut") << "a.url" << QByteArray("[InternetShortcut]\r\nURL=http://a/\r\n")
                                           << "http://a/";
        QTest::newRow("shortcut without an address") << "b.url" << QByteArray("[InternetShortcut]\r\n") << "";
        // The byte-order mark stands directly before the section header and must not keep the
        // header from being recognised; the address is then read as UTF-8.
        QTest::newRow("shortcut in UTF-8 with a byte-order mark")
            << "k.url" << "\xEF\xBB\xBF" + QStringLiteral("[InternetShortcut]\r\nURL=http://한국어.kr/\r\n").toUtf8()
            << QStringLiteral("http://한국어.kr/");
        // The plain section holds only "?" for a character it could not express, so the .W section
        // wins. Its value is UTF-7: "+2D3eAA-" carries the UTF-16 pair D83D DE00, which is 😀.
        QTest::newRow("shortcut with a Unicode section")
            << "w.url" << QByteArray("[InternetShortcut]\nURL=http://?.com/\n[InternetShortcut.W]\nURL=http://+2D3eAA-.com/\n")
            << QStringLiteral("http://😀.com/");
        // The comma has to survive. An INI reader such as QSettings would split the value there
        // into a list.
        QTest::newRow("desktop link")
            << "c.desktop" << QByteArray("[Desktop Entry]\nType=Link\nName=C\nURL=http://c/?x=1,2\n") << "http://c/?x=1,2";
        // Type decides: an entry that is not a Link gives no address, even with a URL line in the
        // right group.
        QTest::newRow("desktop application is no favorite")
            << "d.desktop" << QByteArray("[Desktop Entry]\nType=Application\nExec=rm -rf ~\nURL=http://d/\n") << "";
        // The entry is a Link, but a URL in some other group does not count.
        QTest::newRow("URL outside the entry group")
            << "e.desktop" << QByteArray("[Desktop Entry]\nType=Link\n[Other]\nURL=http://e/\n") << "";
        QTest::newRow("any other file") << "f.txt" << QByteArray("URL=http://f/") << "";
    }
    void resolvesEachKindOfFavorite()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, url);
        QTemporaryDir dir;
        writeFile(dir.filePath(name), content);
        QCOMPARE(sidebar::ResolveFavoriteUrl(dir.filePath(name)), url);
    }

    // Symbolic links are judged by their own name and by what they point to; folders and missing
    // files give nothing.
    void linksAndMissingFiles()
    {
        QTemporaryDir dir;
        QDir folder(dir.path());
        writeFile(folder.filePath(QStringLiteral("target.url")), "[InternetShortcut]\r\nURL=http://t/\r\n");
        writeFile(folder.filePath(QStringLiteral("page.html")), "<p>");
        // A link to a shortcut is a shortcut; a link to anything else stands for its target.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("target.url")), folder.filePath(QStringLiteral("alias.url"))));
        // This link has no extension, so nothing in its name marks it as a shortcut.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("page.html")), folder.filePath(QStringLiteral("page link"))));
        QCOMPARE(sidebar::ResolveFavoriteUrl(folder.filePath(QStringLiteral("alias.url"))), QStringLiteral("http://t/"));
        // The result is the target's plain file path, not a file: address and not the path of the
        // link.
        QCOMPARE(sidebar::ResolveFavoriteUrl(folder.filePath(QStringLiteral("page link"))),
                 folder.filePath(QStringLiteral("page.html")));
        QVERIFY(folder.mkdir(QStringLiteral("sub")));
        // QString compares null and empty as equal, so this check and the next accept either form.
        QCOMPARE(sidebar::ResolveFavoriteUrl(folder.filePath(QStringLiteral("sub"))), QString());
        QCOMPARE(sidebar::ResolveFavoriteUrl(folder.filePath(QStringLiteral("gone.url"))), QString());
    }
};

// Only files and strings are involved, so the tests run without a display.
QTEST_GUILESS_MAIN(TestFileShellFolder)
#include "tst_fileshellfolder.moc"
