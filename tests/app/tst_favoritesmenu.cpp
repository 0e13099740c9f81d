/*
 * Builds a Favorites folder on disk, starts a main window over it and compares the menu and the
 * side tree with the files. Menus are not shown for this: the tests send aboutToShow themselves,
 * as that is the moment a folder's entries are read. Favorites are then triggered from the menu,
 * and fake browser controls record where the pages were sent. The remaining tests cover when the
 * folder is read during a start and how a long folder is split over several menus.
 */
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "FavoritesMenuAccess.h"
#include "MainWindowFixture.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/ImageList.h"
#include "core/commands/MenuHelpers.h"
#include "platform/InternetShortcut.h"
#include "platform/bookmarks/FavoritesFolder.h"
#include "sidebar/FavoritesBand.h"
#include "sidebar/FavoritesMenuRules.h"
#include "sidebar/FavoritesTree.h"
#include "sidebar/ShellTreeView.h"

namespace {

// Makes the parent folders as needed, so a test can write "News/Daily.url" without creating News
// first.
void shortcut(const QString &path, const QString &url)
{
    QDir().mkpath(QFileInfo(path).path());
    // The write returns an optional that is empty on success, hence the negation.
    QVERIFY(!platform::writeInternetShortcut(path, url).has_value());
}

// Unlike the fixture alone, this does not open the window: the folder is emptied on construction,
// the test puts its files there, and start() comes after that. The window is null until then, so
// the menu and tree helpers need start() first.
struct Started
{
    // Every test starts from a Favorites folder of its own making.
    const QString folder = [] {
        QDir(bookmarks::FavoritesFolderPath()).removeRecursively();
        return bookmarks::FavoritesFolderPath();
    }();
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;

    void start(const QStringList &ini = {}) { window = fixture.startedWindow(ini); }
    QString path(const QString &name) const { return QDir(folder).filePath(name); }

    // The leading :: reaches the free function; the plain name would find this member instead.
    QMenu *favoritesMenu() const { return ::favoritesMenu(window->services().actions); }
    // The menu's entries after its fixed ones, as "caption" or "-" for a separator.
    static QStringList built(QMenu *menu, int fixed = 0)
    {
        // fixed is the number of leading entries to skip. The Favorites menu is read with 5, its
        // sub-menus with 0.
        QStringList entries;
        const QList<QAction *> items = menu->actions();
        for (qsizetype i = fixed; i < items.size(); ++i)
            entries.append(items[i]->isSeparator() ? QStringLiteral("-") : items[i]->text());
        return entries;
    }
    static QAction *entry(QMenu *menu, const QString &caption) { return menuEntry(menu, caption); }
    // Fills the sub-menu without putting it on screen. The same menu object is returned each time,
    // so entries read before the signal may differ from those read after it.
    static QMenu *openSubMenu(QMenu *menu, const QString &caption)
    {
        QMenu *sub = static_cast<commands::ActionItem *>(entry(menu, caption))->subMenu();
        emit sub->aboutToShow();
        return sub;
    }
    // Reads the top-level rows as the tree displays them, without opening any folder.
    QStringList treeTop() const
    {
        auto *view = window->findChild<sidebar::ShellTreeView *>(QStringLiteral("VTFavorites"));
        QStringList names;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            names.append(view->model()->index(row, 0).data().toString());
        return names;
    }
};

// The trailing spaces are part of the caption; the comparisons with the menu's texts fail without
// them.
const QString OpenAll = QStringLiteral("打开这个文件夹的所有收藏(&P)     ");

} // namespace

// The Favorites menu and the favorites band over the Favorites folder.
class TestFavoritesMenu : public QObject
{
    Q_OBJECT
private slots:
    void menuAndTreeShowTheFolderLazily()
    {
        Started s;
        shortcut(s.path(QStringLiteral("News/Daily.url")), QStringLiteral("http://127.0.0.1/daily"));
        shortcut(s.path(QStringLiteral("beta.url")), QStringLiteral("http://127.0.0.1/beta"));
        shortcut(s.path(QStringLiteral("A & B.url")), QStringLiteral("http://127.0.0.1/ab"));
        // mkdir makes one level only and needs the Favorites folder to exist, which the shortcuts
        // written above have seen to.
        QVERIFY(QDir(s.folder).mkdir(QStringLiteral("Empty")));
        s.start();

        // The Links folder is made; folders come first; "&" shows as itself.
        QCOMPARE(Started::built(s.favoritesMenu(), 5),
                 (QStringList{OpenAll, "-", "Empty", "Links", "News", "A && B", "beta"}));
        // The tree has "A & B" where the menu has "A && B", because a single & in a menu text
        // marks the access letter.
        QCOMPARE(s.treeTop(), (QStringList{"Empty", "Links", "News", "A & B", "beta"}));

        // A folder is read when its menu first opens.
        QMenu *news = Started::entry(s.favoritesMenu(), QStringLiteral("News"))->menu();
        // Until then a placeholder entry stands in the sub-menu; opening replaces it with the
        // folder's favorites.
        QCOMPARE(Started::built(news), QStringList{"[Dummy]"});
        news = Started::openSubMenu(s.favoritesMenu(), QStringLiteral("News"));
        QCOMPARE(Started::built(news), (QStringList{OpenAll, "-", "Daily"}));
        QCOMPARE(Started::built(Started::openSubMenu(s.favoritesMenu(), QStringLiteral("Empty"))),
                 QStringList{"[空]"});

        // Without a page a favorite opens a new one; with one, it opens there.
        Started::entry(news, QStringLiteral("Daily"))->trigger();
        QCOMPARE(s.window->services().pages.count(), 1);
        // The fake control keeps a list of the addresses it was sent to, so the whole list shows
        // that the new page was navigated once.
        QCOMPARE(MainWindowFixture::fake(s.window->services().pages.activePage())->calls.navigated,
                 QStringList{"http://127.0.0.1/daily"});
        Started::entry(s.favoritesMenu(), QStringLiteral("beta"))->trigger();
        QCOMPARE(s.window->services().pages.count(), 1);
        QCOMPARE(MainWindowFixture::fake(s.window->services().pages.activePage())->calls.navigated.last(),
                 QStringLiteral("http://127.0.0.1/beta"));

        // Open-all opens every favorite directly in the folder, none of the sub-folders'.
        Started::entry(s.favoritesMenu(), OpenAll)->trigger();
        // The page already open plus one each for "A & B" and beta makes 3; Daily in News is not
        // opened.
        QCOMPARE(s.window->services().pages.count(), 3);
    }

