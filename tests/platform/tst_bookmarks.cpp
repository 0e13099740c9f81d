/*
 * Feeds exported bookmark files, whole, cut short and foreign, to the parser and moves the
 * resulting trees into and out of folders of shortcut files. Trees are compared as the one-line
 * text describe() makes, so a failed comparison shows two readable strings. Parsing is checked
 * first by itself, then importing under file names, and last the full circle: parse, import, read
 * the folder, write a bookmark file, parse and import again. Each test that touches the disk works
 * in temporary folders of its own, so no test depends on another having run.
 */
#include "platform/InternetShortcut.h"
#include "platform/bookmarks/BookmarkFile.h"
#include "platform/bookmarks/FavoritesFolder.h"
#include "tests/support/TestPaths.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A tree in one line: folders as "name[...]", favorites as "title=url", dates as "@seconds".
QString describe(const QList<BookmarkItem> &items)
{
    QStringList parts;
    for (const BookmarkItem &item : items) {
        // A folder recurses into its children, so nesting shows as nested brackets and an empty
        // folder as "Empty[]". The call depth equals the depth of the tree.
        QString part = item.folder ? item.title + QLatin1Char('[') + describe(item.children) + QLatin1Char(']')
                                   : item.title + QLatin1Char('=') + item.url;
        // A date of zero stands for none and is not printed, which is why the two "Qt 6 <docs>"
        // entries expected below carry no "@".
        if (item.addDate > 0)
            part += QStringLiteral("@%1").arg(item.addDate);
        parts.append(part);
    }
    return parts.join(QLatin1String(" | "));
}

// Hands over the raw bytes, so finding out the character set stays the parser's work.
QByteArray fixture(const QString &name)
{
    return readFile(inTestData(u"/bookmarks/") + name);
}

BookmarkItem favorite(const QString &title, const QString &url, qint64 date = 0)
{
    return {false, title, url, date, {}};
}

} // namespace

