/*
 * Drives a HistoryBand with synthesized clicks and keys over a real history store in a temporary
 * folder, while fake browsers record the addresses they are sent to. Each test builds its own
 * BandFixture, which stores the same few visits, fixes the clock and only then creates and shows
 * the band. Reading the tree and searching both finish later, through the event loop, so the tests
 * wait for historyLoaded or searchFinished before they look at the models. Opening is judged by
 * the number of pages and by the addresses the browsers recorded.
 */
#include "sidebar/HistoryBand.h"
#include "sidebar/ShellTreeModel.h"
#include "sidebar/ShellTreeView.h"

#include "core/commands/ActionManager.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "platform/history/UrlHistoryStore.h"
#include "tests/support/FakePages.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolBar>

using namespace sidebar;

namespace {

// The user's clock: eight hours ahead of UTC.
const QTimeZone Zone(8 * 3600);

// Wednesday of this week at 15:00: the visits of the fixture stay within the store's 20 days.
QDateTime thisWednesday()
{
    // The date is taken after the conversion to Zone: at 20:00 UTC on a Tuesday it is already
    // 04:00 on Wednesday here.
    const QDate today = QDateTime::currentDateTime().toTimeZone(Zone).date();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the shift goes from +2 days on a Monday
    // to -4 on a Sunday. The oldest visit lies 7 days further back, which makes it less than 12
    // days old at worst. Early in the week the fixed clock is ahead of the real one.
    return QDateTime(today.addDays(3 - today.dayOfWeek()), QTime(15, 0), Zone);
}

// A history band over a real store and pages with fake controls, its clock fixed on a
// Wednesday afternoon.
struct BandFixture
{
    // Declared before the store, whose path is built from it. Members are destroyed in reverse
    // order, so the folder is removed only after the store is gone.
    QTemporaryDir folder;
    QWidget window;
    commands::ActionManager actions;
    FakePages fake;
    // This and the two references below point into fake, which therefore has to be declared before
    // them.
    PageWindows &pages = fake.pages;
    settings::PreferenceStore &preferences = fake.preferences;
    QList<FakeWebBrowser *> &browsers = fake.browsers;
    // Taken once per fixture, so the visits and the band's clock agree even if midnight passes
    // while a test runs.
    const QDateTime now = thisWednesday();
    UrlHistoryStore store{folder.filePath(QStringLiteral("history.sqlite"))};
    // Held by pointer because the band may be created only after the store has been filled.
    std::unique_ptr<HistoryBand> band;

    // The order matters: the app folder is set first, then the visits are stored and flushed, and
    // the band comes last, so every test starts from the same stored history.
    BandFixture()
    {
        settings::setAppFolder(folder.path() + QLatin1Char('/'));
        // Three visits fall on today, at 10:00, 11:00 and 12:00, one on Monday and one on the
        // Wednesday before: three groups in the tree. The second has no title, and the third has
        // the word only in its title and in capitals, which the naming and search tests rely on.
        visit("http://rain.example/a", "Rain songs", now.addSecs(-5 * 3600));
        visit("http://rain.example/b", "", now.addSecs(-4 * 3600));
        visit("http://other.example/", "Sunny RAIN day", now.addSecs(-3 * 3600));
        visit("http://news.example/", "News", now.addDays(-2));
        visit("http://old.example/", "Old rain", now.addDays(-7));
        store.flush();
        // The clock is a lambda that captures this fixture, so the fixture must stay where it is
        // for as long as the band lives.
        band = std::make_unique<HistoryBand>(WindowServices{window, actions, pages, fake.preferences}, store, [this] { return now; });
        // Clicks are aimed at the rectangles of rows, so the views need a size and have to be
        // shown before a test can hit anything.
        band->resize(195, 400);
        band->show();
    }
    ~BandFixture()
    {
        // The band goes while the window, actions, pages and store it was given still exist.
        band.reset();
    }

