#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "MainWindowFixture.h"
#include "ui/chrome/ChromeRules.h"
#include "ui/chrome/WindowChrome.h"

using chrome::GeometryWrites;
using chrome::StateCommand;

namespace {

const QStringList RestoredStart{QStringLiteral("Maximized=否"), QStringLiteral("Left=100"),
                                QStringLiteral("Top=80"), QStringLiteral("Width=500"),
                                QStringLiteral("Height=400")};

struct Started
{
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;

    explicit Started(const QStringList &ini)
    {
        window = fixture.startedWindow(ini);
    }
    static QString value(const char *key) { return settings::ReadSetting(QLatin1String(key), QString()); }
    QStringList geometryKeys() const { return {value("Left"), value("Top"), value("Width"), value("Height")}; }
};

} // namespace

Q_DECLARE_METATYPE(GeometryWrites)
Q_DECLARE_METATYPE(Qt::WindowStates)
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
        const auto writes = [](std::optional<int> left, std::optional<int> top, std::optional<int> width,
                               std::optional<int> height) { return GeometryWrites{left, top, width, height}; };
        // The screen is 1280 x 900.
        QTest::newRow("left edge at 0") << QPoint(0, 40) << QSize(800, 600) << writes({}, 40, 800, 600);
        QTest::newRow("left of the screen") << QPoint(-30, 40) << QSize(800, 600) << writes({}, 40, 800, 600);
        QTest::newRow("top edge at 0") << QPoint(40, 0) << QSize(800, 600) << writes(40, {}, 800, 600);
        QTest::newRow("250 x 500 keeps the width") << QPoint(1, 1) << QSize(250, 500) << writes(1, 1, {}, 500);
        QTest::newRow("smallest size") << QPoint(1, 1) << QSize(300, 200) << writes(1, 1, 300, 200);
        QTest::newRow("below the smallest") << QPoint(1, 1) << QSize(299, 199) << writes(1, 1, {}, {});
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
        GeometryWrites got = chrome::positionToStore(position, screen);
        const GeometryWrites sized = chrome::sizeToStore(size, screen);
        got.width = sized.width;
        got.height = sized.height;
        QCOMPARE(got, expected);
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
        QTest::newRow("minimize maximized")
            << S(Qt::WindowMaximized) << S(Qt::WindowMinimized | Qt::WindowMaximized) << StateCommand::Minimize;
        QTest::newRow("back to maximized from the task bar")
            << S(Qt::WindowMinimized | Qt::WindowMaximized) << S(Qt::WindowMaximized) << StateCommand::None;
        QTest::newRow("back to normal from the task bar")
            << S(Qt::WindowMinimized) << S(Qt::WindowNoState) << StateCommand::None;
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

    void restoredWindowStoresMovesAndResizes()
    {
        Started s(RestoredStart);
        QCOMPARE(s.window->size(), QSize(500, 400));
        s.window->move(0, 60);
        QTRY_COMPARE(Started::value("Top"), QStringLiteral("60"));
        QCOMPARE(Started::value("Left"), QStringLiteral("100"));
        s.window->move(30, 60);
        QTRY_COMPARE(Started::value("Left"), QStringLiteral("30"));

        // Wider than the screen: only the height is remembered.
        const QSize screen = s.window->screen()->size();
        s.window->resize(screen.width() + 40, 300);
        QTRY_COMPARE(s.window->size(), QSize(screen.width() + 40, 300));
        QCOMPARE(Started::value("Height"), QStringLiteral("300"));
        QCOMPARE(Started::value("Width"), QStringLiteral("500"));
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
        const QRect restored = s.window->geometry();
        if (hidden) {
            s.window->chrome().HideToTray();
            s.window->setGeometry(40, 50, 520, 330);
            // The window gets its new place as it comes back from the tray.
            s.window->chrome().ShowFromTray();
            QTRY_COMPARE(s.window->geometry(), QRect(40, 50, 520, 330));
        } else {
            // Maximizing moves and resizes the window itself.
            s.window->showMaximized();
            QTRY_VERIFY(s.window->geometry() != restored);
        }
        QCOMPARE(s.geometryKeys(), before);
    }

    void maximizeAndRestoreAreRemembered()
    {
        Started s(RestoredStart);
        QVERIFY(!s.window->IsWindowMaximized);
        s.window->showMaximized();
        QVERIFY(s.window->IsWindowMaximized);
        QCOMPARE(Started::value("Maximized"), QStringLiteral("yes"));
        // Minimized and back again: still the user's maximized window.
        s.window->showMinimized();
        s.window->showMaximized();
        QVERIFY(s.window->IsWindowMaximized);
        QCOMPARE(Started::value("Maximized"), QStringLiteral("yes"));
        s.window->showNormal();
        QVERIFY(!s.window->IsWindowMaximized);
        QCOMPARE(Started::value("Maximized"), QStringLiteral("否"));
        QCOMPARE(s.window->size(), QSize(500, 400));
    }
};

POMELO_WINDOW_TEST_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
