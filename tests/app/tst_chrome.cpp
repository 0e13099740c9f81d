/*
 * Starts a main window of known size and operates its bars through their commands and its caption
 * buttons through clicks. The layout tests compare positions in window coordinates, so bars from
 * different panels can be measured against each other. Commands are checked right after they are
 * triggered, while the effects of the caption buttons are waited for, as they arrive through the
 * event loop.
 */
#include <QAction>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "core/commands/ActionManager.h"

namespace {

// The window's own place, so that its geometry is known.
const QStringList Placed{QStringLiteral("Maximized=否"), QStringLiteral("Width=700"),
                          QStringLiteral("Height=500")};

// Members are destroyed in reverse order, so the window goes before the fixture it was started
// from. Keep the fixture declared first.
struct Started
{
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;

    explicit Started(const QStringList &ini = {})
    {
        window = fixture.startedWindow(Placed + ini);
    }
    // Returns null when no child has the name; the tests use the result unchecked, so a renamed
    // widget stops them here.
    QWidget *widget(const char *name) const { return window->findChild<QWidget *>(QLatin1String(name)); }
    QAction *action(const char *name) const { return window->services().actions.action(QLatin1String(name)); }
    // Mapped into the window, as the bars lie in two different panels.
    QRect place(const char *name) const
    {
        QWidget *bar = widget(name);
        return QRect(bar->mapTo(window.get(), QPoint(0, 0)), bar->size());
    }
    static QString value(const char *key) { return settings::ReadSetting(QLatin1String(key), QString()); }
};

} // namespace

