/*
 * Drives a started main window through hiding in the tray and coming back, and checks the icon and
 * its menu on the way. The tests with a window build their own Started from settings lines, act
 * through an action, a WindowChrome method or the icon's signal, and read back HiddenInTray(),
 * visibility and settings. The rule that chooses between tray and task bar is tested apart, as a
 * table for goesToTray without a window.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "ui/chrome/ChromeRules.h"
#include "ui/chrome/TrayIcon.h"
#include "ui/chrome/WindowChrome.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "tests/support/WindowPart.h"

namespace {

// The fixture is declared first so that it is destroyed last: the window goes while the fixture's
// folder still exists.
struct Started
{
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;

    explicit Started(const QStringList &ini)
    {
        window = fixture.startedWindow(ini);
    }
    // Relies on WindowChrome being a child object somewhere below the window, since the result of
    // findChild is dereferenced at once.
    chrome::WindowChrome &chrome() const { return *window->findChild<chrome::WindowChrome *>(); }
    QSystemTrayIcon *trayIcon() const { return chrome().trayIcon().icon(); }
    void showHide() const { window->services().actions.action(QStringLiteral("actShowHide"))->trigger(); }
};

} // namespace

// Hiding the main window in the tray and bringing it back, and the tray icon with its menu.
class TestTray : public QObject
{
    Q_OBJECT
private slots:
    void closeAndMinimizeGoToTheTray_data()
    {
        QTest::addColumn<bool>("enableTrayIcon");
        QTest::addColumn<bool>("toTrayOption");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<bool>("toTray");
        // Defaults: "EnableTrayIcon" and "CloseToTray" on, "MinimizeToTray" off.
        QTest::newRow("close with defaults") << true << true << true << true;
        // The second column stands for the option of the command in question, so one function
        // serves both closing and minimizing. Each row expecting false switches off just one of
        // the three inputs.
        QTest::newRow("minimize with defaults") << true << false << true << false;
        QTest::newRow("close, desktop without tray") << true << true << false << false;
        QTest::newRow("close, tray icon off") << false << true << true << false;
    }
    void closeAndMinimizeGoToTheTray()
    {
        QFETCH(bool, enableTrayIcon);
        QFETCH(bool, toTrayOption);
        QFETCH(bool, trayAvailable);
        QFETCH(bool, toTray);
        QCOMPARE(chrome::goesToTray(enableTrayIcon, toTrayOption, trayAvailable), toTray);
    }

    void minimizeWithoutTrayStaysOnTheTaskBar()
    {
        // Offscreen there is no tray: the window minimizes as usual instead of vanishing.
        Started s({QStringLiteral("MinimizeToTray=yes")});
        // Checks the premise: with a tray present, the option could rightly hide the window.
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        s.window->showMinimized();
        // Qt still calls a minimized window visible, but not a hidden one, so this tells the two
        // apart.
        QVERIFY(s.window->isVisible());
        QVERIFY(!windowPart<chrome::WindowChrome>(*s.window).HiddenInTray());
    }

    void hideAndShowKeepTheWindowState_data()
    {
        QTest::addColumn<QString>("maximized");
        // These are the texts as stored in the settings, because the test ends by comparing the
        // setting with them.
        QTest::newRow("normal window") << "否";
        QTest::newRow("maximized window") << "yes";
    }
    void hideAndShowKeepTheWindowState()
    {
        QFETCH(QString, maximized);
        Started s({QStringLiteral("Maximized=") + maximized});
        const bool wasMaximized = s.window->isMaximized();
        QCOMPARE(wasMaximized, maximized == QLatin1String("yes"));

        s.showHide();
        QVERIFY(windowPart<chrome::WindowChrome>(*s.window).HiddenInTray());
        QVERIFY(!s.window->isVisible());
        QVERIFY(s.trayIcon()->isVisible());

        s.showHide();
        QVERIFY(!windowPart<chrome::WindowChrome>(*s.window).HiddenInTray());
        QVERIFY(s.window->isVisible());
        QCOMPARE(s.window->isMaximized(), wasMaximized);
        // Qt's state and the chrome's own record must agree after the round trip.
        QCOMPARE(windowPart<chrome::WindowChrome>(*s.window).IsWindowMaximized(), wasMaximized);
        QCOMPARE(settings::ReadSetting(QStringLiteral("Maximized"), QString()), maximized);
    }

    void iconStaysWhileHiddenWhenSwitchedOff()
    {
        Started s({});
        QVERIFY(s.trayIcon()->isVisible());
        QCOMPARE(s.trayIcon()->toolTip(), QStringLiteral("Pomelo 6.5"));
        // Hiding comes before the switch-off: the icon has to outlast the setting while the window
        // is hidden, and goes once the window is shown.
        windowPart<chrome::WindowChrome>(*s.window).HideToTray();
        settings::WriteSetting(settings::keys::EnableTrayIcon, false);
        s.window->services().preferences.load();
        QVERIFY(s.trayIcon()->isVisible());
        windowPart<chrome::WindowChrome>(*s.window).ShowFromTray();
        QVERIFY(!s.trayIcon()->isVisible());
        s.window->services().preferences.load();
        QVERIFY(!s.trayIcon()->isVisible());
    }

    void handOffBringsTheWindowBack()
    {
        Started s({});
        windowPart<chrome::WindowChrome>(*s.window).HideToTray();
        s.window->WMCopyData(QString());
        QVERIFY(s.window->isVisible());
        QVERIFY(!windowPart<chrome::WindowChrome>(*s.window).HiddenInTray());
    }

    void rightButtonShowsTheTrayMenu()
    {
        Started s({});
        QStringList shown;
        bool firstIsDefault = false;
        // Queued before the menu opens, so it runs while TrayIconMouseUp waits in the menu.
        // Closing the menu there lets that call return, and only then are the captured locals
        // read.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *item : menu->actions())
                shown.append(item->text());
            auto *first = qobject_cast<commands::ActionItem *>(menu->actions().value(0));
            firstIsDefault = first && commands::isDefaultEntry(first->action());
            menu->close();
        });
        s.chrome().trayIcon().TrayIconMouseUp(Qt::RightButton, QPoint(10, 10));
        // On an empty list value(0) gives an empty string, so the test fails here before last()
        // needs an entry.
        QCOMPARE(shown.value(0), QStringLiteral("隐藏Pomelo(&H) "));
        QVERIFY(firstIsDefault);
        QCOMPARE(shown.last(), QStringLiteral("退出"));
    }

    void clickOnTheIconShowsAndHides()
    {
        Started s({});
        // The signal is emitted directly as there is no tray to click offscreen; the same reason
        // must hide first and show next.
        emit s.trayIcon()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(windowPart<chrome::WindowChrome>(*s.window).HiddenInTray());
        emit s.trayIcon()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(!windowPart<chrome::WindowChrome>(*s.window).HiddenInTray());
        QVERIFY(s.window->isVisible());
    }
};

POMELO_WINDOW_TEST_MAIN(TestTray)
#include "tst_tray.moc"
