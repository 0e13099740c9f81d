#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

#include "BarStack.h"
#include "core/parts/FeaturePart.h"
#include "pages/window/WindowServices.h"

class PageWindows;
class QWidget;
namespace commands { class ActionManager; }
namespace settings { class PreferenceStore; }

namespace chrome {

class CaptionButtons;
class TrayIcon;

// What surrounds the pages in the main window: the bars above and below them with the
// commands that show and hide them, the caption buttons of a maximized page, full screen,
// the window's own system commands with the storing of its size and position, and the tray
// icon with hiding to the tray.
//
// It keeps the window's flags IsWindowMaximized and HiddenInTray. The window forwards its
// move, resize, state-change and close events here.
class WindowChrome : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    WindowChrome(const WindowServices &services, QObject *parent = nullptr);

    BarStack &bars() { return m_bars; }
    CaptionButtons &pnlSystem() const { return *m_pnlSystem; }
    chrome::TrayIcon &trayIcon() const { return *m_tray; }

    // At the window's creation: size, position and "Maximized" from the settings, then the
    // tray icon as "EnableTrayIcon" says.
    void created() override;
    // The tray icon's hint.
    void backgroundStart() override;

    bool IsWindowMaximized() const { return m_isWindowMaximized; }
    bool HiddenInTray() const { return m_hiddenInTray; }

    void LayoutMainWindow();
    void showSystemButtons();
    void UpdateSystemButtons();

    void HideToTray();
    void ShowFromTray();
    // The window's close command: true when it hid the window in the tray instead.
    bool systemClose();
    void windowMoved();
    void windowStateChanged(Qt::WindowStates before);
    // Stores the place the window has come to rest at, now rather than once it has kept still;
    // the window calls it as it closes.
    void storePlace();

    bool isFullScreen() const { return m_fullScreen; }
    // The state to return to from the tray and from full screen (one for both).
    Qt::WindowStates SavedWindowState = Qt::WindowNoState;
    BarVisibility SavedBarVisibility;

private:
    void attachCommands();
    // A stored place that is no longer on a screen is moved back onto one.
    void readWindowGeometry();
    // The tray icon is shown while it is enabled or the window hides in the tray.
    void updateTrayIcon();
    void actFullScreenExecute(bool enter);
    void hideToTray(Qt::WindowStates state);
    // Runs a change of the window's state made here, which is no system command of the user.
    template <typename Change> void ownStateChange(Change change);
    bool storesGeometry() const;
    // A move or resize of the restored window: its place is stored once the window keeps still.
    void placeChanged(bool moved, bool resized);
    // Stores what moved or resized while the window was in `state`, if it is a restored one.
    void storePlace(Qt::WindowStates state);
    // The window lost its full screen or the maximized state the user keeps without a command
    // (a new native window, made when the first page's view needs one): the state comes back.
    void keepState();
    // After the restore command: the window takes its normal geometry again.
    void returnToNormalGeometry(const QRect &normal);
    bool trayAvailable() const;

    QWidget &m_window;
    PageWindows &m_pages;
    commands::ActionManager &m_actions;
    settings::PreferenceStore &m_preferences;
    bool m_isWindowMaximized = false;
    bool m_hiddenInTray = false;
    BarStack m_bars;
    CaptionButtons *m_pnlSystem;
    chrome::TrayIcon *m_tray;
    bool m_fullScreen = false;
    // Where the window goes when it is not maximized: frame position and size.
    QRect m_normalGeometry;
    // The state was put back on a new native window, whose window manager side has no normal
    // geometry to return to from full screen.
    bool m_normalGeometryLost = false;
    int m_ownStateChanges = 0;
    // Runs out once the window has kept still; until then a drag writes nothing, and the size
    // and place of a maximize whose state comes after them are never taken for the normal ones.
    QTimer m_placeSettles;
    bool m_moved = false;
    bool m_resized = false;
};

} // namespace chrome