    // Both texts are read as Latin-1, so plain ASCII is what belongs here. Nothing is flushed: the
    // constructor does that once for its own visits.
    void visit(const char *url, const char *title, const QDateTime &when)
    {
        store.addVisit(QString::fromLatin1(url), QString::fromLatin1(title), when);
    }

    ShellTreeView *tree() const { return band->VTHistory(); }
    // The cast is unchecked and relies on the band giving its tree a ShellTreeModel.
    ShellTreeModel *model() const { return static_cast<ShellTreeModel *>(tree()->model()); }

    // Returns false if the signal has not come within the spy's default time. wait() counts only
    // signals that arrive while it waits, which works because LoadHistory returns before anything
    // has been read.
    bool loadHistory()
    {
        QSignalSpy loaded(band.get(), &HistoryBand::historyLoaded);
        band->LoadHistory();
        return loaded.wait();
    }

    // Lists the rows the model holds at this moment, the top level by default. A folder that has
    // not been opened yet gives an empty list.
    QStringList names(const QModelIndex &parent = {}) const
    {
        QStringList result;
        for (int row = 0; row < model()->rowCount(parent); ++row)
            result.append(model()->index(row, 0, parent).data().toString());
        return result;
    }
    // A name that is not there gives -1 from indexOf, and the model is then asked for row -1.
    // Callers open the parent first and pass names they expect to find.
    QModelIndex child(const QModelIndex &parent, const QString &name) const
    {
        return model()->index(int(names(parent).indexOf(name)), 0, parent);
    }

    // visualRect is in the coordinates of the viewport, so the viewport gets the event, not the
    // view. The row must be laid out, which for a child means that its parent is expanded.
    void click(QAbstractItemView *view, const QModelIndex &index, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view->viewport(), button, modifiers, view->visualRect(index).center());
        // Synthesized input leaves its modifiers as the keyboard state until other input.
        if (modifiers != Qt::NoModifier)
            QTest::keyRelease(view->viewport(), Qt::Key_Shift);
    }

    // Opens today's rain.example and gives the node of the page with that name.
    QModelIndex rainPage(const QString &name)
    {
        // Both clicks toggle a folder, so this works once per fixture: a second call would close
        // the group again. The site is looked up right after the first click, so that click must
        // fill the group before it returns.
        const QModelIndex today = child({}, QStringLiteral("今天"));
        click(tree(), today);
        const QModelIndex site = child(today, QStringLiteral("rain.example"));
        click(tree(), site);
        return child(site, name);
    }

    // Setting the text is what enables the button. With an empty text the button stays off, the
    // click does nothing and the result is false once the wait runs out.
    bool search(const QString &text)
    {
        QSignalSpy finished(band.get(), &HistoryBand::searchFinished);
        band->edtHSearch()->setText(text);
        QTest::mouseClick(band->xpbHSearch(), Qt::LeftButton);
        return finished.wait();
    }
    QStringList results() const
    {
        QStringList captions;
        const QAbstractItemModel *list = band->VTHSResult()->model();
        for (int row = 0; row < list->rowCount(); ++row)
            captions.append(list->index(row, 0).data().toString());
        return captions;
    }

    // Addresses are grouped by browser, in the order of the browsers and not of time. Comparing
    // the result with a single address therefore also proves that no other page was sent anywhere.
    QStringList navigated() const
    {
        QStringList all;
        for (const FakeWebBrowser *browser : browsers)
            all += browser->calls.navigated;
        return all;
    }
};

} // namespace

