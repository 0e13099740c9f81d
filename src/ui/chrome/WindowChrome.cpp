/*
 * Carries out the window's state changes and remembers where it belongs when it is neither
 * maximized, full screen nor hidden. Moves and resizes only set flags and restart a timer;
 * storePlace then updates the normal geometry and writes the settings. State changes reported by
 * the window are sorted into commands, except those made here, which run inside ownStateChange and
 * are skipped. Full screen and the tray share SavedWindowState, and their flags also decide
 * whether a place may be stored, so the order in which flags, storing and state changes follow
 * each other matters.
 */
#include "WindowChrome.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <utility>

#include "CaptionButtons.h"
#include "ChromeRules.h"
#include "TrayIcon.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/Settings.h"
#include "core/texts/SharedTexts.h"
#include "pages/tabs/TabStrip.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "core/commands/ActionManager.h"

namespace chrome {

namespace {

// The states in which the window is not at its normal geometry.
constexpr Qt::WindowStates AwayFromNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
// How long the window keeps still before its place is stored: longer than a window manager
// takes between the new size of a maximize and its state.
constexpr std::chrono::milliseconds PlaceSettles{500};

// The full size of the screen the window is on, task bars included; the start position is fitted
// to the available areas instead.
QSize screenSize(const QWidget &window)
{
    return window.screen()->size();
}

void store(const GeometryWrites &writes)
{
    if (writes.left)
        settings::WriteSetting(settings::keys::Left, *writes.left);
    if (writes.top)
        settings::WriteSetting(settings::keys::Top, *writes.top);
    if (writes.width)
        settings::WriteSetting(settings::keys::Width, *writes.width);
    if (writes.height)
        settings::WriteSetting(settings::keys::Height, *writes.height);
}

} // namespace

// The tray icon takes the tab strip from m_bars as its menu owner, so m_bars must stay declared
// before m_tray.
WindowChrome::WindowChrome(const WindowServices &services, QObject *parent)
    : QObject(parent),
      m_window(services.window),
      m_pages(services.pages),
      m_actions(services.actions),
      m_preferences(services.preferences),
      m_bars(services.window, services.actions),
      m_pnlSystem(new CaptionButtons(services.pages, &services.window)),
      m_tray(new chrome::TrayIcon(services.actions, m_bars.bpTabs(), this))
{
    connect(&m_preferences, &settings::PreferenceStore::changed, this, &WindowChrome::updateTrayIcon);
    connect(&m_bars.bpTabs(), &TabStrip::Resized, this, &WindowChrome::LayoutMainWindow);
    m_placeSettles.setSingleShot(true);
    m_placeSettles.setInterval(PlaceSettles);
    connect(&m_placeSettles, &QTimer::timeout, this, qOverload<>(&WindowChrome::storePlace));
    attachCommands();
}

void WindowChrome::attachCommands()
{
    struct Toggle { const char *action; Bar bar; const settings::BoolKey *key; };
    static const Toggle toggles[] = {
        {"actStandardButtons", Bar::Buttons, &settings::keys::ButtonsBar},
        {"actAddressBar", Bar::Address, &settings::keys::AddressBar},
        {"actLinksBar", Bar::Links, &settings::keys::Linksbar},
        {"actPageTabs", Bar::Tabs, &settings::keys::TabsBar},
        {"actStatusBar", Bar::Status, &settings::keys::StatusBar},
    };
    // Each command reads the action's check mark when it runs, applies it to the bar and stores
    // it. The second function goes the other way and sets the mark from the bar, which full screen
    // also changes without touching the settings.
    for (const Toggle &toggle : toggles) {
        QAction *action = m_actions.action(QLatin1String(toggle.action));
        m_actions.attach(
            QLatin1String(toggle.action),
            [this, action, toggle] {
                const bool shown = action->isChecked();
                m_bars.setShown(toggle.bar, shown);
                settings::WriteSetting(*toggle.key, shown);
                LayoutMainWindow();
            },
            [this, toggle](QAction *self) { self->setChecked(m_bars.isShown(toggle.bar)); });
    }
    QAction *fullScreen = m_actions.action(QStringLiteral("actFullScreen"));
    m_actions.attach(QStringLiteral("actFullScreen"),
                     [this, fullScreen] { actFullScreenExecute(fullScreen->isChecked()); });
    m_actions.attach(QStringLiteral("actShowHide"), [this] {
        if (m_hiddenInTray)
            ShowFromTray();
        else
            HideToTray();
    });
}

void WindowChrome::readWindowGeometry()
{
    const QSize screen = screenSize(m_window);
    const int height = settings::ReadSetting(settings::keys::Height, screen.width(), screen.height());
    const int width = settings::ReadSetting(settings::keys::Width, screen.width(), screen.height());
    const int left = settings::ReadSetting(settings::keys::Left, screen.width(), screen.height());
    const int top = settings::ReadSetting(settings::keys::Top, screen.width(), screen.height());
    QList<QRect> screens;
    for (const QScreen *each : QGuiApplication::screens())
        screens.append(each->availableGeometry());
    m_normalGeometry = placeOnScreens(QRect(left, top, width, height), screens);
    m_window.resize(m_normalGeometry.size());
    m_window.move(m_normalGeometry.topLeft());
    // Set by hand, because the change below runs as an own change and windowStateChanged, which
    // normally sets the flag, skips it.
    m_isWindowMaximized = settings::ReadSetting(settings::keys::Maximized);
    // The window manager's own maximized state: restoring then returns to the normal geometry.
    if (m_isWindowMaximized)
        ownStateChange([this] { m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized); });
}

