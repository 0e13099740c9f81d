#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

#include <optional>

// The decisions of the window chrome, free of any window: which geometry keys a move or a
// resize stores, where the window starts, where the system commands send the window, and
// where it returns from full screen.
namespace chrome {

// The keys a finished move or resize stores; an empty field is not written.
struct GeometryWrites
{
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;

    bool operator==(const GeometryWrites &) const = default;
};

// The keys describe the restored window only: nothing is stored while the user keeps the
// window maximized, while it is hidden in the tray, or while it is minimized, maximized or
// full screen by any other way.
bool storesGeometry(bool isWindowMaximized, bool hiddenInTray, Qt::WindowStates state);

// A move to position stores "Left" when 0 < left <= screen width - 50 and "Top" when
// 0 < top <= screen height - 50.
GeometryWrites positionToStore(QPoint position, QSize screen);
// A resize to size stores "Width" when 300 <= width <= screen width and "Height" when
// 200 <= height <= screen height.
GeometryWrites sizeToStore(QSize size, QSize screen);

// Where the window starts from its stored geometry (its top-left corner is that of the title
// bar) on screens whose available areas are `screens`. It stays where it was while its whole
// title bar and at least three quarters of it are on the screens; otherwise it moves back
// onto the screen that shows most of it (the nearest one when none does), keeping its size
// where that fits and shrinking to the screen where it does not.
QRect placeOnScreens(const QRect &stored, const QList<QRect> &screens);

// The system command a change of the window's state stands for. Leaving the maximized state
// while staying on screen is the restore command; coming back from the task bar to the
// state the window had is none. Going into or out of full screen belongs to the full-screen
// command; minimizing counts from any state.
enum class StateCommand { None, Maximize, Restore, Minimize };
StateCommand stateCommand(Qt::WindowStates before, Qt::WindowStates after);

// The state that a change of state which is no command took from the window: the platform
// forgets it when it gives the window a new native window. Full screen and the maximized state
// the user keeps are put back; Qt::WindowNoState when nothing was lost.
Qt::WindowState lostState(bool isWindowMaximized, bool fullScreen, Qt::WindowStates before, Qt::WindowStates after);

// Close and minimize hide the window in the tray when the tray icon is enabled, the user asked
// for it, and the desktop has a tray to come back from; otherwise they act as usual.
bool goesToTray(bool enableTrayIcon, bool toTrayOption, bool trayAvailable);

// The state that leaving full screen returns to. The remembered state may have been replaced
// by hiding to the tray while in full screen; full screen itself then counts as maximized.
Qt::WindowState stateAfterFullScreen(Qt::WindowStates saved);

// The left edge of the caption buttons of a maximized page.
int systemButtonsLeft(bool fullScreen, int screenWidth, int windowWidth);

} // namespace chrome