class TestHistoryBand : public QObject
{
    Q_OBJECT
private slots:
    // The top level arrives after LoadHistory returns; a group and a site open on a first
    // click, and a second click closes them without reading them again.
    void treeOpensLevelByLevel()
    {
        BandFixture f;
        f.band->LoadHistory();
        QCOMPARE(f.model()->rowCount(), 0);
        // The spy can be set up after LoadHistory here, because the rows and the signal come only
        // once the event loop runs.
        QSignalSpy loaded(f.band.get(), &HistoryBand::historyLoaded);
        QVERIFY(loaded.wait());
        // Oldest group first: last week, Monday, today.
        QCOMPARE(f.names(), (QStringList{QStringLiteral("上周"), QStringLiteral("星期一"), QStringLiteral("今天")}));
        QCOMPARE(f.model()->node(f.child({}, QStringLiteral("上周")))->ImageIndex, HistoryGroupImage);

        const QModelIndex today = f.child({}, QStringLiteral("今天"));
        // A closed group has no rows until its first click reads them.
        QCOMPARE(f.model()->rowCount(today), 0);
        f.click(f.tree(), today);
        QVERIFY(f.tree()->isExpanded(today));
        QCOMPARE(f.names(today), (QStringList{QStringLiteral("other.example"), QStringLiteral("rain.example")}));
        const QModelIndex site = f.child(today, QStringLiteral("rain.example"));
        QCOMPARE(f.model()->node(site)->ImageIndex, HistorySiteImage);

        f.click(f.tree(), site);
        QVERIFY(f.tree()->isExpanded(site));
        // The page without a title goes by its address. Names are compared without regard to case,
        // so "http..." comes before "Rain songs".
        QCOMPARE(f.names(site), (QStringList{QStringLiteral("http://rain.example/b"), QStringLiteral("Rain songs")}));
        QCOMPARE(f.model()->node(f.model()->index(0, 0, site))->ImageIndex, HistoryPageImage);

        // Reading a level inserts rows, so a count that stays at zero through the next three
        // clicks shows that the folders are reused.
        QSignalSpy reread(f.model(), &QAbstractItemModel::rowsInserted);
        f.click(f.tree(), site);
        QVERIFY(!f.tree()->isExpanded(site));
        f.click(f.tree(), site);
        QVERIFY(f.tree()->isExpanded(site));
        f.click(f.tree(), today);
        QVERIFY(!f.tree()->isExpanded(today));
        QCOMPARE(reread.count(), 0);
        // The site keeps its two pages although both it and its group have been closed.
        QCOMPARE(f.model()->rowCount(site), 2);
        QVERIFY(f.navigated().isEmpty());
    }

    // The tree is the history as it was read: a page visited later shows only in searches.
    void laterVisitsShowOnlyInSearches()
    {
        BandFixture f;
        QVERIFY(f.loadHistory());
        // One minute before the fixed clock, so it would belong to today's group if the tree were
        // read again.
        f.visit("http://later.example/", "Later", f.now.addSecs(-60));
        // The group is opened for the first time only now, after the later visit. Its sites still
        // have to come from the history as LoadHistory found it.
        f.click(f.tree(), f.child({}, QStringLiteral("今天")));
        QVERIFY(!f.names(f.child({}, QStringLiteral("今天"))).contains(QStringLiteral("later.example")));
        QVERIFY(f.search(QStringLiteral("later")));
        QCOMPARE(f.results(), QStringList{QStringLiteral("Later")});
    }

