/*
 * Checks which moves, resizes and state changes of the main window end up in the settings. The
 * first tests feed tables to the rules in chrome and need no window. The others start a window,
 * change it as a user or a window manager would, and compare the stored keys with those expected.
 * Places are written with a delay after a move or resize, so these tests wait for a value where
 * the delay applies and compare at once where the write must already be done. AfterEvent lets a
 * test act between an event and that delayed write.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include "MainWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "ui/chrome/ChromeRules.h"
#include "ui/chrome/WindowChrome.h"
#include "tests/support/WindowPart.h"

using chrome::GeometryWrites;
using chrome::StateCommand;

namespace {

// "Maximized" must stay first: one test drops it with mid(1) and puts its own value in front of
// the same geometry. The size and place are ones the storing rules accept, so an unchanged key is
// not the result of a refused start value.
const QStringList RestoredStart{QStringLiteral("Maximized=否"), QStringLiteral("Left=100"),
                                QStringLiteral("Top=80"), QStringLiteral("Width=500"),
                                QStringLiteral("Height=400")};

// The window is declared after the fixture and so is destroyed before it.
struct Started
{
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;

    explicit Started(const QStringList &ini)
    {
        window = fixture.startedWindow(ini);
    }
    // A missing key gives an empty string, which cannot pass for a stored number.
    static QString value(const char *key) { return settings::ReadSetting(QLatin1String(key), QString()); }
    // The fixed order Left, Top, Width, Height lets two snapshots be compared as whole lists.
    QStringList geometryKeys() const { return {value("Left"), value("Top"), value("Width"), value("Height")}; }
};

// Runs `then` each time (or the first time) the window has taken an event of `type`: after the
// window's own handling, and before any timer that handling started.
class AfterEvent : public QObject
{
public:
    // The window is used only to install the filter; `once` decides whether the filter stays after
    // the first matching event.
    AfterEvent(QWidget &window, QEvent::Type type, bool once, std::function<void()> then)
        : m_type(type), m_once(once), m_then(std::move(then))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type) {
            // Removed before the callback runs, so a callback that causes another event of this
            // type does not start itself again.
            if (m_once)
                watched->removeEventFilter(this);
            // A filter sees the event before the window does, so calling m_then directly would be
            // too early. With `this` as context, the call is dropped if the watcher is destroyed
            // first.
            QTimer::singleShot(0, this, m_then);
        }
        // False passes the event on, so the window handles it as usual.
        return false;
    }

private:
    QEvent::Type m_type;
    bool m_once;
    std::function<void()> m_then;
};

} // namespace

// QFETCH and addColumn need these types known to the meta-type system, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(GeometryWrites)
Q_DECLARE_METATYPE(Qt::WindowStates)
Q_DECLARE_METATYPE(Qt::WindowState)
Q_DECLARE_METATYPE(StateCommand)

// Which moves and resizes of the main window are remembered, and which state changes count as
// the user's maximize, restore and minimize.
class TestWindowGeometry : public QObject
{
    Q_OBJECT
private slots:
    void boundsOfStoredGeometry_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<GeometryWrites>("expected");
        // An empty optional means that the key is not written and keeps its old value.
        const auto writes = [](std::optional<int> left, std::optional<int> top, std::optional<int> width,
                               std::optional<int> height) { return GeometryWrites{left, top, width, height}; };
        // The screen is 1280 x 900.
        QTest::newRow("left edge at 0") << QPoint(0, 40) << QSize(800, 600) << writes({}, 40, 800, 600);
        // Each coordinate is judged alone: a left edge of 0 or less is dropped while the top of 40
        // is still stored.
        QTest::newRow("left of the screen") << QPoint(-30, 40) << QSize(800, 600) << writes({}, 40, 800, 600);
        QTest::newRow("top edge at 0") << QPoint(40, 0) << QSize(800, 600) << writes(40, {}, 800, 600);
        // A width of 250 is under the minimum of 300 and is left out; the height of 500 is stored.
        // The position (1, 1) is the smallest one accepted.
        QTest::newRow("250 x 500 keeps the width") << QPoint(1, 1) << QSize(250, 500) << writes(1, 1, {}, 500);
        QTest::newRow("smallest size") << QPoint(1, 1) << QSize(300, 200) << writes(1, 1, 300, 200);
        QTest::newRow("below the smallest") << QPoint(1, 1) << QSize(299, 199) << writes(1, 1, {}, {});
        // The last values accepted: 1280 - 50 = 1230 and 900 - 50 = 850 for the position, and the
        // full screen for the size. One pixel more in each, as in the next row, and nothing is
        // stored.
        QTest::newRow("50 pixels before the far edges")
            << QPoint(1230, 850) << QSize(1280, 900) << writes(1230, 850, 1280, 900);
        QTest::newRow("beyond them") << QPoint(1231, 851) << QSize(1281, 901) << writes({}, {}, {}, {});
    }
    void boundsOfStoredGeometry()
    {
        QFETCH(QPoint, position);
        QFETCH(QSize, size);
        QFETCH(GeometryWrites, expected);
        const QSize screen(1280, 900);
        // The position rule supplies left and top, and the size rule then fills in width and
        // height, so that one expected value covers both functions.
        GeometryWrites got = chrome::positionToStore(position, screen);
        const GeometryWrites sized = chrome::sizeToStore(size, screen);
        got.width = sized.width;
        got.height = sized.height;
        QCOMPARE(got, expected);
    }

    void placeOnScreens_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("placed");
        const QList<QRect> one{QRect(0, 0, 1280, 1024)};
        // Two screens side by side, the right one lower and smaller.
        const QList<QRect> two{QRect(0, 0, 1280, 1024), QRect(1280, 200, 1024, 768)};
        QTest::newRow("inside") << QRect(100, 80, 800, 600) << one << QRect(100, 80, 800, 600);
        QTest::newRow("whole screen") << QRect(0, 0, 1280, 1024) << one << QRect(0, 0, 1280, 1024);
        // The right edge would be at 99 + 1280 = 1379, past 1280, so the window moves left to 1280
        // - 1280 = 0. Its top stays, as 36 + 777 = 813 fits.
        QTest::newRow("caption buttons past the right edge, moved in")
            << QRect(99, 36, 1280, 777) << one << QRect(0, 36, 1280, 777);
        QTest::newRow("title bar above the top") << QRect(100, -10, 800, 600) << one << QRect(100, 0, 800, 600);
        // The bottom would be at 544 + 600 = 1144, which is 120 pixels or a fifth of the height
        // below 1024. That much is tolerated.
        QTest::newRow("title bar on, a fifth below the bottom kept")
            << QRect(100, 544, 800, 600) << one << QRect(100, 544, 800, 600);
        // Here 1200 - 1024 = 176 of 600 pixels lie below, about 29 percent, so the window moves up
        // to 1024 - 600 = 424.
        QTest::newRow("more than a quarter below the bottom")
            << QRect(100, 600, 800, 600) << one << QRect(100, 424, 800, 600);
        // The size is cut to the screen's 1280 x 1024, which leaves (0, 0) as the only place that
        // fits.
        QTest::newRow("larger than the screen, shrunk")
            << QRect(-20, -20, 1600, 1200) << one << QRect(0, 0, 1280, 1024);
        // The second screen ends at 1280 + 1024 = 2304 and 200 + 768 = 968, so the window lands at
        // 2304 - 800 = 1504 and 968 - 600 = 368.
        QTest::newRow("far away, nearest screen") << QRect(5000, 3000, 800, 600) << two << QRect(1504, 368, 800, 600);
        // It spans x from 900 to 1700, with 380 pixels on the first screen and 420 on the second.
        // Its top at 300 is within both, so nothing is moved.
        QTest::newRow("across both screens, kept") << QRect(900, 300, 800, 600) << two << QRect(900, 300, 800, 600);
        // The window lies wholly in the second screen's columns, but that screen begins at y =
        // 200, so a top of 100 is lowered to 200.
        QTest::newRow("mostly on the second screen, caption in the gap above it")
            << QRect(1400, 100, 800, 600) << two << QRect(1400, 200, 800, 600);
        // With only the first screen left, x becomes 1280 - 800 = 480; the height needs no change.
        QTest::newRow("screen gone, back on the one left") << QRect(1400, 300, 800, 600) << one << QRect(480, 300, 800, 600);
        // With an empty list there is nothing to fit the window to, and the stored rectangle comes
        // back unchanged.
        QTest::newRow("no screen known") << QRect(5000, 3000, 800, 600) << QList<QRect>{} << QRect(5000, 3000, 800, 600);
    }
    void placeOnScreens()
    {
        QFETCH(QRect, stored);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, placed);
        QCOMPARE(chrome::placeOnScreens(stored, screens), placed);
    }

    void stateChangesAsCommands_data()
    {
        QTest::addColumn<Qt::WindowStates>("before");
        QTest::addColumn<Qt::WindowStates>("after");
        QTest::addColumn<StateCommand>("command");
        using S = Qt::WindowStates;
        QTest::newRow("maximize") << S(Qt::WindowNoState) << S(Qt::WindowMaximized) << StateCommand::Maximize;
        QTest::newRow("restore") << S(Qt::WindowMaximized) << S(Qt::WindowNoState) << StateCommand::Restore;
        QTest::newRow("minimize") << S(Qt::WindowNoState) << S(Qt::WindowMinimized) << StateCommand::Minimize;
        // Qt keeps the maximized flag beside the minimized one. The newly set minimized flag
        // decides, so this is no restore.
        QTest::newRow("minimize maximized")
            << S(Qt::WindowMaximized) << S(Qt::WindowMinimized | Qt::WindowMaximized) << StateCommand::Minimize;
        // The maximized flag was there all along under the minimized one, so returning is not a
        // new maximize.
        QTest::newRow("back to maximized from the task bar")
            << S(Qt::WindowMinimized | Qt::WindowMaximized) << S(Qt::WindowMaximized) << StateCommand::None;
        QTest::newRow("back to normal from the task bar")
            << S(Qt::WindowMinimized) << S(Qt::WindowNoState) << StateCommand::None;
        // Losing the maximized flag to full screen must not count as a restore, or the remembered
        // state would be overwritten.
        QTest::newRow("into full screen") << S(Qt::WindowMaximized) << S(Qt::WindowFullScreen) << StateCommand::None;
        QTest::newRow("out of full screen") << S(Qt::WindowFullScreen) << S(Qt::WindowNoState) << StateCommand::None;
        QTest::newRow("minimize in full screen")
            << S(Qt::WindowFullScreen) << S(Qt::WindowMinimized | Qt::WindowFullScreen) << StateCommand::Minimize;
    }
    void stateChangesAsCommands()
    {
        QFETCH(Qt::WindowStates, before);
        QFETCH(Qt::WindowStates, after);
        QFETCH(StateCommand, command);
        QCOMPARE(chrome::stateCommand(before, after), command);
    }

    void lostState_data()
    {
        QTest::addColumn<bool>("isWindowMaximized");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<Qt::WindowStates>("before");
        QTest::addColumn<Qt::WindowStates>("after");
        QTest::addColumn<Qt::WindowState>("lost");
        using S = Qt::WindowStates;
        const S normal(Qt::WindowNoState);
        // The record says maximized, yet neither state has the flag: it was lost without a command
        // and has to be set again.
        QTest::newRow("maximized, new native window without the state")
            << true << false << normal << normal << Qt::WindowMaximized;
        // When both are on record, full screen is the one to bring back.
        QTest::newRow("full screen, new native window without the state")
            << true << true << normal << normal << Qt::WindowFullScreen;
        // The state before was minimized without the maximized flag, so coming back to normal is a
        // loss and not the user's choice.
        QTest::newRow("back from the task bar to normal")
            << true << false << S(Qt::WindowMinimized) << normal << Qt::WindowMaximized;
        // The same record and the same end as in the loss above, but the window was maximized just
        // before: a real restore. WindowNoState means that nothing is lost.
        QTest::newRow("the user's restore") << true << false << S(Qt::WindowMaximized) << normal << Qt::WindowNoState;
        QTest::newRow("out of full screen") << false << true << S(Qt::WindowFullScreen) << normal << Qt::WindowNoState;
        QTest::newRow("still maximized") << true << false << normal << S(Qt::WindowMaximized) << Qt::WindowNoState;
        // The maximized flag is still set beneath the minimized one, so there is nothing to
        // repair.
        QTest::newRow("minimized")
            << true << false << S(Qt::WindowMaximized) << S(Qt::WindowMinimized | Qt::WindowMaximized) << Qt::WindowNoState;
        QTest::newRow("a normal window") << false << false << normal << normal << Qt::WindowNoState;
    }
    void lostState()
    {
        QFETCH(bool, isWindowMaximized);
        QFETCH(bool, fullScreen);
        QFETCH(Qt::WindowStates, before);
        QFETCH(Qt::WindowStates, after);
        QFETCH(Qt::WindowState, lost);
        QCOMPARE(chrome::lostState(isWindowMaximized, fullScreen, before, after), lost);
    }

    void startsOnTheScreen()
    {
        // Stored on a screen to the right that is no longer there.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::right() is the last pixel inside, so a left edge 200 beyond it puts the whole
        // window off the screen.
        const QStringList far{QStringLiteral("Maximized=否"), QStringLiteral("Left=%1").arg(available.right() + 200),
                              QStringLiteral("Top=%1").arg(available.top() + 10), QStringLiteral("Width=500"),
                              QStringLiteral("Height=400")};
        Started s(far);
        QCOMPARE(s.window->size(), QSize(500, 400));
        // right() + 1 is the true edge. The window is moved in just far enough to touch it and
        // keeps its size and its top.
        QCOMPARE(s.window->pos(), QPoint(available.right() + 1 - 500, available.top() + 10));
    }

    // The window manager restores a window that got a new native window while maximized to
    // the screen's size; the window returns to its normal geometry, and that stays stored.
    void restoreReturnsToTheNormalGeometry()
    {
        // Starts maximized, with the usual normal geometry stored alongside it.
        Started s(QStringList{QStringLiteral("Maximized=yes")} + RestoredStart.mid(1));
        QVERIFY(windowPart<chrome::WindowChrome>(*s.window).IsWindowMaximized());
        QVERIFY(s.window->windowState() & Qt::WindowMaximized);
        const QStringList stored = s.geometryKeys();
        // The two calls together play the window manager: the restored state comes first, then a
        // geometry as large as the screen.
        s.window->showNormal();
        s.window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        // The restore is on record as soon as the calls return, while the geometry is put right
        // later and has to be waited for.
        QVERIFY(!windowPart<chrome::WindowChrome>(*s.window).IsWindowMaximized());
        QTRY_COMPARE(s.window->size(), QSize(500, 400));
        QTRY_COMPARE(s.window->pos(), QPoint(100, 80));
        QCOMPARE(s.geometryKeys(), stored);
        QCOMPARE(Started::value("Maximized"), QStringLiteral("否"));
    }

    void restoredWindowStoresMovesAndResizes()
    {
        Started s(RestoredStart);
        QCOMPARE(s.window->size(), QSize(500, 400));
        // A left edge of 0 is not stored but a top of 60 is. Waiting for "Top" first proves that
        // the write took place, so the old "Left" is a refusal and not just a delay.
        s.window->move(0, 60);
        QTRY_COMPARE(Started::value("Top"), QStringLiteral("60"));
        QCOMPARE(Started::value("Left"), QStringLiteral("100"));
        s.window->move(30, 60);
        QTRY_COMPARE(Started::value("Left"), QStringLiteral("30"));

        // Wider than the screen: only the height is remembered.
        const QSize screen = s.window->screen()->size();
        s.window->resize(screen.width() + 40, 300);
        QTRY_COMPARE(s.window->size(), QSize(screen.width() + 40, 300));
        QTRY_COMPARE(Started::value("Height"), QStringLiteral("300"));
        QCOMPARE(Started::value("Width"), QStringLiteral("500"));
    }

    // A drag moves or resizes the window step by step: no step is written on its way (each
    // write replaces pomelo.ini), the place it ends at is, also when the window leaves its
    // restored state at once (closed, minimized, hidden in the tray, full screen).
    void dragStoresWhereItEnds_data()
    {
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QString>("then");
        // Two kinds of drag times five endings give ten rows. The test picks its action by
        // comparing these texts and takes any unknown one as full screen, so a new ending needs
        // its own branch there.
        for (const bool resize : {false, true}) {
            const char *drag = resize ? "resized" : "moved";
            for (const char *then : {"still", "closed", "minimized", "hidden in the tray", "full screen"})
                QTest::addRow("%s, then %s", drag, then) << resize << QString::fromLatin1(then);
        }
    }
    void dragStoresWhereItEnds()
    {
        QFETCH(bool, resize);
        QFETCH(QString, then);
        Started s(RestoredStart);
        // The key each step changes, and the one it leaves alone.
        const char *key = resize ? "Width" : "Left";
        const char *other = resize ? "Height" : "Top";
        // The numbers serve both as left edges and as widths: they are above the minimum width of
        // 300, and the last needs a screen at least 620 + 50 = 670 wide to be stored. They must
        // differ from each other, because the loop counts with indexOf.
        const QList<int> steps{530, 560, 590, 620};
        QStringList storedAfterStep;
        // Reads the stored value after each event of the drag. The watcher is declared after the
        // list it fills, so it is gone before the list is.
        AfterEvent watch(*s.window, resize ? QEvent::Resize : QEvent::Move, false,
                         [&storedAfterStep, key] { storedAfterStep.append(Started::value(key)); });
        for (int step : steps) {
            if (resize)
                s.window->resize(step, 400);
            else
                s.window->move(step, 80);
            // Waits until this step's event has been seen before taking the next: after 560, the
            // second step, the list must hold exactly two readings.
            QTRY_COMPARE(storedAfterStep.size(), steps.indexOf(step) + 1);
            QVERIFY2(storedAfterStep.last() != QString::number(step), "a step of the drag was written");
        }
        const QString end = QString::number(steps.last());
        if (then == QLatin1String("still")) {
            // With the window left alone, only the delayed write can store the end of the drag, so
            // this waits.
            QTRY_COMPARE(Started::value(key), end);
        } else {
            if (then == QLatin1String("closed"))
                s.window->requestClose();
            else if (then == QLatin1String("minimized"))
                s.window->setWindowState(s.window->windowState() | Qt::WindowMinimized);
            else if (then == QLatin1String("hidden in the tray"))
                windowPart<chrome::WindowChrome>(*s.window).HideToTray();
            else
                s.window->services().actions.action(QStringLiteral("actFullScreen"))->trigger();
            // No waiting here: leaving the restored state has to write the pending place before
            // the call returns.
            QCOMPARE(Started::value(key), end);
        }
        // A resize keeps the height of 400 and a move keeps the top of 80, so the other key must
        // still hold its start value.
        QCOMPARE(Started::value(other), resize ? QStringLiteral("400") : QStringLiteral("80"));
    }

    // A maximize by the window manager: the new size and place may arrive before the state, as
    // with any move or resize. They are the maximized window's, not the normal ones: neither
    // the keys nor the geometry a restore returns to take them.
    void windowManagerMaximizeKeepsTheNormalPlace_data()
    {
        QTest::addColumn<bool>("sizeFirst");
        QTest::addColumn<bool>("restore");
        QTest::newRow("size first, closed maximized") << true << false;
        QTest::newRow("size first, restored") << true << true;
        QTest::newRow("state first, closed maximized") << false << false;
        QTest::newRow("state first, restored") << false << true;
    }
    void windowManagerMaximizeKeepsTheNormalPlace()
    {
        QFETCH(bool, sizeFirst);
        QFETCH(bool, restore);
        Started s(RestoredStart);
        const QStringList stored = s.geometryKeys();
        const QRect maximized = s.window->screen()->availableGeometry();
        // Checks the premise: nine tenths of the screen must exceed 500 x 400, or the size test
        // below could not tell a maximized window from a normal one.
        QVERIFY(maximized.width() * 9 / 10 > 500 && maximized.height() * 9 / 10 > 400);
        TfrmPomeloMain &window = *s.window;
        if (sizeFirst) {
            // Sets the state after the resize is handled but before the delayed write, which is
            // the order under test. It acts once, since maximizing may resize the window again.
            AfterEvent stateAfterSize(window, QEvent::Resize, true, [&window] {
                window.setWindowState(window.windowState() | Qt::WindowMaximized);
            });
            window.setGeometry(maximized);
            // The wait stays inside this block because the watcher must live until its callback
            // has set the state.
            QTRY_VERIFY(windowPart<chrome::WindowChrome>(window).IsWindowMaximized());
        } else {
            window.setWindowState(window.windowState() | Qt::WindowMaximized);
            QVERIFY(windowPart<chrome::WindowChrome>(window).IsWindowMaximized());
        }
        // The window manager's frame takes a little of the screen.
        QTRY_VERIFY(window.width() > maximized.width() * 9 / 10 && window.height() > maximized.height() * 9 / 10);
        QCOMPARE(Started::value("Maximized"), QStringLiteral("yes"));
        if (restore) {
            // Clears the one flag and leaves any others as they are, as a restore by the window
            // manager would.
            window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
            QVERIFY(!windowPart<chrome::WindowChrome>(window).IsWindowMaximized());
            QTRY_COMPARE(window.size(), QSize(500, 400));
            QTRY_COMPARE(window.pos(), QPoint(100, 80));
        }
        // The close stores what is still to be stored.
        window.requestClose();
        // Holds for all four rows: whether closed maximized or restored, the window must leave the
        // four keys at their start values.
        QCOMPARE(s.geometryKeys(), stored);
    }

    void nothingStoredWhileMaximizedOrHidden_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("maximized") << false;
        QTest::newRow("hidden in the tray") << true;
    }
    void nothingStoredWhileMaximizedOrHidden()
    {
        QFETCH(bool, hidden);
        Started s(RestoredStart);
        const QStringList before = s.geometryKeys();
        // Kept to prove below that maximizing really changed the geometry; otherwise unchanged
        // keys would show nothing.
        const QRect restored = s.window->geometry();
        if (hidden) {
            windowPart<chrome::WindowChrome>(*s.window).HideToTray();
            // A size and place that the rules would accept for a shown window, so only being
            // hidden can keep them out of the settings.
            s.window->setGeometry(40, 50, 520, 330);
            // The window gets its new place as it comes back from the tray.
            windowPart<chrome::WindowChrome>(*s.window).ShowFromTray();
            QTRY_COMPARE(s.window->geometry(), QRect(40, 50, 520, 330));
        } else {
            // Maximizing moves and resizes the window itself.
            s.window->showMaximized();
            QTRY_VERIFY(s.window->geometry() != restored);
        }
        // Nothing is left to store either.
        windowPart<chrome::WindowChrome>(*s.window).storePlace();
        // storePlace() has just written whatever was pending, so there is no later write for this
        // comparison to miss.
        QCOMPARE(s.geometryKeys(), before);
    }

    void maximizeAndRestoreAreRemembered()
    {
        Started s(RestoredStart);
        QVERIFY(!windowPart<chrome::WindowChrome>(*s.window).IsWindowMaximized());
        // The state and the "Maximized" key are updated within the call, so the checks do not
        // wait.
        s.window->showMaximized();
        QVERIFY(windowPart<chrome::WindowChrome>(*s.window).IsWindowMaximized());
        QCOMPARE(Started::value("Maximized"), QStringLiteral("yes"));
        // Minimized and back again: still the user's maximized window.
        s.window->showMinimized();
        s.window->showMaximized();
        QVERIFY(windowPart<chrome::WindowChrome>(*s.window).IsWindowMaximized());
        QCOMPARE(Started::value("Maximized"), QStringLiteral("yes"));
        s.window->showNormal();
        QVERIFY(!windowPart<chrome::WindowChrome>(*s.window).IsWindowMaximized());
        QCOMPARE(Started::value("Maximized"), QStringLiteral("否"));
        // The normal size has survived both the maximizing and the minimizing in between.
        QCOMPARE(s.window->size(), QSize(500, 400));
    }
};

POMELO_WINDOW_TEST_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