// Bookmark files in and out of the Favorites folder.
class TestBookmarks : public QObject
{
    Q_OBJECT
private slots:
    void readsFilesAsBrowsersWriteThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("tree");
        // Two equal favorites side by side and a folder without entries must both come through:
        // the parser neither merges nor drops anything here.
        QTest::newRow("toolbar folder, descriptions, separators, entities")
            << "exported-with-toolbar.html"
            << "Bookmarks Toolbar[Example & News=https://www.example.org/news?a=1&b=2@1700000100"
               " | 本地 服务=http://localhost:8080/@1700000300]@1700000000"
               " | 工具 / 参考[Empty[] | Qt 6 <docs>=https://doc.qt.io/qt-6/ | Qt 6 <docs>=https://doc.qt.io/qt-6/]@1690000000"
               " | https://www.example.com/=https://www.example.com/@1600000000";
        QTest::newRow("numeric character references")
            << "exported-flat.html"
            << "Bookmarks bar[News: today?=https://news.example.net/@1650000002]@1650000000"
               " | 你好 \"world\"=https://example.net/path?q=%E4%BD%A0@1650000003";
        QTest::newRow("code page 936 without a character set, unquoted and small-letter markup")
            << "legacy-cp936.htm"
            << "链接[中文网站=http://www.example.cn/@1100000001]@1100000000 | 邮箱=http://www.example.cn/mail@1100000003";
    }
    void readsFilesAsBrowsersWriteThem()
    {
        QFETCH(QString, file);
        QFETCH(QString, tree);
        const auto items = bookmarks::ParseBookmarkFile(fixture(file));
        // QVERIFY returns from the test when it fails, so the dereference below is reached only
        // with a value.
        QVERIFY(items.has_value());
        QCOMPARE(describe(*items), tree);
    }

    // No value and an empty list are different answers: a page with links but without the bookmark
    // doctype gives no value, while the doctype followed by no list at all gives a value with
    // nothing in it.
    void damagedOrForeignFiles()
    {
        QVERIFY(!bookmarks::ParseBookmarkFile("<html><body><a href=\"http://a/\">a</a></body></html>").has_value());
        QVERIFY(!bookmarks::ParseBookmarkFile(QByteArray()).has_value());
        const auto empty = bookmarks::ParseBookmarkFile("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<H1>x</H1>\n");
        QVERIFY(empty.has_value() && empty->isEmpty());

        // Cut inside the second folder's list: what came before the cut is all there.
        const QByteArray whole = fixture(QStringLiteral("exported-with-toolbar.html"));
        // The three bytes kept past this position leave an unfinished "<DD" at the end. The folder
        // being read must still be closed with its own date and the one favorite already complete.
        const qsizetype cut = whole.indexOf("<DD>The reference");
        const auto items = bookmarks::ParseBookmarkFile(whole.left(cut + 3));
        QVERIFY(items.has_value());
        QVERIFY(describe(*items).endsWith(
            QStringLiteral("]@1700000000 | 工具 / 参考[Empty[] | Qt 6 <docs>=https://doc.qt.io/qt-6/]@1690000000")));
        // Cut inside a tag: the tag and what follows are left out, nothing more.
        const auto inTag = bookmarks::ParseBookmarkFile(whole.left(whole.indexOf("本地") - 20));
        // The cut is counted in bytes back from the second favorite's title, which puts it in that
        // favorite's tag. The first favorite stays, and the open folder keeps its name and date.
        QVERIFY(inTag.has_value());
        QCOMPARE(describe(*inTag), QStringLiteral("Bookmarks Toolbar[Example & News=https://www.example.org/news?a=1&b="
                                                  "2@1700000100]@1700000000"));

        // Lists nested far deeper than anyone keeps folders: read without exhausting the stack.
        QByteArray deep = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>";
        // None of the 100000 lists is closed, and the favorite sits in the innermost one. Since
        // describe() recurses too, the tree returned must itself be shallow enough to walk; the
        // check asks only that the favorite is still somewhere in it.
        for (int i = 0; i < 100000; ++i)
            deep += "<DT><H3>f</H3><DL>";
        deep += "<DT><A HREF=\"http://deep/\">deep</A>";
        const auto nested = bookmarks::ParseBookmarkFile(deep);
        QVERIFY(nested.has_value());
        QVERIFY(describe(*nested).contains(QLatin1String("deep=http://deep/")));
    }

    void importKeepsEveryEntryUnderAFileName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        // All nine punctuation characters vanish without a substitute, while in the next row a
        // line break pair or a tab turns into one space.
        QTest::newRow("characters no file name holds") << "a\\b/c:d*e?f\"g<h>i|j" << "abcdefghij.url";
        QTest::newRow("line breaks and tabs") << "two\r\nlines\tand tab" << "two lines and tab.url";
        QTest::newRow("nothing left") << "/:*?" << "未命名.url";
        QTest::newRow("dots only") << ".." << "未命名.url";
        QTest::newRow("leading dot") << ".profile" << "profile.url";
        // U+4E2D takes three bytes in UTF-8, so 81 of them and ".url" make 243 + 4 = 247 bytes,
        // under the 255 that common Linux file systems allow for one name.
        QTest::newRow("too long for the file system") << QString(300, QChar(0x4E2D)) << QString(81, QChar(0x4E2D)) + ".url";
    }
    void importKeepsEveryEntryUnderAFileName()
    {
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        QCOMPARE(bookmarks::ImportIntoFolder({favorite(title, QStringLiteral("http://a/"))}, dir.path()), 1);
        // Hidden files are listed as well, so a name that kept its leading dot would show up here
        // instead of looking like a missing file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
        QCOMPARE(platform::readInternetShortcutUrl(dir.filePath(fileName)), QStringLiteral("http://a/"));
    }

    void equalNamesBothSurviveAndFoldersMerge()
    {
        QTemporaryDir dir;
        const BookmarkItem folder{true, QStringLiteral("News"), {}, 0, {favorite("Daily", "http://daily/")}};
        // "Sa/me" loses its slash and becomes a third "Same", so clashes are judged by the cleaned
        // name. The result counts favorites only: three here and one inside the folder make 4.
        QCOMPARE(bookmarks::ImportIntoFolder({favorite("Same", "http://1/"), favorite("Same", "http://2/"),
                                              favorite("Sa/me", "http://3/"), folder},
                                             dir.path()),
                 4);
        // A second import of the same folder adds to it, under new names where needed.
        QCOMPARE(bookmarks::ImportIntoFolder({folder}, dir.path()), 1);
        // These favorites were given no date, so any the folder reader reports would vary from run
        // to run and is cut out. The folder was imported last but is expected first.
        QCOMPARE(describe(bookmarks::ReadFavoritesFolder(dir.path())).remove(QRegularExpression("@\\d+")),
                 QStringLiteral("News[Daily=http://daily/ | Daily (2)=http://daily/]"
                                " | Same=http://1/ | Same (2)=http://2/ | Same (3)=http://3/"));
    }

    void exportThenImportGivesTheSameTree()
    {
        QTemporaryDir first;
        const auto parsed = bookmarks::ParseBookmarkFile(fixture(QStringLiteral("exported-with-toolbar.html")));
        QVERIFY(parsed.has_value());
        // The favorites count as 1 + 1 + 2 + 1, with both equal "Qt 6 <docs>" entries included and
        // the folders left out.
        QCOMPARE(bookmarks::ImportIntoFolder(*parsed, first.path()), 5);
        // This tree, not the parsed one, is the reference from here on: importing has already
        // cleaned titles such as "工具 / 参考" and numbered the duplicate, and a second pass must
        // change nothing more.
        const QList<BookmarkItem> tree = bookmarks::ReadFavoritesFolder(first.path());
        // The dates added come back from the files.
        QCOMPARE(QFileInfo(first.filePath(QStringLiteral("Bookmarks Toolbar/本地 服务.url"))).lastModified().toSecsSinceEpoch(),
                 1700000300);

        const auto exported = bookmarks::ParseBookmarkFile(bookmarks::WriteBookmarkFile(tree));
        QVERIFY(exported.has_value());
        QCOMPARE(describe(*exported), describe(tree));
        QTemporaryDir second;
        QCOMPARE(bookmarks::ImportIntoFolder(*exported, second.path()), 5);
        // Dates stay in this comparison, so the second import must set the times carried by the
        // exported file, not the time it runs.
        QCOMPARE(describe(bookmarks::ReadFavoritesFolder(second.path())), describe(tree));
    }
};

// Runs the slots with a core application and no display. The include after it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
