/*
 * Runs the favorites commands of a started main window against real files in the Favorites folder.
 * Each test first arranges how the coming dialog is answered, then triggers the action, and
 * afterwards checks the message shown, the files on disk or the tree in the side band. The order
 * matters, because the dialog is answered while the command is still running. A new Started for
 * each test empties the folder before its window starts.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "tests/support/AnswerDialog.h"
#include "tests/support/TestPaths.h"
#include "MainWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "platform/InternetShortcut.h"
#include "platform/bookmarks/BookmarkFile.h"
#include "platform/bookmarks/FavoritesFolder.h"
#include "sidebar/AddFavoriteDialog.h"

namespace {

// Call this before triggering the command that opens the file dialog. The answer runs after this
// function has returned, so the lambda holds its own copy of path.
void chooseFile(const QString &path)
{
    answerDialog<QFileDialog>([path](QFileDialog *dialog) {
        // As the user types it: the whole path into the name field, then Enter.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A failed check leaves only the lambda: the test is marked as failed and the dialog is
        // not accepted here.
        QVERIFY(name);
        name->setText(path);
        // QFileDialog declares accept as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Lists a folder and everything below it by relative path, a folder's own name before its
// contents. Each level of the recursion puts its folder name in front, so a file in a sub-folder
// comes out as "Bookmarks Toolbar/本地 服务.url". A missing folder gives an empty list.
QStringList favoriteFiles(const QString &folder)
{
    QStringList files;
    const QDir root(folder);
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        files.append(entry.fileName());
        if (entry.isDir()) {
            for (const QString &inner : favoriteFiles(entry.filePath()))
                files.append(entry.fileName() + QLatin1Char('/') + inner);
        }
    }
    return files;
}

// Members are initialised in the order they are declared, so the folder is removed before the
// window starts and makes its Links folder. Moving cleared below window would delete what the
// start has just made.
struct Started
{
    // Every test starts from an empty Favorites folder.
    const bool cleared = QDir(bookmarks::FavoritesFolderPath()).removeRecursively();
    // Declared before the window and therefore destroyed after it.
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window = fixture.startedWindow();
    const QString favorites = bookmarks::FavoritesFolderPath();

    QAction *action(const char *name) const { return window->services().actions.action(QLatin1String(name)); }
    // Sets address and title by hand, so a test has a page with a known title without loading
    // anything.
    TfrmPage *openPage(const QString &url, const QString &title)
    {
        TfrmPage *page = window->services().pages.OpenPage(false, false);
        page->SetPageUrl(url);
        page->setWindowTitle(title);
        return page;
    }
};

} // namespace

// Adding, importing and exporting favorites from the Favorites menu.
class TestFavoriteCommands : public QObject
{
    Q_OBJECT
private slots:
    void addsTheActivePageUnderItsTitle()
    {
        Started s;
        // The enabled state is worked out by updateActions, so it is called before each check:
        // first with no page, then with one.
        s.window->services().actions.updateActions();
        QVERIFY(!s.action("actAddFavorites")->isEnabled());
        s.openPage(QStringLiteral("http://127.0.0.1/a?b=1"), QStringLiteral("例子: 页面?"));
        s.window->services().actions.updateActions();
        QVERIFY(s.action("actAddFavorites")->isEnabled());

        QString proposed;
        // The trigger below returns once the dialog has been answered, so proposed is filled when
        // it is compared.
        answerDialog<sidebar::AddFavoriteDialog>([&proposed](sidebar::AddFavoriteDialog *dialog) {
            proposed = dialog->edtName()->text();
            dialog->accept();
        });
        s.action("actAddFavorites")->trigger();
        // The colon and the question mark, which Windows does not allow in file names, are gone
        // from "例子: 页面?"; the space between the words stays.
        QCOMPARE(proposed, QStringLiteral("例子 页面"));
        QCOMPARE(platform::readInternetShortcutUrl(QDir(s.favorites).filePath(QStringLiteral("例子 页面.url"))),
                 QStringLiteral("http://127.0.0.1/a?b=1"));
        // The favorites band shows it at once.
        const QAbstractItemModel *tree = s.window->findChild<QAbstractItemView *>(QStringLiteral("VTFavorites"))->model();
        // match searches the first column of the top level only, and by default takes an entry
        // that starts with the text.
        QVERIFY(!tree->match(tree->index(0, 0), Qt::DisplayRole, QStringLiteral("例子 页面")).isEmpty());
    }

    void cancellingWritesNothing()
    {
        Started s;
        s.openPage(QStringLiteral("http://127.0.0.1/"), QStringLiteral("Page"));
        answerDialog<sidebar::AddFavoriteDialog>([](sidebar::AddFavoriteDialog *dialog) { dialog->reject(); });
        s.action("actAddFavorites")->trigger();
        // Only the Links folder that every start makes.
        QCOMPARE(favoriteFiles(s.favorites), QStringList{"Links"});
    }

    void importsABookmarkFileAndExportsItBack()
    {
        Started s;
        chooseFile(inTestData(u"/bookmarks/exported-with-toolbar.html"));
        s.action("actImportFavorites")->trigger();
        QCOMPARE(platform::MessageBoxScript::shown().last().text, QStringLiteral("已导入 5 个收藏。"));
        QVERIFY(favoriteFiles(s.favorites).contains(QStringLiteral("Bookmarks Toolbar/本地 服务.url")));

        const QString exported = QDir::temp().filePath(QStringLiteral("exported.htm"));
        chooseFile(exported);
        s.action("actExportFavorites")->trigger();
        QCOMPARE(platform::MessageBoxScript::shown().last().text, QStringLiteral("已导出 5 个收藏。"));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The parsed list holds the top level, with the other favorites inside its folders: of the
        // five exported, one stands at the top and four lie in folders.
        const auto items = bookmarks::ParseBookmarkFile(file.readAll());
        QVERIFY(items.has_value());
        // The two folders, the Links folder and the favorite at the top.
        QCOMPARE(items->size(), 4);
    }

    void aFileThatIsNoBookmarkFileChangesNothing()
    {
        Started s;
        const QString page = QDir::temp().filePath(QStringLiteral("page.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Valid HTML with a link in it, so being a web page with links must not be enough for the
        // import to accept a file.
        file.write("<html><a href=\"http://a/\">a</a></html>");
        // Closed before the import so that the text is on disk when the command reads it.
        file.close();
        chooseFile(page);
        s.action("actImportFavorites")->trigger();
        QCOMPARE(platform::MessageBoxScript::shown().last().text,
                 QStringLiteral("“page.html”不是收藏夹文件，没有导入任何收藏。"));
        QCOMPARE(favoriteFiles(s.favorites), QStringList{"Links"});
    }
};

POMELO_WINDOW_TEST_MAIN(TestFavoriteCommands)

#include "tst_favoritecommands.moc"
