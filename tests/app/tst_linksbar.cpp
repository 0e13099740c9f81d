/*
 * Checks how the shortcuts and subfolders of the favorites' Links folder reach the main window's
 * links bar, its folder bar and the Links menu. Each test makes a Started, fills the Links folder
 * on disk through link() and folder(), and then calls start(). It next reads the captions back
 * from the live widgets and triggers some of the actions. The folder has to be filled before
 * start(), because the bars are expected to show what was there when they were built.
 */
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "platform/InternetShortcut.h"
#include "platform/bookmarks/FavoritesFolder.h"

namespace {

struct Started
{
    // Initialized before the fixture and the window, so the favorites left by an earlier test are
    // gone by the time a window can read them.
    const QString links = [] {
        QDir(bookmarks::FavoritesFolderPath()).removeRecursively();
        return QDir(bookmarks::FavoritesFolderPath()).filePath(QStringLiteral("Links"));
    }();
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;

    void link(const QString &name) const
    {
        QDir().mkpath(links);
        // A returned value counts as a failure here. QVERIFY in a helper leaves only the helper,
        // so the calling test runs on but is marked failed. Only Links itself is created above;
        // for 开发/工具 the test calls folder() first.
        QVERIFY(!platform::writeInternetShortcut(QDir(links).filePath(name + ".url"), "http://127.0.0.1/" + name)
                     .has_value());
    }
    void folder(const QString &name) const { QVERIFY(QDir().mkpath(QDir(links).filePath(name))); }
    void start(int width = 900)
    {
        window = fixture.startedWindow({QStringLiteral("Linksbar=yes"), QStringLiteral("Maximized=否"),
                                        QStringLiteral("Width=%1").arg(width)});
    }
    commands::ActionManager &actions() const { return window->services().actions; }
    QStringList buttons() const
    {
        QStringList texts;
        QToolBar *bar = actions().LinkButtonsBar();
        // Reads the text of the button, not of the action, since the shortened caption is what has
        // to be checked. The cast needs every action on the bar to be shown by a QToolButton.
        for (QAction *item : bar->actions())
            texts.append(static_cast<QToolButton *>(bar->widgetForAction(item))->text());
        return texts;
    }
    QStringList folderMenus() const
    {
        QStringList texts;
        for (QAction *item : actions().LinkFoldersBar()->actions())
            texts.append(item->text());
        return texts;
    }
    // The Links menu's entries after its five fixed ones.
    QStringList linksMenu() const
    {
        QMenu *menu = static_cast<commands::ActionItem *>(actions().LinksMenu()->actions().at(0))->subMenu();
        QStringList texts;
        for (QAction *item : menu->actions().mid(5))
            texts.append(item->text());
        return texts;
    }
    // isVisible() also needs every parent to be shown, so this is true only after start() and with
    // the window on screen.
    bool folderBarShown() const { return window->findChild<QWidget *>(QStringLiteral("pnlLinkFolders"))->isVisible(); }
    bool openAllShown() const { return actions().action(QStringLiteral("actOpenAllLinks"))->isVisible(); }
};

} // namespace

// The links bar over the Links folder of the favorites.
class TestLinksBar : public QObject
{
    Q_OBJECT
private slots:
    void linksBecomeButtonsWithShortCaptions()
    {
        Started s;
        s.link(QStringLiteral("A much longer name than fits"));
        s.link(QStringLiteral("百度一下"));
        s.start();
        // The first 20 characters are kept, up to the "t" of "than", and "..." follows. The tool
        // tip and the Links menu keep the full name.
        QCOMPARE(s.buttons(), (QStringList{"A much longer name t...", "百度一下"}));
        QCOMPARE(s.actions().LinkButtonsBar()->actions().first()->toolTip(), QStringLiteral("A much longer name than fits"));
        QCOMPARE(s.linksMenu(), (QStringList{"A much longer name than fits", "百度一下"}));
        QVERIFY(!s.folderBarShown());
        QVERIFY(s.openAllShown());

        // A button opens its link; open-all opens every link in a page of its own.
        s.actions().LinkButtonsBar()->actions().last()->trigger();
        QCOMPARE(MainWindowFixture::fake(s.window->services().pages.activePage())->calls.navigated,
                 QStringList{"http://127.0.0.1/百度一下"});
        s.actions().action(QStringLiteral("actOpenAllLinks"))->trigger();
        // One page from the button's link and two from open-all make three, so open-all does not
        // reuse the page already there.
        QCOMPARE(s.window->services().pages.count(), 3);
    }

