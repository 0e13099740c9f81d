/*
 * Runs the side bar against a real engine and a local test server. History is made by loading
 * pages in one window and read back in a second one, search words are followed to the request the
 * server receives, and a favorite is followed from the add dialog to its file, the tree, the menu
 * and the links bar. Loads, titles and history arrive later than the call that causes them, so the
 * tests wait for a state with a timeout before they build on it.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "tests/support/EngineTestMain.h"
#include "tests/support/AnswerDialog.h"
#include "FavoritesMenuAccess.h"
#include "EngineWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "pages/browser/engine/BrowserEngine.h"
#include "platform/InternetShortcut.h"
#include "platform/bookmarks/FavoritesFolder.h"
#include "sidebar/AddFavoriteDialog.h"
#include "sidebar/HistoryBand.h"
#include "sidebar/ShellTreeView.h"
#include "tests/support/TestHttpServer.h"

namespace {

// The title also serves as the body, so a single word makes a complete page that can be told from
// the others.
QByteArray titled(const char *title)
{
    return QByteArray("<html><head><title>") + title + "</title></head><body>" + title + "</body></html>";
}

// The children of a tree node by their names.
QStringList namesUnder(const QAbstractItemView *view, const QModelIndex &parent = {})
{
    // Goes one level deep and keeps the model's row order, so a comparison with a list checks the
    // sorting too.
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(parent); ++row)
        names.append(view->model()->index(row, 0, parent).data().toString());
    return names;
}

// Returns the first child of that name among the direct children, or an invalid index when there
// is none.
QModelIndex childNamed(const QAbstractItemView *view, const QString &name, const QModelIndex &parent = {})
{
    for (int row = 0; row < view->model()->rowCount(parent); ++row) {
        const QModelIndex child = view->model()->index(row, 0, parent);
        if (child.data().toString() == name)
            return child;
    }
    return {};
}

void click(QAbstractItemView *view, const QModelIndex &index, Qt::KeyboardModifiers modifiers = {})
{
    // Must come before visualRect(), which is in viewport coordinates: a row scrolled out of sight
    // would be clicked outside the viewport.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
}

} // namespace

// Adds the active page through the add dialog as the user confirms it.
void addThroughTheDialog(QAction *command)
{
    // The answer is set up before the command is triggered, because trigger() runs the command's
    // handler before it returns and leaves no moment to accept the dialog afterwards.
    answerDialog<sidebar::AddFavoriteDialog>([](sidebar::AddFavoriteDialog *dialog) { dialog->accept(); });
    command->trigger();
}

// The side bar over real pages: the history band after a restart, the search band's address,
// favorites added from a loaded page.
class TestSideBarEngine : public QObject
{
    Q_OBJECT
private slots:
    void historyBandShowsThisRunsPagesAndTheNextStartsTree()
    {
        TestHttpServer server;
        server.route(QStringLiteral("/a.html"), titled("Pomelo A"));
        server.route(QStringLiteral("/b.html"), titled("Pomelo B"));
        server.route(QStringLiteral("/c.html"), titled("Grapefruit C"));
        // The history may already hold entries, so the three visits are counted on top of this
        // number.
        const qsizetype before = BrowserEngine::history().enumerate().size();
        {
            // Lives in a block of its own, so the first window is gone before the second starts,
            // as with a real restart.
            EngineWindow first;
            for (const char *page : {"/a.html", "/b.html", "/c.html"})
                QVERIFY(first.open(server.url(QLatin1String(page))));
            // A finished load doesn't mean the visit is recorded already, so the count is polled
            // until all three are in.
            QTRY_COMPARE_WITH_TIMEOUT(BrowserEngine::history().enumerate().size(), before + 3, LoadTimeout);

            // This run's pages are found by a word of their titles.
            first.window->services().actions.action(QStringLiteral("actHistoryBand"))->trigger();
            first.window->services().actions.action(QStringLiteral("actHSearch"))->trigger();
            auto *band = first.window->findChild<sidebar::HistoryBand *>();
            // Connected before the Return key starts the search, so the signal can't be missed.
            // wait() then needs it to arrive from the event loop.
            QSignalSpy found(band, &sidebar::HistoryBand::searchFinished);
            // Lower case against titles in upper case: the search ignores case. "Grapefruit C"
            // lacks the word and must stay out of the result.
            band->edtHSearch()->setText(QStringLiteral("pomelo"));
            QTest::keyClick(band->edtHSearch(), Qt::Key_Return);
            QVERIFY(found.wait(LoadTimeout));
            QCOMPARE(namesUnder(band->VTHSResult()), (QStringList{"Pomelo A", "Pomelo B"}));
        }

        // The next start reads the tree: today's group, the site, its pages.
        EngineWindow second({QStringLiteral("SideBar=yes"), QStringLiteral("HistoryBand=yes")});
        auto *band = second.window->findChild<sidebar::HistoryBand *>();
        sidebar::ShellTreeView *tree = band->VTHistory();
        // The tree fills after the start, so the group for today is awaited before it is clicked.
        QTRY_VERIFY_WITH_TIMEOUT(childNamed(tree, QStringLiteral("今天")).isValid(), LoadTimeout);
        click(tree, childNamed(tree, QStringLiteral("今天")));
        // Looked up again and not kept from before the click, since a model index is meant for
        // immediate use and may not outlive a change of the model.
        const QModelIndex today = childNamed(tree, QStringLiteral("今天"));
        // The three pages come from one server, so they share a single site entry.
        QCOMPARE(tree->model()->rowCount(today), 1);
        const QModelIndex site = tree->model()->index(0, 0, today);
        QVERIFY(site.data().toString().startsWith(QLatin1String("127.0.0.1")));
        click(tree, site);
        const QStringList pagesOfTheSite = namesUnder(tree, site);
        // Asks for the three titles without demanding an exact list, which leaves room for other
        // pages of the same site.
        for (const char *title : {"Grapefruit C", "Pomelo A", "Pomelo B"})
            QVERIFY2(pagesOfTheSite.contains(QLatin1String(title)), title);

        // A plain click opens a page in the active page; with Shift, in a new one.
        QVERIFY(second.open(QStringLiteral("about:blank")));
        PageWindows &pages = second.window->services().pages;
        click(tree, childNamed(tree, QStringLiteral("Pomelo B"), site));
        QTRY_COMPARE_WITH_TIMEOUT(pages.activePage()->Url(), server.url(QStringLiteral("/b.html")), LoadTimeout);
        // Still one page: the plain click has navigated the existing one. The click with Shift
        // below raises the count to two.
        QCOMPARE(pages.count(), 1);
        click(tree, childNamed(tree, QStringLiteral("Grapefruit C"), site), Qt::ShiftModifier);
        QCOMPARE(pages.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(pages.activePage()->Url(), server.url(QStringLiteral("/c.html")), LoadTimeout);
        // Shift is let go, as the user does, or it would stay held for the next test.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(2, tree->viewport()->height() - 2));
        // The click without modifiers has reset the state that the application remembers from the
        // last mouse event.
        QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    }

    void searchBandSendsTheWordsWhole()
    {
        TestHttpServer server;
        // The words in UTF-8 and percent-encoded: 你好 becomes %E4%BD%A0%E5%A5%BD, the space "+",
        // and "#" %23. Left bare, the "#" would start the address's fragment, and it would never
        // reach the server.
        const QString path = QStringLiteral("/search?hl=en&ie=UTF-8&oe=UTF-8&q=%E4%BD%A0%E5%A5%BD+C%23");
        server.route(path, titled("results"));
        // The search host setting points the band at the local server, port included, so no
        // outside service is asked.
        EngineWindow w({QStringLiteral("SideBar=yes"), QStringLiteral("SearchBand=yes"),
                        QStringLiteral("SearchWebHost=127.0.0.1:%1").arg(server.port())});
        auto *words = w.window->findChild<QComboBox *>(QStringLiteral("cbSimSearch"));
        auto *search = w.window->findChild<QPushButton *>(QStringLiteral("xpbSimSearch"));
        QVERIFY(words && search);
        words->setEditText(QStringLiteral("你好 C#"));
        // A disabled button would ignore click(), and the test would then fail later with a
        // misleading timeout.
        QVERIFY(search->isEnabled());
        search->click();
        QTRY_VERIFY_WITH_TIMEOUT(server.wasRequested(path), LoadTimeout);
        QCOMPARE(w.window->services().pages.count(), 1);
    }

    void anAddedFavoriteShowsEverywhereAndOpensThePage()
    {
        TestHttpServer server;
        server.route(QStringLiteral("/fav.html"), titled("柚子: 收藏"));
        // Emptied before the window starts, so that favorites left by an earlier run can neither
        // show up nor raise the button count checked below.
        QDir(bookmarks::FavoritesFolderPath()).removeRecursively();
        EngineWindow w({QStringLiteral("Linksbar=yes"), QStringLiteral("SideBar=yes"),
                        QStringLiteral("FavoritesBand=yes")});
        const QString address = server.url(QStringLiteral("/fav.html"));
        TfrmPage *page = w.open(address);
        QVERIFY(page);
        // The title can arrive after the page itself, and the favorite takes its name from it, so
        // the dialog must not open before this.
        QTRY_COMPARE_WITH_TIMEOUT(page->windowTitle(), QStringLiteral("柚子: 收藏"), LoadTimeout);
        commands::ActionManager &actions = w.window->services().actions;

        // The title's colon cannot be part of a file name.
        addThroughTheDialog(actions.action(QStringLiteral("actAddFavorites")));
        // The colon is dropped and the space after it stays, so "柚子: 收藏" gives the file "柚子
        // 收藏.url". Tree, menu and links bar show that name without the ending.
        const QString file = QDir(bookmarks::FavoritesFolderPath()).filePath(QStringLiteral("柚子 收藏.url"));
        QCOMPARE(platform::readInternetShortcutUrl(file), address);
        const QAbstractItemModel *tree = w.window->findChild<QAbstractItemView *>(QStringLiteral("VTFavorites"))->model();
        // match() without further flags looks at the siblings of the start index by the beginning
        // of their text, so the favorite has to be on the top level.
        QVERIFY(!tree->match(tree->index(0, 0), Qt::DisplayRole, QStringLiteral("柚子 收藏")).isEmpty());

        // Chosen from the Favorites menu, it opens the page again.
        w.window->services().pages.NavigatePage(page, QStringLiteral("about:blank"));
        QTRY_COMPARE_WITH_TIMEOUT(page->Url(), QStringLiteral("about:blank"), LoadTimeout);
        QAction *entry = menuEntry(favoritesMenu(actions), QStringLiteral("柚子 收藏"));
        QVERIFY(entry);
        entry->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(page->Url(), address, LoadTimeout);

        // Added to Links, it is a button of the links bar that opens it too.
        addThroughTheDialog(actions.action(QStringLiteral("actAddLink")));
        QToolBar *bar = actions.LinkButtonsBar();
        // The bar is filled some time after the command, and the exact count also guards first()
        // below against an empty list.
        QTRY_COMPARE(bar->actions().size(), 1);
        // A toolbar shows a plain action as a QToolButton, but widgetForAction() returns it as a
        // QWidget, hence the cast.
        auto *button = static_cast<QToolButton *>(bar->widgetForAction(bar->actions().first()));
        QCOMPARE(button->text(), QStringLiteral("柚子 收藏"));
        w.window->services().pages.NavigatePage(page, QStringLiteral("about:blank"));
        QTRY_COMPARE_WITH_TIMEOUT(page->Url(), QStringLiteral("about:blank"), LoadTimeout);
        button->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->Url(), address, LoadTimeout);
        // Menu entry and link button have both reused the one page.
        QCOMPARE(w.window->services().pages.count(), 1);
    }
};

POMELO_ENGINE_TEST_MAIN(TestSideBarEngine)

#include "tst_sidebar_engine.moc"