    // At a start with pages loading the favorites are read once those have loaded, or at once
    // when a menu of them opens first.
    void readAfterTheStartsPagesOrWhenWanted()
    {
        Started s;
        s.start();
        // Written after the start, so it can reach the links bar only through a later read of the
        // folder.
        shortcut(s.path(QStringLiteral("Links/later.url")), QStringLiteral("http://127.0.0.1/later"));
        auto *band = s.window->findChild<sidebar::FavoritesBand *>();
        // Created after the start, so reads made during it are not counted.
        QSignalSpy read(&band->tree(), &sidebar::FavoritesTree::favoritesLoaded);
        TfrmPage *page = s.window->services().pages.OpenPage(false, false);
        MainWindowFixture::fake(page)->setBusy(true);

        band->startEnded();
        // wait returns false when the signal has not come within the time: the read must hold off
        // while the page is busy.
        QVERIFY(!read.wait(400));
        QCOMPARE(s.window->services().actions.LinkButtonsBar()->actions().size(), 0);
        MainWindowFixture::fake(page)->setBusy(false);
        QVERIFY(read.wait(2000));
        QCOMPARE(s.window->services().actions.LinkButtonsBar()->actions().size(), 1);

        // The second round leaves the page busy, so only the opening menu can cause the read.
        // There is no wait after the signal: the count must be 2 as soon as the emit returns.
        MainWindowFixture::fake(page)->setBusy(true);
        band->startEnded();
        emit s.favoritesMenu()->aboutToShow();
        QCOMPARE(read.count(), 2);
    }

    void favoritesAlwaysInANewPageWhenSoSet()
    {
        Started s;
        shortcut(s.path(QStringLiteral("one.url")), QStringLiteral("http://127.0.0.1/1"));
        s.start({QStringLiteral("NewFavorite=yes")});
        // With a page in front the favorite would open there; the setting makes it open a second
        // page instead.
        s.window->services().pages.OpenPage(false, false);
        Started::entry(s.favoritesMenu(), QStringLiteral("one"))->trigger();
        QCOMPARE(s.window->services().pages.count(), 2);
        // A favorite whose file has gone does nothing.
        QVERIFY(QFile::remove(s.path(QStringLiteral("one.url"))));
        // The entry is still in the menu although its file is gone, so triggering it must cope
        // with the missing file and leave the count at 2.
        Started::entry(s.favoritesMenu(), QStringLiteral("one"))->trigger();
        QCOMPARE(s.window->services().pages.count(), 2);
    }

    void longFoldersOverflowIntoFurtherMenus()
    {
        Started s;
        // The number is padded to three digits, giving f000 to f099.
        for (int i = 0; i < 100; ++i)
            shortcut(s.path(QStringLiteral("f%1.url").arg(i, 3, 10, QLatin1Char('0'))), QStringLiteral("http://127.0.0.1/"));
        s.start();
        // The limit depends on the screen's height, so it is asked for here and not written as a
        // number.
        const int max = sidebar::MaxMenuEntries(s.window->screen()->geometry().height());
        QMenu *level = s.favoritesMenu();
        int favorites = 0;
        while (true) {
            const QList<QAction *> items = level->actions();
            QAction *last = items.last();
            const bool overflow = last->text() == QStringLiteral("更多收藏(&M)...  ");
            // Counts the real entries of a level: without the overflow entry, and on the first
            // level without its 5 fixed ones, the open-all entry and the separator, 7 in all. With
            // a limit of 40, the first menu has 41 items and gives 33, the second gives 40, and
            // the last gives the remaining 28 of 101.
            favorites += int(items.size()) - (overflow ? 1 : 0) - (level == s.favoritesMenu() ? 7 : 0);
            if (!overflow)
                break;
            // A level that overflows is filled to the limit, with the overflow entry on top of
            // that.
            QCOMPARE(items.size(), max + 1);
            // No aboutToShow is sent here: an overflow menu must already have its entries, unlike
            // the menu of a folder.
            level = static_cast<commands::ActionItem *>(last)->subMenu();
        }
        // The Links folder is one of the entries.
        QCOMPARE(favorites, 101);
    }
};

POMELO_WINDOW_TEST_MAIN(TestFavoritesMenu)

#include "tst_favoritesmenu.moc"
