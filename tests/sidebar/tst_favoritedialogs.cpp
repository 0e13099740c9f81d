/*
 * Runs the two favorites dialogs and the folder tree against real files in a temporary folder,
 * then checks both what they report and what is left on disk. Message boxes do not wait for a user
 * here: a test queues an answer with answerNext before the call that asks, and reads the question
 * back from shown afterwards. Selections in the dialogs are often polled with the QTRY macros,
 * because a path set by the test may take effect only once events have run. The steps inside a
 * test build on each other, so their order matters.
 */
#include "platform/InternetShortcut.h"
#include "platform/MessageBox.h"
#include "sidebar/AddFavoriteDialog.h"
#include "sidebar/FavoriteFolderTree.h"
#include "sidebar/OrganizeFavoritesDialog.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// An empty result from writeInternetShortcut means success; a value means the write failed.
// QVERIFY returns only from this helper, so after a failed write the calling test is marked failed
// but still runs on.
void writeShortcut(const QString &path, const char *url)
{
    QVERIFY(!platform::writeInternetShortcut(path, QLatin1String(url)).has_value());
}

// Hidden entries are listed too, so comparing the whole list also catches stray files. Folders and
// files are mixed in one order by name, and a folder that does not exist gives an empty list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// The dialogs that add favorites and keep the Favorites folder in order.
class TestFavoriteDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function. The script is shared by all tests, so without
    // the reset a leftover answer or an earlier box would upset the counts taken from shown.
    void init() { platform::MessageBoxScript::reset(); }

    // The dialog starts with the given title as the name and the root as the folder; accepting
    // joins the folder chosen by then with the cleaned name.
    void addGivesThePathInTheChosenFolder()
    {
        QTemporaryDir favorites;
        QVERIFY(QDir(favorites.path()).mkdir(QStringLiteral("Links")));
        sidebar::AddFavoriteDialog dialog(QStringLiteral("例子 页面"), favorites.path());
        QCOMPARE(dialog.edtName()->text(), QStringLiteral("例子 页面"));
        QCOMPARE(dialog.folders()->currentFolder(), QDir(favorites.path()).absolutePath());

        dialog.folders()->setCurrentFolder(favorites.filePath(QStringLiteral("Links")));
        // Wait until the tree has taken the new folder, since accept builds its path from the
        // current one.
        QTRY_COMPARE(dialog.folders()->currentFolder(), favorites.filePath(QStringLiteral("Links")));
        // What the user types is made a file name.
        dialog.edtName()->setText(QStringLiteral("a/b: c?"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The characters "/", ":" and "?" are dropped and the space stays, so "a/b: c?" becomes
        // "ab c", and ".url" is added. Left in, the slash would have pointed into a folder "a".
        QCOMPARE(dialog.chosenPath(), favorites.filePath(QStringLiteral("Links/ab c.url")));
    }

    // The same dialog is accepted twice: refusing the question must leave it usable, so that the
    // user can answer differently or pick another name.
    void aTakenNameIsReplacedOnlyWhenConfirmed()
    {
        QTemporaryDir favorites;
        writeShortcut(favorites.filePath(QStringLiteral("Page.url")), "http://old/");
        sidebar::AddFavoriteDialog dialog(QStringLiteral("Page"), favorites.path());

        // The answer has to be queued before accept, which asks its question during the call.
        platform::MessageBoxScript::answerNext(platform::MessageAnswer::No);
        dialog.accept();
        QCOMPARE(platform::MessageBoxScript::shown().size(), 1);
        QVERIFY(!dialog.chosenPath().has_value());
        // Rejected is also the result a QDialog starts with, so this shows that accept did not
        // finish the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        platform::MessageBoxScript::answerNext(platform::MessageAnswer::Yes);
        dialog.accept();
        QCOMPARE(dialog.chosenPath(), favorites.filePath(QStringLiteral("Page.url")));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // newFolder creates the folder inside the current one, selects it and returns its path. A name
    // already taken there gets a number, starting at 2.
    void newFoldersAreNumbered()
    {
        QTemporaryDir favorites;
        sidebar::FavoriteFolderTree tree(favorites.path());
        const QString first = tree.newFolder();
        QCOMPARE(first, favorites.filePath(QStringLiteral("新建文件夹")));
        // The new folder is chosen: the next one goes inside it.
        QCOMPARE(tree.currentFolder(), first);
        // Without going back to the root, the second folder would land inside the first, where the
        // name is still free and needs no number.
        tree.setCurrentFolder(favorites.path());
        QCOMPARE(tree.newFolder(), favorites.filePath(QStringLiteral("新建文件夹 (2)")));
        QCOMPARE(entries(favorites.path()), (QStringList{"新建文件夹", "新建文件夹 (2)"}));
    }

    // One favorite is followed through renaming, moving and deletion, so each step relies on the
    // name and place the step before left it with.
    void organiseRenamesMovesAndDeletes()
    {
        QTemporaryDir favorites;
        QDir folder(favorites.path());
        QVERIFY(folder.mkpath(QStringLiteral("News/Daily")));
        writeShortcut(folder.filePath(QStringLiteral("Page.url")), "http://page/");
        writeShortcut(folder.filePath(QStringLiteral("News/Page.url")), "http://other/");
        sidebar::OrganizeFavoritesDialog dialog(favorites.path(), QStringLiteral("整理收藏夹"));

        // Renaming shows and takes the name without ".url" and keeps the file a shortcut.
        dialog.setCurrentPath(folder.filePath(QStringLiteral("Page.url")));
        // The index is used for reading and writing through the model below, so it must be valid
        // first.
        QTRY_VERIFY(dialog.items()->currentIndex().isValid());
        QAbstractItemModel *model = dialog.items()->model();
        QCOMPARE(model->data(dialog.items()->currentIndex(), Qt::EditRole).toString(), QStringLiteral("Page"));
        // The edit goes through the model, as the view's own editor would do it. The colon is
        // dropped and the extension put back, which turns "My: page" into "My page.url".
        QVERIFY(model->setData(dialog.items()->currentIndex(), QStringLiteral("My: page"), Qt::EditRole));
        // Reading the address back shows that the file itself was renamed with its content intact.
        QCOMPARE(platform::readInternetShortcutUrl(folder.filePath(QStringLiteral("My page.url"))),
                 QStringLiteral("http://page/"));

        // Moving into a folder where the name is taken keeps both.
        QVERIFY(model->setData(dialog.items()->currentIndex(), QStringLiteral("Page"), Qt::EditRole));
        dialog.setCurrentPath(folder.filePath(QStringLiteral("Page.url")));
        // News already holds a Page.url with another address, so the arriving file becomes "Page
        // (2).url" and nothing is overwritten.
        QVERIFY(dialog.moveCurrentTo(folder.filePath(QStringLiteral("News"))));
        // A space sorts before a full stop, which puts "Page (2).url" ahead of "Page.url".
        QCOMPARE(entries(folder.filePath(QStringLiteral("News"))), (QStringList{"Daily", "Page (2).url", "Page.url"}));

        // A folder does not go into itself.
        dialog.setCurrentPath(folder.filePath(QStringLiteral("News")));
        // Daily lies inside News, so the move is refused with false and both folders stay where
        // they are.
        QVERIFY(!dialog.moveCurrentTo(folder.filePath(QStringLiteral("News/Daily"))));
        QVERIFY(folder.exists(QStringLiteral("News/Daily")));

        // Deleting, once confirmed, keeps the favorite in the wastebasket.
        dialog.setCurrentPath(folder.filePath(QStringLiteral("News/Page (2).url")));
        platform::MessageBoxScript::answerNext(platform::MessageAnswer::Yes);
        QVERIFY(dialog.deleteCurrent());
        QVERIFY(!folder.exists(QStringLiteral("News/Page (2).url")));
        // On a freedesktop.org desktop the user's wastebasket keeps deleted files in Trash/files
        // under the generic data folder. It outlives the temporary folder and may hold other
        // things, hence contains and not an exact list.
        const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
        QVERIFY(entries(trash).contains(QStringLiteral("Page (2).url")));
        // One box for the whole test: the renames and the move went through without asking.
        QCOMPARE(platform::MessageBoxScript::shown().size(), 1);
        QCOMPARE(platform::MessageBoxScript::shown().first().text, QStringLiteral("确实要删除“Page (2)”吗？"));
    }

    // A delete is asked first, naming what a folder holds; the selection then moves to a
    // neighbour, never to the Links folder, so a second press cannot take that.
    void deletingAsksAndLeavesTheLinksFolder()
    {
        // The root holds Links, 工作 with two shortcuts, and Zeta.url, so each deletion leaves fewer
        // neighbours to select.
        QTemporaryDir favorites;
        QDir folder(favorites.path());
        QVERIFY(folder.mkpath(QStringLiteral("Links")));
        QVERIFY(folder.mkpath(QStringLiteral("工作")));
        writeShortcut(folder.filePath(QStringLiteral("工作/a.url")), "http://a/");
        writeShortcut(folder.filePath(QStringLiteral("工作/b.url")), "http://b/");
        writeShortcut(folder.filePath(QStringLiteral("Zeta.url")), "http://z/");
        sidebar::OrganizeFavoritesDialog dialog(favorites.path(), QStringLiteral("整理收藏夹"));

        dialog.setCurrentPath(folder.filePath(QStringLiteral("工作")));
        QTRY_VERIFY(dialog.items()->currentIndex().isValid());
        platform::MessageBoxScript::answerNext(platform::MessageAnswer::No);
        // A refused question makes deleteCurrent return false, and the folder keeps its content.
        QVERIFY(!dialog.deleteCurrent());
        QVERIFY(folder.exists(QStringLiteral("工作/a.url")));
        // The second line of the question appears for a folder with content; its 2 counts a.url
        // and b.url.
        QCOMPARE(platform::MessageBoxScript::shown().last().text,
                 QStringLiteral("确实要删除“工作”吗？\n这个文件夹中的 2 个项目也将一起删除。"));

        platform::MessageBoxScript::answerNext(platform::MessageAnswer::Yes);
        QVERIFY(dialog.deleteCurrent());
        QVERIFY(!folder.exists(QStringLiteral("工作")));
        // Of the two entries left, Links and Zeta.url, the selection must take Zeta.url.
        QCOMPARE(dialog.currentPath(), folder.filePath(QStringLiteral("Zeta.url")));

        platform::MessageBoxScript::answerNext(platform::MessageAnswer::Yes);
        QVERIFY(dialog.deleteCurrent());
        // Links is now the only entry left, and the selection must still not fall on it.
        QVERIFY(dialog.currentPath() != folder.filePath(QStringLiteral("Links")));
        // With Links passed over, another delete has nothing to act on and returns false.
        QVERIFY(!dialog.deleteCurrent());
        QVERIFY(folder.exists(QStringLiteral("Links")));
    }

    // 工作 is selected, so the new folder is created inside it, and the view has to bring that place
    // into sight for the name to be edited.
    void newFolderStartsItsRenameWhereTheUserLooks()
    {
        QTemporaryDir favorites;
        QDir folder(favorites.path());
        QVERIFY(folder.mkpath(QStringLiteral("工作")));
        sidebar::OrganizeFavoritesDialog dialog(favorites.path(), QStringLiteral("整理收藏夹"));
        // The dialog must be shown, because isVisible is false for an editor whose window is
        // hidden.
        dialog.show();
        dialog.setCurrentPath(folder.filePath(QStringLiteral("工作")));
        QTRY_VERIFY(dialog.items()->currentIndex().isValid());
        dialog.newFolder();
        QVERIFY(folder.exists(QStringLiteral("工作/新建文件夹")));
        // The name's editor is open on it.
        QTRY_VERIFY([&] {
            // Item views make their editors children of the viewport, so the search starts there.
            // Polling allows for an editor that opens only after the folder has appeared in the
            // model.
            const auto *editor = dialog.items()->viewport()->findChild<QLineEdit *>();
            return editor && editor->isVisible() && editor->text() == QStringLiteral("新建文件夹");
        }());
        QCOMPARE(dialog.currentPath(), folder.filePath(QStringLiteral("工作/新建文件夹")));
    }
};

// Dialogs and views are widgets and need the full QApplication this macro creates.
QTEST_MAIN(TestFavoriteDialogs)
#include "tst_favoritedialogs.moc"
