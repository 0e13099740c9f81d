/*
 * Switches a started main window in and out of full screen and checks its bars, its window state
 * and its settings file. The state is recorded before the switch and compared after it, and
 * pomelo.ini is compared byte by byte because these changes are passing ones that must not be
 * stored. Two further tests interrupt the normal course, one by minimizing the window and one by
 * hiding it to the tray. The rule that picks the state to return to is also tested by itself,
 * without a window.
 */
#include <QAction>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "MainWindowFixture.h"
#include "ui/chrome/ChromeRules.h"
#include "ui/chrome/WindowChrome.h"
#include "core/commands/ActionManager.h"
#include "tests/support/WindowPart.h"

namespace {

// The window's own place, so that its geometry is known.
const QStringList Placed{QStringLiteral("Left=60"), QStringLiteral("Top=40"), QStringLiteral("Width=520"),
                          QStringLiteral("Height=380")};

// shownBars reports in this order, so the expected lists have to keep it.
const char *const Bars[] = {"pnlButtons", "bpAddress", "pnlLinksBar", "bpTabs", "bpStatus"};

struct Started
{
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;

    // The fixed place comes first in the settings and the test's own lines follow it.
    explicit Started(const QStringList &ini)
    {
        window = fixture.startedWindow(Placed + ini);
    }
    QWidget *widget(const char *name) const { return window->findChild<QWidget *>(QLatin1String(name)); }
    // isHidden tells whether the bar itself was hidden; isVisible would also turn false because of
    // a hidden parent. The name must be that of an existing widget, as the pointer is used
    // unchecked.
    bool shown(const char *name) const { return !widget(name)->isHidden(); }
    QStringList shownBars() const
    {
        QStringList names;
        for (const char *name : Bars) {
            if (shown(name))
                names.append(QLatin1String(name));
        }
        return names;
    }
    // The same command enters and leaves, so tests call this in pairs.
    void fullScreen() const { window->services().actions.action(QStringLiteral("actFullScreen"))->trigger(); }
};

} // namespace

// Lets the flags type be used as a test data column and be fetched from it.
Q_DECLARE_METATYPE(Qt::WindowStates)

// Full screen: the bars it shows and hides, and the window it returns to.
class TestFullScreen : public QObject
{
    Q_OBJECT
private slots:
    void stateToReturnTo_data()
    {
        QTest::addColumn<Qt::WindowStates>("saved");
        QTest::addColumn<Qt::WindowStates>("back");
        using S = Qt::WindowStates;
        // A remembered normal or maximized state comes back unchanged.
        QTest::newRow("normal") << S(Qt::WindowNoState) << S(Qt::WindowNoState);
        QTest::newRow("maximized") << S(Qt::WindowMaximized) << S(Qt::WindowMaximized);
        // Hiding to the tray while in full screen replaced the remembered state.
        QTest::newRow("full screen") << S(Qt::WindowFullScreen) << S(Qt::WindowMaximized);
    }
    void stateToReturnTo()
    {
        QFETCH(Qt::WindowStates, saved);
        QFETCH(Qt::WindowStates, back);
        QCOMPARE(Qt::WindowStates(chrome::stateAfterFullScreen(saved)), back);
    }