void WindowChrome::keepState()
{
    // This runs from a zero timer after the loss was noticed, so the window may since have been
    // hidden or have taken another state; then it is left alone.
    if (m_hiddenInTray || (m_window.windowState() & AwayFromNormal))
        return;
    // The window manager no longer knows the normal geometry either.
    m_normalGeometryLost = true;
    // Full screen goes first, since m_isWindowMaximized can stay true beneath it when full screen
    // was entered from a maximized window.
    if (m_fullScreen)
        ownStateChange([this] { m_window.showFullScreen(); });
    else if (m_isWindowMaximized)
        ownStateChange([this] { m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized); });
}

void WindowChrome::returnToNormalGeometry(const QRect &normal)
{
    // Called from a zero timer too, so the state is checked again. The comparison pairs the frame
    // position with the size without frame, the same pair storePlace keeps in m_normalGeometry.
    if (m_isWindowMaximized || m_hiddenInTray || m_fullScreen || (m_window.windowState() & AwayFromNormal)
        || QRect(m_window.pos(), m_window.size()) == normal)
        return;
    m_window.resize(normal.size());
    m_window.move(normal.topLeft());
}

void WindowChrome::created()
{
    readWindowGeometry();
    m_preferences.set(&settings::Preferences::EnableTrayIcon, bool(settings::ReadSetting(settings::keys::EnableTrayIcon)));
    updateTrayIcon();
}

void WindowChrome::backgroundStart()
{
    m_tray->icon()->setToolTip(texts::ApplicationTitle);
}

void WindowChrome::updateTrayIcon()
{
    // The second condition matters for actShowHide, which hides the window without asking whether
    // the icon is enabled: without it there would be no icon to click to get the window back.
    m_tray->icon()->setVisible(m_preferences.values().EnableTrayIcon || m_hiddenInTray);
}

bool WindowChrome::storesGeometry() const
{
    // The flag is tested besides the window's state because it is set before the switch to full
    // screen and cleared after the switch back, so it also covers the events in between.
    return !m_fullScreen && chrome::storesGeometry(m_isWindowMaximized, m_hiddenInTray, m_window.windowState());
}

void WindowChrome::LayoutMainWindow()
{
    const QSize screen = screenSize(m_window);
    m_pnlSystem->move(systemButtonsLeft(m_fullScreen, screen.width(), m_window.frameGeometry().width()),
                      m_bars.pnlTop()->y() + 2);
    m_pnlSystem->raise();
    const QSize area = m_pages.pageArea();
    // Maximized pages fill the page area less 4 pixels each way: an area of 1000 x 700 gives a
    // page of 996 x 696.
    for (TfrmPage *page : m_pages.pages()) {
        if (page->IsMaximized())
            page->setGeometry(0, 0, area.width() - 4, area.height() - 4);
    }
    // A layout may follow a resize of the window, so it counts as one; placeChanged drops it
    // unless the window is restored.
    placeChanged(false, true);
}

void WindowChrome::showSystemButtons()
{
    m_pnlSystem->show();
    LayoutMainWindow();
}

void WindowChrome::UpdateSystemButtons()
{
    m_pnlSystem->UpdateSystemButtons();
}

void WindowChrome::actFullScreenExecute(bool enter)
{
    if (enter == m_fullScreen)
        return;
    if (enter) {
        // A move still waiting for the timer is stored first; once m_fullScreen is set, storePlace
        // would discard it.
        storePlace();
        // Taken before setVisibility below replaces the set, so that leaving full screen can bring
        // back the user's bars.
        SavedBarVisibility = m_bars.visibility();
        m_bars.setMenuBarShown(false);
        m_bars.setVisibility({.links = false, .status = false, .buttons = true, .tabs = true, .address = true});
        // The active bit tells of focus, not of a state to return to, so it is left out.
        SavedWindowState = m_window.windowState() & ~Qt::WindowActive;
        m_fullScreen = true;
        ownStateChange([this] { m_window.showFullScreen(); });
    } else {
        const Qt::WindowState back = stateAfterFullScreen(SavedWindowState);
        ownStateChange([this, back] {
            if (back == Qt::WindowMaximized)
                m_window.showMaximized();
            else
                m_window.showNormal();
        });
        // Cleared only after the state change, so that sizes reported during it are not taken for
        // normal ones, but before the timer below can fire, since returnToNormalGeometry does
        // nothing in full screen.
        m_fullScreen = false;
        // The flag is used up only on a return to the normal state; on a return to maximized it
        // stays set until a restore command clears it. The geometry is captured by value, so a
        // place stored before the timer fires cannot alter it.
        if (back == Qt::WindowNoState && std::exchange(m_normalGeometryLost, false))
            QTimer::singleShot(0, this, [this, normal = m_normalGeometry] { returnToNormalGeometry(normal); });
        m_window.activateWindow();
        m_bars.setVisibility(SavedBarVisibility);
        m_bars.setMenuBarShown(true);
    }
    // Events already queued by the state change are handled first, so the layout works with the
    // sizes they bring.
    QCoreApplication::processEvents();
    LayoutMainWindow();
}