    void foldersBecomeMenusReadWhenOpened()
    {
        Started s;
        s.folder(QStringLiteral("开发"));
        s.link(QStringLiteral("开发/工具"));
        s.start();
        QCOMPARE(s.folderMenus(), QStringList{"开发"});
        QCOMPARE(s.buttons(), QStringList());
        QVERIFY(s.folderBarShown());

        QMenu *folder = static_cast<commands::ActionItem *>(s.actions().LinkFoldersBar()->actions().at(0))->subMenu();
        QCOMPARE(folder->actions().at(0)->text(), QStringLiteral("[Dummy]"));
        // The signal's direct slots run before emit returns, so the placeholder has already been
        // replaced on the next line.
        emit folder->aboutToShow();
        QCOMPARE(folder->actions().last()->text(), QStringLiteral("工具"));
        QCOMPARE(folder->actions().first()->text(), QStringLiteral("打开这个文件夹的所有链接(&L)"));
    }

    void anEmptyLinksFolderShowsNothing()
    {
        Started s;
        // With no name given, the path stays at Links, so the folder exists but holds nothing.
        s.folder(QString());
        s.start();
        QCOMPARE(s.buttons(), QStringList());
        QCOMPARE(s.folderMenus(), QStringList());
        QCOMPARE(s.linksMenu(), QStringList());
        QVERIFY(!s.openAllShown());
    }

    // Every folder placed on the bar shows whole: the panel is as wide as the bar lays them out.
    void folderMenusShowWhole()
    {
        Started s;
        for (int i = 1; i <= 6; ++i)
            s.folder(QStringLiteral("Folder number %1").arg(i));
        s.start(1200);
        QCOMPARE(s.folderMenus().size(), 6);
        const QMenuBar *bar = s.actions().LinkFoldersBar();
        const QWidget *panel = s.window->findChild<QWidget *>(QStringLiteral("pnlLinkFolders"));
        const QRect last = bar->actionGeometry(bar->actions().constLast());
        // topRight() is the last pixel column inside the entry, hence the strict comparison: a
        // panel 600 wide has columns 0 to 599.
        QVERIFY2(bar->mapTo(panel, last.topRight()).x() < panel->width(),
                 qPrintable(QStringLiteral("last folder ends at %1, panel %2 wide")
                                .arg(bar->mapTo(panel, last.topRight()).x())
                                .arg(panel->width())));
    }

    void whatDoesNotFitStaysInTheMenu()
    {
        Started s;
        for (int i = 0; i < 30; ++i)
            s.link(QStringLiteral("link %1").arg(i, 2, 10, QLatin1Char('0')));
        s.start(400);
        // How many buttons fit depends on font and style, so only the bounds are checked: some,
        // but not all 30.
        const int shown = int(s.buttons().size());
        QVERIFY(shown > 0);
        QVERIFY(shown < 30);
        QCOMPARE(s.linksMenu().size(), 30);
        // A wider window does not move links onto the bar until it is built again.
        s.window->resize(1200, s.window->height());
        // Lets events posted by the resize arrive, so that a bar rebuilt in answer to it would be
        // noticed.
        QCoreApplication::processEvents();
        QCOMPARE(s.buttons().size(), shown);
    }
};

POMELO_WINDOW_TEST_MAIN(TestLinksBar)

#include "tst_linksbar.moc"