    void enteringAndLeavingRestoresBarsAndWindow_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal window, default bars") << QStringList{QStringLiteral("Maximized=否")} << false;
        // Starts with the links bar alone, the opposite of what full screen shows, so both
        // directions of the change are seen.
        QTest::newRow("maximized window, links only")
            << QStringList{QStringLiteral("Maximized=yes"), QStringLiteral("ButtonsBar=否"),
                           QStringLiteral("AddressBar=否"), QStringLiteral("Linksbar=yes"),
                           QStringLiteral("TabsBar=否"), QStringLiteral("StatusBar=否")}
            << true;
    }
    void enteringAndLeavingRestoresBarsAndWindow()
    {
        QFETCH(QStringList, ini);
        QFETCH(bool, maximized);
        Started s(ini);
        const QStringList bars = s.shownBars();
        // Taken before the switch, since the window's geometry afterwards is that of the whole
        // screen.
        const QRect normalGeometry = s.window->normalGeometry();
        const QByteArray settingsBefore = s.fixture.readFile(QStringLiteral("pomelo.ini"));

        s.fullScreen();
        QVERIFY(s.window->isFullScreen());
        // The state flag is set at once, but the window system may apply the new size later, hence
        // the retry.
        QTRY_COMPARE(s.window->geometry(), s.window->screen()->geometry());
        QCOMPARE(s.fixture.readFile(QStringLiteral("pomelo.ini")), settingsBefore);
        // The same three bars are expected for both rows: the second has them all switched off in
        // its settings and still gets them here, while its links bar goes.
        QCOMPARE(s.shownBars(), (QStringList{"pnlButtons", "bpAddress", "bpTabs"}));
        QVERIFY(s.shown("pnlBottom"));
        QVERIFY(s.window->services().actions.MainMenuBar()->isHidden());

        s.fullScreen();
        QVERIFY(!s.window->isFullScreen());
        QCOMPARE(s.window->isMaximized(), maximized);
        // The chrome keeps its own idea of being maximized, which has to agree with the window's
        // flag.
        QCOMPARE(windowPart<chrome::WindowChrome>(*s.window).IsWindowMaximized(), maximized);
        QCOMPARE(s.shownBars(), bars);
        QVERIFY(!s.window->services().actions.MainMenuBar()->isHidden());
        if (!maximized)
            QTRY_COMPARE(s.window->geometry(), normalGeometry);
        // No bar key, no size and no position was written.
        QCOMPARE(s.fixture.readFile(QStringLiteral("pomelo.ini")), settingsBefore);
    }

    // A second start's hand-off brings a minimized window back as it was before, and the
    // stored maximized state stays as it is.
    void handOffToMinimizedWindowKeepsItsState_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("normal") << false << false;
        QTest::newRow("maximized") << true << false;
        // Starts maximized and then enters full screen, so the test expects isMaximized to be
        // false (true && !true) and isFullScreen to be true.
        QTest::newRow("full screen") << true << true;
    }
    void handOffToMinimizedWindowKeepsItsState()
    {
        QFETCH(bool, maximized);
        QFETCH(bool, fullScreen);
        Started s({maximized ? QStringLiteral("Maximized=yes") : QStringLiteral("Maximized=否")});
        if (fullScreen)
            s.fullScreen();
        const QStringList bars = s.shownBars();
        const QByteArray settingsBefore = s.fixture.readFile(QStringLiteral("pomelo.ini"));

        // Adds the minimized flag to the others; setting it alone would drop the maximized or full
        // screen flag that has to come back.
        s.window->setWindowState(s.window->windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(s.window->isMinimized());
        // The receiving end of the hand-off is called directly, so no second process is needed.
        s.window->WMCopyData(QString());

        QTRY_VERIFY(!s.window->isMinimized());
        QCOMPARE(s.window->isMaximized(), maximized && !fullScreen);
        QCOMPARE(s.window->isFullScreen(), fullScreen);
        QCOMPARE(s.shownBars(), bars);
        QCOMPARE(s.fixture.readFile(QStringLiteral("pomelo.ini")), settingsBefore);
    }

    // The window starts out normal, yet leaves full screen maximized: coming back from the tray
    // made full screen the remembered state, and stateAfterFullScreen turns that into maximized,
    // as in the last row of stateToReturnTo_data.
    void trayInFullScreenReturnsToFullScreenThenMaximized()
    {
        Started s({QStringLiteral("Maximized=否")});
        s.fullScreen();
        windowPart<chrome::WindowChrome>(*s.window).HideToTray();
        windowPart<chrome::WindowChrome>(*s.window).ShowFromTray();
        QVERIFY(s.window->isFullScreen());
        s.fullScreen();
        QVERIFY(s.window->isMaximized());
        QVERIFY(!s.window->services().actions.MainMenuBar()->isHidden());
    }
};

POMELO_WINDOW_TEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