// The bars above and below the pages, their commands, and the caption buttons of a maximized page.
class TestChrome : public QObject
{
    Q_OBJECT
private slots:
    void barCommandsShowHideAndRemember_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("shownAtStart");
        QTest::newRow("standard buttons") << "actStandardButtons" << "pnlButtons" << "ButtonsBar" << true;
        QTest::newRow("address bar") << "actAddressBar" << "bpAddress" << "AddressBar" << true;
        // The links bar is the one bar hidden at the start, so its command is tested from the
        // other side: the first trigger shows it.
        QTest::newRow("links bar") << "actLinksBar" << "pnlLinksBar" << "Linksbar" << false;
        QTest::newRow("tab strip") << "actPageTabs" << "bpTabs" << "TabsBar" << true;
        QTest::newRow("status bar") << "actStatusBar" << "bpStatus" << "StatusBar" << true;
    }
    void barCommandsShowHideAndRemember()
    {
        QFETCH(QString, command);
        QFETCH(QString, bar);
        QFETCH(QString, key);
        QFETCH(bool, shownAtStart);
        Started s;
        QAction *action = s.window->services().actions.action(command);
        QWidget *panel = s.window->findChild<QWidget *>(bar);
        // The checked state is read only after updateActions, here and in the loop; the trigger
        // alone is not relied on to refresh it.
        s.window->services().actions.updateActions();
        QCOMPARE(action->isChecked(), shownAtStart);
        QCOMPARE(panel->isVisible(), shownAtStart);
        // Two triggers cover both directions and end in the starting state: the address bar goes
        // hidden then shown, the links bar shown then hidden.
        for (const bool shown : {!shownAtStart, shownAtStart}) {
            action->trigger();
            QCOMPARE(panel->isVisible(), shown);
            QCOMPARE(settings::ReadSetting(key, QString()), settings::BoolToSetting(shown));
            s.window->services().actions.updateActions();
            QCOMPARE(action->isChecked(), shown);
        }
    }

    void hiddenBarsGiveTheirRoomToThePages()
    {
        Started s;
        QWidget *area = s.widget("pageArea");
        const int height = area->height();
        s.action("actAddressBar")->trigger();
        // Without the address bar the pages gain 29 pixels: 28 and the 1 pixel that separates the
        // top bars.
        QCOMPARE(area->height(), height + 28 + 1);
        s.action("actStatusBar")->trigger();
        // The gains add up: 28 + 1 + 22 makes 51 pixels over the first height, with no extra gap
        // for the status bar.
        QCOMPARE(area->height(), height + 28 + 1 + 22);
    }

    // The bottom panel must stay while either of its two bars is shown and go when both are
    // hidden. The steps hide the tabs, then the status bar, and bring them back in the opposite
    // order.
    void bottomPanelFollowsTabsAndStatus()
    {
        Started s;
        s.action("actPageTabs")->trigger();
        QVERIFY(s.widget("pnlBottom")->isVisible());
        s.action("actStatusBar")->trigger();
        QVERIFY(!s.widget("pnlBottom")->isVisible());
        s.action("actStatusBar")->trigger();
        QVERIFY(s.widget("pnlBottom")->isVisible());
        s.action("actPageTabs")->trigger();
        // QRect::bottom() is the last row inside the bar, so bottom() + 1 is the first row below
        // it: the tab strip touches the status bar, which ends at the window's lower edge.
        QCOMPARE(s.place("bpTabs").bottom() + 1, s.place("bpStatus").top());
        QCOMPARE(s.place("bpStatus").bottom() + 1, s.window->height());
    }

    void topBarsKeepTheirOrder()
    {
        Started s;
        QCOMPARE(s.window->services().actions.MainMenuBar()->y(), 2);
        s.action("actAddressBar")->trigger();
        // With the address bar hidden, the links bar has to move up into its place. The + 2 below
        // leaves one free row: a bar whose bottom() is 53 is followed by one starting at 55, with
        // row 54 between.
        s.action("actLinksBar")->trigger();
        // Right under the buttons, 1 pixel apart.
        QCOMPARE(s.place("pnlLinksBar").top(), s.place("pnlButtons").bottom() + 2);
        // Shown last, the address bar still goes above the links bar and pushes it down, so the
        // order does not depend on which bar was shown first.
        s.action("actAddressBar")->trigger();
        QCOMPARE(s.place("bpAddress").top(), s.place("pnlButtons").bottom() + 2);
        QCOMPARE(s.place("pnlLinksBar").top(), s.place("bpAddress").bottom() + 2);
        // The address bar must close up to the menu bar once the buttons are gone.
        s.action("actStandardButtons")->trigger();
        QCOMPARE(s.place("bpAddress").top(), s.window->services().actions.MainMenuBar()->geometry().bottom() + 2);
    }

    void captionButtonsActOnTheFrontMaximizedPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("restore") << "fsbRestore";
        QTest::newRow("minimize") << "fsbMinimize";
        QTest::newRow("close") << "fsbClose";
    }
    void captionButtonsActOnTheFrontMaximizedPage()
    {
        QFETCH(QString, button);
        Started s;
        TfrmPage *behind = s.window->services().pages.OpenPage(false, true);
        // Opened last, this page is in front. Both are maximized, so a button that picked the
        // wrong page would show up in the checks on the other one.
        TfrmPage *front = s.window->services().pages.OpenPage(false, true);
        QVERIFY(front->IsMaximized() && behind->IsMaximized());
        QWidget *pnlSystem = s.widget("pnlSystem");
        QVERIFY(pnlSystem->isVisible());
        QCOMPARE(pnlSystem->x(), s.window->frameGeometry().width() - 76);

        pnlSystem->findChild<QToolButton *>(button)->click();
        // The request reaches the page once the click has been handled.
        QCOMPARE(s.window->services().pages.count(), 2);
        // Nothing may have happened to the page yet, so this must stay before the first QTRY
        // check, which runs the event loop.
        QVERIFY(front->IsMaximized() && !front->isMinimized());
        if (button == QLatin1String("fsbClose")) {
            QTRY_COMPARE(s.window->services().pages.count(), 1);
            // The page behind takes over as the active one, and being maximized it keeps the
            // caption buttons on screen.
            QCOMPARE(s.window->services().pages.activePage(), behind);
            QVERIFY(pnlSystem->isVisible());
        } else if (button == QLatin1String("fsbMinimize")) {
            QTRY_VERIFY(front->isMinimized());
            // A minimized page must not outlive the test's main window (it reports to it).
            front->close();
        } else {
            QTRY_VERIFY(!front->IsMaximized());
        }
        QVERIFY(behind->IsMaximized());
    }
};

POMELO_WINDOW_TEST_MAIN(TestChrome)
#include "tst_chrome.moc"
