/*
 * Qt Test cases that drive a started main window through its page service and check where page
 * windows go, how they look and which of them is in front. Each test builds a fresh Started, opens
 * pages with OpenPage, then acts as the user (tab and button clicks, window states) or as the
 * browser control, through the fake that belongs to a page. Results are read back from the pages,
 * from the surrounding widgets and from the bytes of pomelo.ini. Checks written with QTRY_VERIFY
 * run the event loop while they wait, so a change that arrives after the call returns still
 * counts. Expected sizes are computed from the live page area.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>

#include "MainWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "pages/window/PagePlacement.h"
#include "pages/tabs/TabButton.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "tests/support/WindowPart.h"
#include "ui/chrome/WindowChrome.h"

namespace {

// Owns one running window for the length of a test, so settings, pages and files do not carry over
// from one test or data row to the next.
struct Started
{
    // Declared before the window because members are destroyed in reverse order: the window goes
    // first, while the fixture it was started from still exists.
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;

    // Takes settings lines such as "OpenMax=否"; with none given, the tests below find new pages
    // opening maximized.
    explicit Started(const QStringList &ini = {})
    {
        window = fixture.startedWindow(ini);
        // A fixed size leaves room for the fixed rectangles used below, such as a pop-up of 320 by
        // 240 at (40, 30).
        window->resize(1000, 700);
    }
    // Reads the file anew on each call and returns raw bytes, so a check sees what has been
    // written so far and must match encoding and line ends exactly.
    QByteArray ini() const { return fixture.readFile(QStringLiteral("pomelo.ini")); }
};

} // namespace

// A page window's own maximized state, its placement as a new window, and script geometry.
class TestPageWindow : public QObject
{
    Q_OBJECT
private slots:
    // Restoring or maximizing one page changes the setting that the next opened page follows. The
    // test goes through both directions, checking the file after each.
    void openMaxAndRestoreAreRemembered()
    {
        Started s;
        TfrmPage *first = s.window->services().pages.OpenPage(false, true);
        QVERIFY(first->IsMaximized());
        QCOMPARE(first->pos(), QPoint(0, 0));
        // A maximized page is 4 pixels smaller than the page area in both directions: an area of
        // 900 by 500 gives a page of 896 by 496.
        QCOMPARE(first->size(), s.window->services().pages.pageArea() - QSize(4, 4));
        QVERIFY(s.window->findChild<QWidget *>(QStringLiteral("pnlSystem"))->isVisible());

        first->systemCommandRestore();
        QVERIFY(!first->IsMaximized());
        // Back to the size it was opened with, not to the sub-window's own idea of it.
        QCOMPARE(first->size(), pages::defaultPageSize(s.window->findChild<QMdiArea *>()->viewport()->size()));
        // The value is compared as bytes, and the trailing line end makes sure that nothing
        // follows it on the line.
        QVERIFY(s.ini().contains("OpenMax=\xB7\xF1\r\n"));
        QVERIFY(!s.window->findChild<QWidget *>(QStringLiteral("pnlSystem"))->isVisible());

        // Opened after the restore above, so it must come up in its normal frame without any call
        // on the page itself.
        TfrmPage *second = s.window->services().pages.OpenPage(false, true);
        QVERIFY(!second->IsMaximized());
        second->systemCommandMaximize();
        QVERIFY(second->IsMaximized());
        QVERIFY(s.ini().contains("OpenMax=yes\r\n"));
    }

    // A maximized page is frameless, so minimizing has to give the frame back and restoring has to
    // take it away again, without losing the maximized state in between.
    void minimizedMaximizedPageKeepsACaptionAndComesBackMaximized()
    {
        Started s;
        TfrmPage *page = s.window->services().pages.OpenPage(false, true);
        QVERIFY(page->IsMaximized());
        QVERIFY(page->windowFlags().testFlag(Qt::FramelessWindowHint));

        page->showMinimized();
        // Without a frame a minimized page would be nothing but an invisible strip.
        QVERIFY(!page->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(page->isMinimized());

        // Asks for the normal state, yet the page must return maximized because that is what it
        // was before it was minimized.
        page->showNormal();
        QTRY_VERIFY(page->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(page->IsMaximized());
        QCOMPARE(page->size(), s.window->services().pages.pageArea() - QSize(4, 4));
        QVERIFY(s.window->findChild<QWidget *>(QStringLiteral("pnlSystem"))->isVisible());
    }

    void closingTheActivePageShowsTheNextOne()
    {
        Started s;
        TfrmPage *back = s.window->services().pages.OpenPage(false, true);
        MainWindowFixture::fake(back)->finishNavigation(QStringLiteral("http://back.test/"), QStringLiteral("Back"));
        TfrmPage *front = s.window->services().pages.OpenPage(false, true);
        MainWindowFixture::fake(front)->finishNavigation(QStringLiteral("http://front.test/"), QStringLiteral("Front"));
        QCOMPARE(s.window->services().pages.activePage(), front);

        // close() returns true only when the page accepted the close, so a refused close fails
        // here and not in the checks that follow.
        QVERIFY(front->close());
        QCOMPARE(s.window->services().pages.activePage(), back);
        // The address box and the window title must follow the new front page without another
        // navigation event from it.
        QCOMPARE(windowPart<navigation::AddressBar>(*s.window).cbAddress()->currentText(), QStringLiteral("http://back.test/"));
        QVERIFY(s.window->windowTitle().contains(QStringLiteral("Back")));
    }

    // The order of use decides which page comes next, not the order of opening: when B closes, A
    // follows although C was opened last.
    void closingTheActivePageBringsBackTheOneUsedBefore()
    {
        Started s;
        PageWindows &pages = s.window->services().pages;
        TfrmPage *a = pages.OpenPage(false, true);
        TfrmPage *b = pages.OpenPage(false, true);
        TfrmPage *c = pages.OpenPage(false, true);
        // The user clicks the tab of A, then the tab of B.
        for (TfrmPage *page : {a, b}) {
            QTest::mouseClick(page->TabButton(), Qt::LeftButton);
            QCOMPARE(pages.activePage(), page);
        }
        // The list runs from the most recently used page to the least: B was clicked last, A
        // before it, and C not since it opened. The closes below walk down this list.
        QCOMPARE(pages.pages(), (QList<TfrmPage *>{b, a, c}));

        QVERIFY(b->close());
        QCOMPARE(pages.activePage(), a);
        QVERIFY(a->TabButton()->isChecked());
        QVERIFY(a->close());
        QCOMPARE(pages.activePage(), c);
        QVERIFY(c->TabButton()->isChecked());
    }

    // Maximized by its own caption button or by the maximize command and restored with the
    // caption buttons on the menu bar, or minimized and restored from its tab.
    void arrangedPageComesBackToItsPlace_data()
    {
        // Three arrangements times three ways of leaving the place give nine rows, named for
        // example "actCascade, minimize".
        QTest::addColumn<QString>("arrangement");
        QTest::addColumn<QString>("away");
        for (const char *arrangement : {"actCascade", "actTileHorizontally", "actTileVertically"}) {
            for (const char *away : {"caption maximize", "maximize command", "minimize"})
                QTest::addRow("%s, %s", arrangement, away) << QString::fromLatin1(arrangement) << QString::fromLatin1(away);
        }
    }
    void arrangedPageComesBackToItsPlace()
    {
        QFETCH(QString, arrangement);
        QFETCH(QString, away);
        Started s;
        PageWindows &pages = s.window->services().pages;
        for (int i = 0; i < 3; ++i)
            pages.OpenPage(false, true);
        // Refreshes the enabled states for the three open pages first, since triggering a disabled
        // QAction does nothing.
        s.window->services().actions.updateActions();
        s.window->services().actions.action(arrangement)->trigger();
        TfrmPage *front = pages.activePage();
        // Taken after the arrangement and before the page leaves its place; the final check wants
        // exactly this position and size back, not a default one.
        const QRect arranged = front->geometry();
        QVERIFY(!front->IsMaximized());

        if (away == QLatin1String("minimize")) {
            front->showMinimized();
            QVERIFY(front->isMinimized());
            // The tab click stands for the user's way back from the minimized state; the other two
            // rows use the button on the menu bar instead.
            QTest::mouseClick(front->TabButton(), Qt::LeftButton);
            QTRY_VERIFY(!front->isMinimized());
        } else {
            if (away == QLatin1String("caption maximize"))
                front->showMaximized();
            else
                front->systemCommandMaximize();
            QTRY_VERIFY(front->IsMaximized());
            QCOMPARE(front->geometry(), QRect(QPoint(0, 0), pages.pageArea() - QSize(4, 4)));
            auto *restore = s.window->findChild<QAbstractButton *>(QStringLiteral("fsbRestore"));
            QVERIFY(restore->isVisible());
            QTest::mouseClick(restore, Qt::LeftButton);
            QTRY_VERIFY(!front->IsMaximized());
        }
        QCOMPARE(front->geometry(), arranged);
        QVERIFY(front->widget()->isVisible());
        QVERIFY(!front->windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    // Pages that opened maximized and are all restored: each in a place of its own, where every
    // caption shows.
    void restoreAllSpreadsThePages()
    {
        Started s;
        PageWindows &pages = s.window->services().pages;
        for (int i = 0; i < 3; ++i)
            QVERIFY(pages.OpenPage(false, true)->IsMaximized());
        s.window->services().actions.updateActions();
        s.window->services().actions.action(QStringLiteral("actRestoreAll"))->trigger();
        const QList<TfrmPage *> all = pages.pages();
        // Waits until no page is maximized, because geometry read earlier could still be that of a
        // maximized page.
        QTRY_VERIFY(std::none_of(all.begin(), all.end(), [](TfrmPage *page) { return page->IsMaximized(); }));
        const QRect area(QPoint(0, 0), pages.pageArea() - QSize(4, 4));
        // Collects the distinct top edges. All pages have the same size, so two sharing a top
        // could hide a caption; three pages with tops 0, 20 and 20 would leave two entries and
        // fail.
        QSet<int> tops;
        for (TfrmPage *page : all) {
            QVERIFY(area.contains(page->geometry()));
            QCOMPARE(page->size(), pages::defaultPageSize(area.size()));
            tops.insert(page->y());
        }
        QCOMPARE(tops.size(), all.size());
    }

    // A pop-up opened behind waits out of sight, with any place and size its script asks for,
    // until its first navigation; then it takes its place in the page area behind the front
    // page: maximized like every new page while "OpenMax" is on, or restored where its script
    // asked.
    void backgroundPopupWaitsOutOfSightUntilItNavigates_data()
    {
        // An empty QRect is not valid, which the test uses as the mark for a script that asks for
        // nothing.
        QTest::addColumn<QRect>("scriptGeometry");
        QTest::newRow("no script geometry") << QRect();
        QTest::newRow("script geometry") << QRect(40, 30, 320, 240);
    }
    void backgroundPopupWaitsOutOfSightUntilItNavigates()
    {
        QFETCH(QRect, scriptGeometry);
        Started s{QStringList{QStringLiteral("PopupForeground=否")}};
        TfrmPage *front = s.window->services().pages.OpenPage(false, true);
        TfrmPage *popup = s.window->services().pages.OpenPage(true, true);
        QVERIFY(popup->PendingNewWindow());
        QVERIFY(popup->OpenInBackground());
        QCOMPARE(s.window->services().pages.activePage(), front);
        const QRect waiting = popup->geometry();
        // Out of sight means to the right of the window: with a top panel 1000 pixels wide, the
        // waiting page starts at x 1100 or beyond.
        QVERIFY(waiting.x() >= windowPart<chrome::WindowChrome>(*s.window).bars().pnlTop()->width() + 100);

        FakeWebBrowser *wb = MainWindowFixture::fake(popup);
        if (scriptGeometry.isValid()) {
            // The four values arrive as separate events. They must be remembered while the page
            // waits, since moving it now would bring it into view.
            emit wb->OnWindowSetLeft(scriptGeometry.x());
            emit wb->OnWindowSetTop(scriptGeometry.y());
            emit wb->OnWindowSetWidth(scriptGeometry.width());
            emit wb->OnWindowSetHeight(scriptGeometry.height());
            QCOMPARE(popup->geometry(), waiting);
        }
        // The first finished navigation ends the wait and applies the remembered values, while the
        // front page stays in front.
        wb->finishNavigation(QStringLiteral("http://popup.test/"), QStringLiteral("P"));
        QVERIFY(!popup->PendingNewWindow());
        QCOMPARE(s.window->services().pages.activePage(), front);
        QCOMPARE(popup->ScriptSetGeometry(), scriptGeometry.isValid());
        QCOMPARE(popup->IsMaximized(), !scriptGeometry.isValid());
        if (scriptGeometry.isValid())
            QCOMPARE(popup->geometry(), scriptGeometry);
        else
            QCOMPARE(popup->pos(), QPoint(0, 0));
    }

    // Width and height alone count as script geometry, so the pop-up opens restored even though
    // new pages are maximized here. No position is sent, and none is checked.
    void scriptSizedPopupOpensRestored()
    {
        Started s;
        s.window->services().pages.OpenPage(false, true);
        TfrmPage *popup = s.window->services().pages.OpenPage(true, true);
        FakeWebBrowser *wb = MainWindowFixture::fake(popup);
        emit wb->OnWindowSetWidth(400);
        emit wb->OnWindowSetHeight(300);
        wb->finishNavigation(QStringLiteral("http://sized.test/"), QStringLiteral("Sized"));
        QVERIFY(popup->ScriptSetGeometry());
        QVERIFY(!popup->IsMaximized());
        QCOMPARE(popup->size(), QSize(400, 300));
    }

    // Rows on both sides of the limits: a width must be above 30, and a left or top above 0. Left
    // and top also have an upper limit, tied to the window's size.
    void scriptGeometryLimits_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("applied");
        QTest::newRow("width 30 ignored") << "width" << 30 << false;
        QTest::newRow("width 31 applied") << "width" << 31 << true;
        QTest::newRow("height 30 ignored") << "height" << 30 << false;
        QTest::newRow("left 0 ignored") << "left" << 0 << false;
        QTest::newRow("left 1 applied") << "left" << 1 << true;
        // Becomes the panel width less 100 in the test, so 900 for a panel 1000 wide, and is still
        // refused.
        QTest::newRow("left at the panel edge ignored") << "left" << -100 << false;
        QTest::newRow("top 0 ignored") << "top" << 0 << false;
        QTest::newRow("top 5 applied") << "top" << 5 << true;
        QTest::newRow("top near the area bottom ignored") << "top" << -30 << false;
    }
    void scriptGeometryLimits()
    {
        QFETCH(QString, what);
        QFETCH(int, value);
        QFETCH(bool, applied);
        Started s{QStringList{QStringLiteral("OpenMax=否")}};
        TfrmPage *page = s.window->services().pages.OpenPage(false, true);
        FakeWebBrowser *wb = MainWindowFixture::fake(page);
        // The starting values differ from those in the applied rows (31 against 500, 1 and 5
        // against 10), so an accepted value always shows as a change.
        page->setGeometry(10, 10, 500, 400);
        const QRect before = page->geometry();
        // Negative rows count back from the limits of this window.
        if (what == QLatin1String("left") && value < 0)
            value += windowPart<chrome::WindowChrome>(*s.window).bars().pnlTop()->width();
        if (what == QLatin1String("top") && value < 0)
            value += s.window->services().pages.pageArea().height();
        if (what == QLatin1String("width"))
            emit wb->OnWindowSetWidth(value);
        else if (what == QLatin1String("height"))
            emit wb->OnWindowSetHeight(value);
        else if (what == QLatin1String("left"))
            emit wb->OnWindowSetLeft(value);
        else
            emit wb->OnWindowSetTop(value);
        QCOMPARE(page->geometry() != before, applied);
    }

    void eventsOfAClosingPageChangeNothing()
    {
        Started s;
        TfrmPage *page = s.window->services().pages.OpenPage(false, true);
        FakeWebBrowser *wb = MainWindowFixture::fake(page);
        wb->finishNavigation(QStringLiteral("http://a.test/"), QStringLiteral("A"));
        // While this flag is set, title and progress events must leave the page as it was. The
        // same progress event is sent again after the flag is cleared, which shows that the flag
        // was what held it back: 50 of 100 then reads as 50 percent.
        s.window->services().pages.ClosingAll = true;
        emit wb->OnTitleChange(QStringLiteral("changed"));
        emit wb->OnProgressChange(50, 100);
        QCOMPARE(page->TabCaption(), QStringLiteral("A"));
        QCOMPARE(page->IconIndex(), 9);
        s.window->services().pages.ClosingAll = false;
        emit wb->OnProgressChange(50, 100);
        QCOMPARE(page->IconIndex(), 5);
        QCOMPARE(page->ProgressPercent(), 50);
    }

    void scriptAddressWithoutDocumentIsCancelled()
    {
        Started s;
        TfrmPage *page = s.window->services().pages.OpenPage(false, true);
        FakeWebBrowser *wb = MainWindowFixture::fake(page);
        // A false result means the navigation was cancelled. The mixed case shows that the scheme
        // is recognized however it is spelled; once a document has loaded, a script address goes
        // through.
        QVERIFY(!wb->finishNavigation(QStringLiteral("JavaScript:alert(1)"), QString()));
        QVERIFY(wb->finishNavigation(QStringLiteral("http://doc.test/"), QStringLiteral("Doc")));
        QVERIFY(wb->finishNavigation(QStringLiteral("javascript:void(0)"), QStringLiteral("Doc")));
    }

    void scriptCloseClosesThePage()
    {
        Started s;
        TfrmPage *page = s.window->services().pages.OpenPage(false, true);
        // QPointer turns null when the page is deleted, so the wait below can watch for the
        // deletion without touching a dead object.
        QPointer<TfrmPage> watched(page);
        QVERIFY(!MainWindowFixture::fake(page)->requestClose());
        QTRY_VERIFY(!watched);
        QCOMPARE(s.window->services().pages.count(), 0);
    }

    void framesDoNotChangeTheAddress()
    {
        Started s;
        TfrmPage *page = s.window->services().pages.OpenPage(false, true);
        FakeWebBrowser *wb = MainWindowFixture::fake(page);
        wb->finishNavigation(QStringLiteral("http://top.test/"), QStringLiteral("Top"));
        // The false argument marks the event as coming from a frame, so its address must not
        // replace that of the page.
        emit wb->OnNavigateComplete2(false, QStringLiteral("http://frame.test/"));
        QCOMPARE(page->Url(), QStringLiteral("http://top.test/"));
    }
};

// Supplies the program's entry point for this test class. The moc include after it is needed
// because a class with Q_OBJECT is defined in a source file rather than a header.
POMELO_WINDOW_TEST_MAIN(TestPageWindow)
#include "tst_pagewindow.moc"
