/*
 * Drives the pop-up blocker of a main window whose web controls are fakes, so a test raises a
 * request for a new window itself and has the answer when the call returns. Two table tests check
 * the bare rules in popup:: without a window. Tests of a running window build a Started, which
 * writes the settings, starts the window and opens a page; they then set the blocker's state and
 * ask through a page's fake control. The outcome is read from the page handed back, the number of
 * pages and the caption of the counter panel. Settings changed by a command are read back from
 * pomelo.ini.
 */
#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "MainWindowFixture.h"
#include "pages/popup/PopupBlocker.h"
#include "pages/popup/PopupRules.h"
#include "ui/chrome/StatusPanels.h"
#include "core/commands/ActionManager.h"
#include "tests/support/WindowPart.h"

namespace {

// Pages open in their normal frame.
const QStringList NormalPages{QStringLiteral("OpenMax=否")};

// A started main window over fake controls with one page in front.
struct Started
{
    // Declared before the window, so it is built first and destroyed last: the window goes while
    // the fixture that made it still stands.
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;
    // Not owned, and not updated by start(): a test that restarts the window has to set it again
    // before asking from it.
    TfrmPage *front = nullptr;

    explicit Started(const QStringList &ini = {})
    {
        // Written before start(), so the window finds these lines when it is made; a test's own
        // lines come last.
        fixture.writeIni(MainWindowFixture::QuietStart + NormalPages + ini);
        start();
        front = window->services().pages.OpenPage(false, true);
    }
    // Kept apart from the constructor so that a test can start a second window over the same
    // fixture and settings file. It opens no page.
    void start()
    {
        window = fixture.makeWindow();
        window->resize(1000, 700);
        MainWindowFixture::finishStart(*window);
    }
    PopupBlocker &blocker() { return windowPart<PopupBlocker>(*window); }
    // The caption ends in a blank, "0 " for none refused, and comparisons have to include it.
    QString counter() const { return windowPart<StatusPanels>(*window).fpStopper()->text(); }
    // Raw bytes, so that a test can check the encoding and the line ends as well as the values.
    QByteArray ini() const { return fixture.readFile(QStringLiteral("pomelo.ini")); }
    // A script of the page asks for a window: the page that received it, or null.
    TfrmPage *request(TfrmPage *page, bool userInitiated = false)
    {
        // Taken before the request, so that a page counts as opened only if the total grew by
        // exactly one, as from 1 to 2.
        const int before = window->services().pages.count();
        WebBrowser *target = MainWindowFixture::fake(page)->requestNewWindow(userInitiated);
        if (!target)
            return nullptr;
        // The control hands back a browser, not a page, so the page is found as the one whose WB()
        // is that browser.
        for (TfrmPage *opened : window->services().pages.pages()) {
            if (opened->WB() == target)
                return window->services().pages.count() == before + 1 ? opened : nullptr;
        }
        return nullptr;
    }
};

} // namespace