    // "how" is either "tree", "result" or the name of an action to trigger, and "newPage" is the
    // expected outcome. NewHistory matters to the tree and the open command, while a search result
    // gets a new page only with Shift or when no page is open.
    void openRules_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("openPages");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("newHistory");
        QTest::addColumn<bool>("newPage");
        QTest::newRow("page into the active page") << "tree" << 1 << false << false << false;
        QTest::newRow("page with no page open") << "tree" << 0 << false << false << true;
        QTest::newRow("page with Shift") << "tree" << 1 << true << false << true;
        QTest::newRow("page with NewHistory") << "tree" << 1 << false << true << true;
        QTest::newRow("open command") << "actHistOpen" << 1 << false << false << false;
        QTest::newRow("open command with NewHistory") << "actHistOpen" << 1 << false << true << true;
        QTest::newRow("open in new window") << "actHistOpenNew" << 1 << false << false << true;
        QTest::newRow("result into the active page") << "result" << 1 << false << false << false;
        QTest::newRow("result ignores NewHistory") << "result" << 1 << false << true << false;
        QTest::newRow("result with Shift") << "result" << 1 << true << false << true;
        QTest::newRow("result with no page open") << "result" << 0 << false << false << true;
    }
    void openRules()
    {
        QFETCH(QString, how);
        QFETCH(int, openPages);
        QFETCH(bool, shift);
        QFETCH(bool, newHistory);
        QFETCH(bool, newPage);
        BandFixture f;
        f.preferences.set(&settings::Preferences::NewHistory, newHistory);
        for (int i = 0; i < openPages; ++i)
            f.pages.OpenPage(false, true);
        // With no page open there is no page to remember. Each row that expects the active page to
        // be used has one open, so only there is this pointer followed.
        TfrmPage *before = f.pages.activePage();
        const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        const QString url = QStringLiteral("http://rain.example/a");

        if (how == QLatin1String("result")) {
            // Only one stored title contains "songs", which makes row 0 the wanted page.
            QVERIFY(f.search(QStringLiteral("songs")));
            f.click(f.band->VTHSResult(), f.band->VTHSResult()->model()->index(0, 0), Qt::LeftButton, modifiers);
        } else {
            QVERIFY(f.loadHistory());
            const QModelIndex page = f.rainPage(QStringLiteral("Rain songs"));
            if (how == QLatin1String("tree")) {
                f.click(f.tree(), page, Qt::LeftButton, modifiers);
            } else {
                // The commands act on the current row. It is set directly, because a click would
                // already open the page.
                f.tree()->setCurrentIndex(page);
                f.actions.action(how)->trigger();
            }
        }

        QCOMPARE(f.pages.count(), openPages + (newPage ? 1 : 0));
        // A page opened by the action adds its browser at the end of the list.
        FakeWebBrowser *target = newPage ? f.browsers.last() : static_cast<FakeWebBrowser *>(before->WB());
        QCOMPARE(target->calls.navigated, QStringList{url});
        // The line above checks the target, this one that no second browser received the address
        // as well.
        QCOMPARE(f.navigated(), QStringList{url});
    }

    // A double click counts as one click: the page opens once.
    void doubleClickOpensOnce()
    {
        BandFixture f;
        // With NewHistory each opening adds a page, so a second opening would show up as a count
        // of 2 instead of vanishing into the same page.
        f.preferences.set(&settings::Preferences::NewHistory, true);
        QVERIFY(f.loadHistory());
        const QModelIndex page = f.rainPage(QStringLiteral("Rain songs"));
        // What a double click delivers: press, release, double click, release.
        QWidget *viewport = f.tree()->viewport();
        const QPoint where = f.tree()->visualRect(page).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, where);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, where);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, where);
        QCOMPARE(f.pages.count(), 1);
        QCOMPARE(f.navigated(), QStringList{QStringLiteral("http://rain.example/a")});
    }

    void contextMenuOnlyForPages_data()
    {
        QTest::addColumn<bool>("onPage");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("page") << true << QStringList{QStringLiteral("打开(&O)"), QStringLiteral("在新窗口打开")};
        QTest::newRow("site") << false << QStringList();
    }
    void contextMenuOnlyForPages()
    {
        QFETCH(bool, onPage);
        QFETCH(QStringList, entries);
        BandFixture f;
        f.pages.OpenPage(false, true);
        QVERIFY(f.loadHistory());
        const QModelIndex page = f.rainPage(QStringLiteral("Rain songs"));
        // "looked" tells that the timer has run, whether or not it found a menu. Without it an
        // empty list could just mean that it was read too early.
        bool looked = false;
        QStringList shown;
        // Queued before the click, because a menu with its own event loop holds up the click until
        // it closes. The timer then fires inside that loop, notes the entries and closes the menu.
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (const QAction *entry : menu->actions())
                    shown.append(entry->text());
                menu->close();
            }
            looked = true;
        });
        f.click(f.tree(), onPage ? page : page.parent(), Qt::RightButton);
        // For a site no menu appears, so the timer fires only here, once events are processed.
        QTRY_VERIFY(looked);
        QCOMPARE(shown, entries);
        // The right button only selects: nothing opens, no folder toggles.
        QVERIFY(f.navigated().isEmpty());
        // rainPage left the site expanded, and a right click that toggled it would have closed it.
        QVERIFY(f.tree()->isExpanded(page.parent()));
    }

    void searchFiltersAndSorts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QStringList>("captions");
        // By title, byte by byte: an empty title first, shown by its address.
        QTest::newRow("any case, titles and addresses")
            << "Rain" << false
            << QStringList{QStringLiteral("http://rain.example/b"), QStringLiteral("Old rain"),
                           QStringLiteral("Rain songs"), QStringLiteral("Sunny RAIN day")};
        QTest::newRow("by Enter") << "NEWS" << true << QStringList{QStringLiteral("News")};
        // Matched by its address and listed by its title, which does not contain the text.
        QTest::newRow("address only") << "other.EXAMPLE" << false << QStringList{QStringLiteral("Sunny RAIN day")};
        QTest::newRow("nothing found") << "snow" << true << QStringList();
    }
    void searchFiltersAndSorts()
    {
        QFETCH(QString, text);
        QFETCH(bool, byEnter);
        QFETCH(QStringList, captions);
        BandFixture f;
        QVERIFY(!f.band->xpbHSearch()->isEnabled());
        // Typed key by key and not set, so the button must follow the edits themselves.
        QTest::keyClicks(f.band->edtHSearch(), text);
        QVERIFY(f.band->xpbHSearch()->isEnabled());
        QSignalSpy finished(f.band.get(), &HistoryBand::searchFinished);
        if (byEnter)
            QTest::keyClick(f.band->edtHSearch(), Qt::Key_Return);
        else
            QTest::mouseClick(f.band->xpbHSearch(), Qt::LeftButton);
        QVERIFY(finished.wait());
        QCOMPARE(f.results(), captions);
        // Each hit also carries a picture. The sizes are known to match from the comparison above,
        // and with no hits the loop does nothing.
        for (int row = 0; row < captions.size(); ++row)
            QVERIFY(!f.band->VTHSResult()->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

        // Without a text the button is off and Enter searches nothing: the list stays.
        f.band->edtHSearch()->clear();
        QVERIFY(!f.band->xpbHSearch()->isEnabled());
        QTest::keyClick(f.band->edtHSearch(), Qt::Key_Return);
        QCOMPARE(f.results(), captions);
    }

    // A search asked for while another runs replaces it: only the last one is shown.
    void laterSearchSupersedes()
    {
        BandFixture f;
        QSignalSpy finished(f.band.get(), &HistoryBand::searchFinished);
        f.band->edtHSearch()->setText(QStringLiteral("rain"));
        f.band->SearchHistory();
        f.band->edtHSearch()->setText(QStringLiteral("news"));
        f.band->SearchHistory();
        // Neither search has delivered yet, as no event has been processed since the two calls.
        QCOMPARE(f.results(), QStringList());
        QVERIFY(finished.wait());
        QCOMPARE(f.results(), QStringList{QStringLiteral("News")});
        // The replaced search stays silent: two requests, one signal. Had "rain" been shown, four
        // captions would be listed.
        QCOMPARE(finished.count(), 1);
    }

    void searchCommandSwapsThePanels()
    {
        BandFixture f;
        QAction *search = f.actions.action(QStringLiteral("actHSearch"));
        QAction *clear = f.actions.action(QStringLiteral("actClearHistory"));
        QVERIFY(f.band->ToolBarHistory()->isVisibleTo(f.band.get()));
        QVERIFY(!search->isChecked());
        QVERIFY(f.tree()->isVisible());
        QVERIFY(!f.band->pnlHSearch()->isVisible());
        // The command is a toggle: the first trigger shows the search panel, the second brings the
        // tree back. The command that clears the history is hidden together with the tree.
        for (const bool searching : {true, false}) {
            search->trigger();
            QCOMPARE(search->isChecked(), searching);
            QCOMPARE(f.band->pnlHSearch()->isVisible(), searching);
            QCOMPARE(f.tree()->isVisible(), !searching);
            QCOMPARE(clear->isVisible(), !searching);
        }
    }

    void theStartsTreeWaitsForItsPages()
    {
        BandFixture f;
        // Hidden, because a shown band reads its tree without waiting for the pages, as the second
        // half of this test checks.
        f.band->hide();
        TfrmPage *page = f.pages.OpenPage(false, false);
        static_cast<FakeWebBrowser *>(page->WB())->setBusy(true);
        QSignalSpy loaded(f.band.get(), &HistoryBand::historyLoaded);
        f.band->startEnded();
        // While the page is busy nothing may arrive. The 400 ms are a wait that is expected to run
        // out.
        QVERIFY(!loaded.wait(400));
        static_cast<FakeWebBrowser *>(page->WB())->setBusy(false);
        QVERIFY(loaded.wait(2000));
        QCOMPARE(f.model()->rowCount(), 3);

        // Shown before the pages have loaded, the band reads its tree at once.
        BandFixture g;
        g.band->hide();
        TfrmPage *other = g.pages.OpenPage(false, false);
        static_cast<FakeWebBrowser *>(other->WB())->setBusy(true);
        QSignalSpy shownLoaded(g.band.get(), &HistoryBand::historyLoaded);
        g.band->startEnded();
        // The page is still busy here, so showing the band is the only thing that can have started
        // the reading.
        g.band->show();
        QVERIFY(shownLoaded.wait(2000));
    }

    void aDamagedFileGivesAnEmptyTreeAndANotice()
    {
        BandFixture f;
        QVERIFY(!f.band->noticeLabel()->isVisible());
        const QString path = f.folder.filePath(QStringLiteral("damaged.sqlite"));
        // 4096 equal bytes have no SQLite header, so the file cannot be opened as a database.
        writeFile(path, QByteArray(4096, '\x5a'));
        UrlHistoryStore damaged(path);
        // A second band shares the fixture's window and services but reads the damaged store.
        // Being declared last, it is destroyed before the store and the fixture it refers to.
        HistoryBand band(WindowServices{f.window, f.actions, f.pages, f.fake.preferences}, damaged, [&f] { return f.now; });
        band.resize(195, 400);
        band.show();
        QSignalSpy loaded(&band, &HistoryBand::historyLoaded);
        band.LoadHistory();
        // The signal comes even when the file cannot be read, so nobody waits for a tree forever.
        QVERIFY(loaded.wait(5000));
        QCOMPARE(band.VTHistory()->model()->rowCount(), 0);
        QTRY_VERIFY(band.noticeLabel()->isVisible());
        QVERIFY(band.noticeLabel()->text().startsWith(QStringLiteral("历史记录文件已损坏")));
        // The notice sits above the tree, and the damaged file is kept beside the new one.
        QVERIFY(band.noticeLabel()->geometry().bottom() < band.VTHistory()->mapTo(&band, QPoint()).y());
        QVERIFY(band.noticeLabel()->text().contains(QFileInfo(damaged.movedAsidePath()).fileName()));
        QVERIFY(QFileInfo::exists(damaged.movedAsidePath()));

        // Visits go to the new file.
        damaged.addVisit(QStringLiteral("http://after.example/"), QStringLiteral("After"), f.now);
        // Exactly one entry afterwards: the new file works and holds nothing but the visit just
        // added.
        QVERIFY(damaged.flush());
        QCOMPARE(damaged.enumerate().size(), 1);
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestHistoryBand)

#include "tst_historyband.moc"