void WindowChrome::HideToTray()
{
    hideToTray(m_window.windowState());
}

// The place is stored before m_hiddenInTray is set, as storing stops from then on. The caller
// passes the state to come back to: a maximized window minimized to the tray passes its earlier
// state and returns maximized, not minimized.
void WindowChrome::hideToTray(Qt::WindowStates state)
{
    storePlace(state);
    m_hiddenInTray = true;
    SavedWindowState = state & ~Qt::WindowActive;
    m_window.hide();
    updateTrayIcon();
}

void WindowChrome::ShowFromTray()
{
    // The state is set before show, so the window appears in it at once. m_hiddenInTray stays true
    // until the end, which keeps moves and resizes reported meanwhile from being stored.
    ownStateChange([this] {
        m_window.setWindowState(SavedWindowState);
        m_window.show();
    });
    m_window.raise();
    m_window.activateWindow();
    m_hiddenInTray = false;
    updateTrayIcon();
}

bool WindowChrome::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool WindowChrome::systemClose()
{
    const settings::Preferences &preferences = m_pages.preferences();
    if (!goesToTray(preferences.EnableTrayIcon, preferences.CloseToTray, trayAvailable()))
        return false;
    HideToTray();
    return true;
}

void WindowChrome::windowMoved()
{
    placeChanged(true, false);
}

// Flags add up until the place is stored, and each call restarts the 500 ms wait: a move at 0 ms
// and a resize at 300 ms are stored together at 800 ms.
void WindowChrome::placeChanged(bool moved, bool resized)
{
    if (!storesGeometry())
        return;
    m_moved = m_moved || moved;
    m_resized = m_resized || resized;
    m_placeSettles.start();
}

void WindowChrome::storePlace()
{
    storePlace(m_window.windowState());
}

void WindowChrome::storePlace(Qt::WindowStates state)
{
    // The timer and both flags are cleared even when nothing may be stored. If a maximize reports
    // its size at 0 ms and its state at 100 ms, the timer finds the window maximized at 500 ms and
    // the size is dropped for good.
    m_placeSettles.stop();
    const bool moved = std::exchange(m_moved, false);
    const bool resized = std::exchange(m_resized, false);
    if (m_fullScreen || !chrome::storesGeometry(m_isWindowMaximized, m_hiddenInTray, state))
        return;
    const QSize screen = screenSize(m_window);
    if (moved) {
        // The normal geometry takes the real position even when positionToStore leaves a key out:
        // a left edge of -20 is remembered here but not written to "Left".
        m_normalGeometry.moveTopLeft(m_window.pos());
        store(positionToStore(m_window.pos(), screen));
    }
    if (resized) {
        m_normalGeometry.setSize(m_window.size());
        store(sizeToStore(m_window.size(), screen));
    }
}

void WindowChrome::windowStateChanged(Qt::WindowStates before)
{
    if (m_ownStateChanges > 0)
        return;
    // Putting the state back waits for the event loop, so the window is not changed again while it
    // is still reporting this change.
    if (lostState(m_isWindowMaximized, m_fullScreen, before, m_window.windowState()) != Qt::WindowNoState)
        QTimer::singleShot(0, this, &WindowChrome::keepState);
    switch (stateCommand(before, m_window.windowState())) {
    case StateCommand::Maximize:
        m_isWindowMaximized = true;
        settings::WriteSetting(settings::keys::Maximized, true);
        break;
    case StateCommand::Restore: {
        settings::WriteSetting(settings::keys::Maximized, false);
        m_isWindowMaximized = false;
        // The window manager returns to the geometry it saw before the maximize, which is the
        // screen's when the window was maximized from the start and got a new native window
        // since: the normal geometry the window keeps wins.
        m_normalGeometryLost = false;
        QTimer::singleShot(0, this, [this, normal = m_normalGeometry] { returnToNormalGeometry(normal); });
        break;
    }
    case StateCommand::Minimize: {
        // A move just before still counts: the window was restored when it moved.
        storePlace(before);
        const settings::Preferences &preferences = m_pages.preferences();
        // The window already counts as minimized here, so the earlier state is handed on as the
        // one to return to. The place was stored just above, so the storing inside hideToTray
        // finds no flags left.
        if (goesToTray(preferences.EnableTrayIcon, preferences.MinimizeToTray, trayAvailable()))
            hideToTray(before);
        break;
    }
    case StateCommand::None:
        break;
    }
}

// Counts rather than sets a flag, so that a change made within another keeps windowStateChanged
// quiet until the outer one is done.
template <typename Change> void WindowChrome::ownStateChange(Change change)
{
    ++m_ownStateChanges;
    change();
    --m_ownStateChanges;
}

} // namespace chrome