// The pop-up blocker: which requests for new windows a page gets, the gesture window,
// the counter of refused windows and the two commands.
class TestPopup : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix an order of precedence. A closing page is refused even with the blocker off;
    // next, a blocker that is off permits pages in front and behind alike. With it on, the page
    // must be in front and have a gesture or a context menu: front, on, gesture gives true, while
    // the same page without either sign gives false.
    void decisionTable_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("blockerOn");
        QTest::addColumn<bool>("gesture");
        QTest::addColumn<bool>("contextMenu");
        QTest::addColumn<bool>("permitted");
        QTest::newRow("script in the front page") << false << true << true << false << false << false;
        QTest::newRow("during a gesture") << false << true << true << true << false << true;
        QTest::newRow("from the context menu") << false << true << true << false << true << true;
        // Both signs are set here, so the refusal can come only from the page not being in front.
        QTest::newRow("page behind, with a gesture") << false << false << true << true << true << false;
        QTest::newRow("blocker off, page behind") << false << false << false << false << false << true;
        QTest::newRow("blocker off, front page") << false << true << false << false << false << true;
        QTest::newRow("closing page, blocker off") << true << true << false << true << false << false;
        QTest::newRow("closing page, gesture") << true << true << true << true << true << false;
    }
    void decisionTable()
    {
        popup::NewWindowRequest request;
        QFETCH(bool, closing);
        QFETCH(bool, active);
        QFETCH(bool, blockerOn);
        QFETCH(bool, gesture);
        QFETCH(bool, contextMenu);
        request.pageIgnoresEvents = closing;
        request.pageIsActive = active;
        request.stopAutoPopup = blockerOn;
        request.userGesture = gesture;
        request.contextMenuShown = contextMenu;
        QTEST(popup::permitsNewWindow(request), "permitted");
    }

    // A caption is read as a number with blanks around it ignored, and written as the next number
    // with one blank after it: "  41  " becomes "42 ". An empty caption counts as zero.
    void counterCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("next");
        QTest::newRow("first") << "0 " << "1 ";
        QTest::newRow("carry") << "9 " << "10 ";
        QTest::newRow("blanks around") << "  41  " << "42 ";
        // 2147483647 is the largest signed 32-bit value, so a count held in a 32-bit int could not
        // give this result.
        QTest::newRow("beyond 32 bits") << "2147483647 " << "2147483648 ";
        QTest::newRow("empty") << "" << "1 ";
    }
    void counterCaption()
    {
        QFETCH(QString, caption);
        QTEST(popup::nextBlockedCaption(caption), "next");
    }

    void scriptWindowIsRefusedAndCounted()
    {
        Started s;
        QCOMPARE(s.counter(), QStringLiteral("0 "));
        // Two requests are refused, this one and the next, hence the "2 " below.
        QVERIFY(!s.request(s.front));
        // The engine's own word lasts for seconds after a click: it is no gesture.
        QVERIFY(!s.request(s.front, true));
        QCOMPARE(s.window->services().pages.count(), 1);
        QCOMPARE(s.counter(), QStringLiteral("2 "));
    }

    // A count of four digits shows whole, beside the panel's picture.
    void counterFitsItsPanel()
    {
        Started s;
        QLabel *panel = windowPart<StatusPanels>(*s.window).fpStopper();
        // The next count is worked out from the caption itself, so setting the text to 999 is
        // enough to reach four digits with one refusal.
        panel->setText(QStringLiteral("999 "));
        QVERIFY(!s.request(s.front));
        QCOMPARE(s.counter(), QStringLiteral("1000 "));
        const QLabel *picture = panel->findChild<QLabel *>(QStringLiteral("ImgStopper"));
        QVERIFY(picture);
        // The room to the right of the picture must hold the text's full advance width, trailing
        // blank included. A failure prints the panel's width.
        QVERIFY2(panel->contentsRect().width() - picture->geometry().right()
                     >= panel->fontMetrics().horizontalAdvance(s.counter()),
                 qPrintable(QString::number(panel->width())));
    }

    void gesturePermitsOneWindow()
    {
        Started s;
        s.blocker().StartGestureWindow();
        QVERIFY(s.blocker().UserGesture());
        TfrmPage *opened = s.request(s.front);
        QVERIFY(opened);
        // The fake control has not navigated yet, so the new page is still waiting for its first
        // navigation.
        QVERIFY(opened->PendingNewWindow());
        QVERIFY(!s.blocker().UserGesture());
        // The same gesture asked twice: the second window is a pop-up.
        s.window->services().pages.bringToFront(s.front);
        // The opener was brought back to the front first; otherwise being behind would be reason
        // enough to refuse, and the test would say nothing about the spent gesture.
        QVERIFY(!s.request(s.front));
        QCOMPARE(s.counter(), QStringLiteral("1 "));
    }

    void gestureWindowEndsByItself()
    {
        Started s;
        s.blocker().StartGestureWindow();
        // The 5000 ms are the longest the test waits, not the length of the gesture window.
        QTRY_VERIFY_WITH_TIMEOUT(!s.blocker().UserGesture(), 5000);
        QVERIFY(!s.request(s.front));
        QCOMPARE(s.counter(), QStringLiteral("1 "));
    }

    void gestureWindowEndsEarly_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("another page comes to the front") << "activate";
        QTest::newRow("the page completes a navigation") << "navigate";
    }
    void gestureWindowEndsEarly()
    {
        QFETCH(QString, event);
        Started s;
        // The new page comes to the front, so the first one is brought back before the signs are
        // raised; a change of page afterwards would end them.
        TfrmPage *other = s.window->services().pages.OpenPage(false, true);
        s.window->services().pages.bringToFront(s.front);
        // Both the menu and the gesture are raised, because the event has to clear the two
        // together.
        MainWindowFixture::fake(s.front)->requestContextMenu();
        s.blocker().StartGestureWindow();
        if (event == QLatin1String("activate"))
            s.window->services().pages.bringToFront(other);
        else
            MainWindowFixture::fake(s.front)->finishNavigation(QStringLiteral("http://one.test/"), QStringLiteral("One"));
        QVERIFY(!s.blocker().UserGesture());
        QVERIFY(!s.blocker().ContextMenuShown());
    }

    void contextMenuPermitsOneWindow()
    {
        Started s;
        QCOMPARE(MainWindowFixture::fake(s.front)->requestContextMenu(), 1);
        QVERIFY(s.blocker().ContextMenuShown());
        QVERIFY(s.request(s.front));
        // The permitted window uses up the menu's sign just as it uses up a gesture, and does not
        // touch the counter.
        QVERIFY(!s.blocker().ContextMenuShown());
        QCOMPARE(s.counter(), QStringLiteral("0 "));
    }

    void pageBehindIsRefusedDuringAGesture_data()
    {
        QTest::addColumn<bool>("blockerOn");
        QTest::addColumn<bool>("permitted");
        QTest::newRow("blocker on") << true << false;
        QTest::newRow("blocker off") << false << true;
    }
    void pageBehindIsRefusedDuringAGesture()
    {
        QFETCH(bool, blockerOn);
        QFETCH(bool, permitted);
        Started s{QStringList{QStringLiteral("StopAutoPopup=") + settings::BoolToSetting(blockerOn)}};
        TfrmPage *behind = s.front;
        // Opening a second page puts it in front and leaves the first one behind; the check below
        // makes sure of that.
        s.front = s.window->services().pages.OpenPage(false, true);
        QCOMPARE(s.window->services().pages.activePage(), s.front);
        s.blocker().StartGestureWindow();
        // The request comes from the page behind while a gesture is open. With the blocker on that
        // gives null and "1 "; with it off, a page and "0 ".
        QCOMPARE(s.request(behind) != nullptr, permitted);
        QCOMPARE(s.counter(), permitted ? QStringLiteral("0 ") : QStringLiteral("1 "));
    }

    // The page's own request, as its control raises it: a closing page ignores its events, yet
    // the request still reaches the blocker, which refuses and counts it.
    void closingPageIsRefusedAndCounted()
    {
        Started s;
        s.blocker().StartGestureWindow();
        // Marked after the gesture has begun, so a page in front with an open gesture is refused
        // for closing alone.
        s.front->markClosing();
        const int pages = s.window->services().pages.count();
        QVERIFY(!MainWindowFixture::fake(s.front)->requestNewWindow(true));
        QCOMPARE(s.counter(), QStringLiteral("1 "));
        QCOMPARE(s.window->services().pages.count(), pages);
        // The rest of the close that marked it, as when pages close together.
        s.front->close();
    }

    // PopupForeground decides whether a permitted window opens in front, and a held Ctrl sends it
    // behind although the setting says yes.
    void permittedWindowPlacement_data()
    {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("inFront");
        QTest::newRow("foreground") << "yes" << false << true;
        QTest::newRow("background") << "否" << false << false;
        QTest::newRow("Ctrl held") << "yes" << true << false;
    }
    void permittedWindowPlacement()
    {
        QFETCH(QString, foreground);
        QFETCH(bool, ctrl);
        QFETCH(bool, inFront);
        Started s{QStringList{QStringLiteral("PopupForeground=") + foreground}};
        if (ctrl)
            QTest::keyPress(s.window.get(), Qt::Key_Control, Qt::ControlModifier);
        // Ctrl is already down here and stays down through the request, since the placement is
        // decided while the window opens.
        s.blocker().StartGestureWindow();
        TfrmPage *opened = s.request(s.front);
        // The keys are put back before the checks: a failed QVERIFY leaves the test at once, and a
        // modifier still held would carry over into the tests that follow.
        if (ctrl) {
            QTest::keyRelease(s.window.get(), Qt::Key_Control);
            // A test key release leaves the modifier held until the next key press.
            QTest::keyPress(s.window.get(), Qt::Key_Shift);
            QTest::keyRelease(s.window.get(), Qt::Key_Shift);
            QCOMPARE(QGuiApplication::queryKeyboardModifiers(), Qt::NoModifier);
        }
        QVERIFY(opened);
        QCOMPARE(s.window->services().pages.count(), 2);
        QCOMPARE(opened->OpenInBackground(), !inFront);
        QCOMPARE(s.window->services().pages.activePage(), inFront ? opened : s.front);
    }

    void commandsWriteTheirKeysAtOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("blocker") << "actStopPopup" << QByteArray("StopAutoPopup");
        QTest::newRow("placement") << "actPopupForeground" << QByteArray("PopupForeground");
    }
    void commandsWriteTheirKeysAtOnce()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, key);
        Started s;
        QAction *command = s.window->services().actions.action(action);
        // No setting is written for either command, so this also shows that both are on by
        // default.
        QVERIFY(command->isChecked());
        command->trigger();
        QVERIFY(!command->isChecked());
        // Read right after the trigger, with the window still running, so a value saved only at
        // exit would fail. The line ends on both sides make the match cover a whole line, not the
        // tail of a longer key.
        QVERIFY(s.ini().contains("\r\n" + key + "=\xB7\xF1\r\n"));
        const settings::Preferences &p = s.window->services().preferences.values();
        QCOMPARE(action == QLatin1String("actStopPopup") ? p.StopAutoPopup : p.PopupForeground, false);
        command->trigger();
        QVERIFY(s.ini().contains("\r\n" + key + "=yes\r\n"));
    }

    void blockerStaysOffAfterARestart()
    {
        Started s;
        s.window->services().actions.action(QStringLiteral("actStopPopup"))->trigger();
        // Destroyed before start(), because assigning the new window over the old one would let
        // both exist for a while.
        s.window.reset();
        s.start();
        QVERIFY(!s.window->services().actions.action(QStringLiteral("actStopPopup"))->isChecked());
        // The earlier front page went with the first window, and start() opens none, so a new one
        // is needed before asking.
        s.front = s.window->services().pages.OpenPage(false, true);
        // No gesture has been started: the request passes only because the blocker is still off.
        QVERIFY(s.request(s.front));
        QCOMPARE(s.counter(), QStringLiteral("0 "));
    }

    void updatePassStripsToolBarAccelerators()
    {
        Started s;
        QToolBar *bar = s.window->services().actions.MainToolBar();
        QAction *item = bar->actions().first();
        item->setText(QStringLiteral("&Marked"));
        // Run by hand, so the test need not wait for an idle pass: "&Marked" has to lose its
        // ampersand in this one call.
        s.window->services().actions.updateActions();
        QCOMPARE(item->text(), QStringLiteral("Marked"));
    }
};

POMELO_WINDOW_TEST_MAIN(TestPopup)
#include "tst_popup.moc"
