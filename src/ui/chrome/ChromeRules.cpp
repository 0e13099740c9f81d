/*
 * Decides window geometry and state changes from plain values, keeping no state and touching no
 * widget. One group filters which positions and sizes get stored and fits a stored rectangle to
 * the present screens. The other compares window states before and after a change and names the
 * command or state that follows.
 */
#include "ChromeRules.h"

#include <QRegion>

#include <algorithm>
#include <limits>

namespace chrome {

namespace {

// The height of the title bar a window manager draws, as much as the placement needs to know.
constexpr int TitleBarHeight = 24;

// A region's rectangles do not overlap, so an area covered by two screens counts once. An empty
// region gives 0.
long long area(const QRegion &region)
{
    long long total = 0;
    for (const QRect &rect : region)
        total += static_cast<long long>(rect.width()) * rect.height();
    return total;
}

// The screen that shows most of `rect`, or the one whose centre is nearest to it.
QRect targetScreen(const QRect &rect, const QList<QRect> &screens)
{
    // Needs at least one screen, which placeOnScreens checks before it calls.
    QRect best = screens.first();
    long long bestShown = 0;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const QRect &screen : screens) {
        const long long shown = area(QRegion(rect.intersected(screen)));
        const QPoint offset = screen.center() - rect.center();
        const long long distance = static_cast<long long>(offset.x()) * offset.x()
                                   + static_cast<long long>(offset.y()) * offset.y();
        // The larger visible area wins and a tie keeps the earlier screen. Distance matters only
        // as long as no screen shows any part of the rectangle.
        if (shown > bestShown || (bestShown == 0 && shown == 0 && distance < bestDistance)) {
            best = screen;
            bestShown = shown;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

// A window that is hidden in the tray, minimized, maximized or full screen does not have its
// normal geometry, so one such condition is enough to refuse.
bool storesGeometry(bool isWindowMaximized, bool hiddenInTray, Qt::WindowStates state)
{
    const Qt::WindowStates away = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    return !isWindowMaximized && !hiddenInTray && !(state & away);
}

// Each co-ordinate is judged alone. On a 1920-pixel-wide screen x is taken from 1 to 1870, so at
// least 50 pixels remain to its right; 0 is not taken.
GeometryWrites positionToStore(QPoint position, QSize screen)
{
    GeometryWrites writes;
    if (position.x() > 0 && position.x() <= screen.width() - 50)
        writes.left = position.x();
    if (position.y() > 0 && position.y() <= screen.height() - 50)
        writes.top = position.y();
    return writes;
}

// Width and height are judged separately: on a 1920 by 1080 screen, a size of 280 by 500 sets the
// height alone.
GeometryWrites sizeToStore(QSize size, QSize screen)
{
    GeometryWrites writes;
    if (size.width() >= 300 && size.width() <= screen.width())
        writes.width = size.width();
    if (size.height() >= 200 && size.height() <= screen.height())
        writes.height = size.height();
    return writes;
}

QRect placeOnScreens(const QRect &stored, const QList<QRect> &screens)
{
    if (screens.isEmpty() || stored.isEmpty())
        return stored;
    QRegion onScreens;
    for (const QRect &screen : screens)
        onScreens += screen;
    // The strip along the top edge has to be wholly on the screens, though it may span several of
    // them.
    const QRect titleBar(stored.topLeft(), QSize(stored.width(), std::min(TitleBarHeight, stored.height())));
    const bool titleBarShown = QRegion(titleBar).subtracted(onScreens).isEmpty();
    const long long shown = area(onScreens.intersected(stored));
    // Tests for three quarters visible without dividing: an 800 by 600 window has 480000 pixels
    // and needs 360000 of them on the screens.
    if (titleBarShown && shown * 4 >= static_cast<long long>(stored.width()) * stored.height() * 3)
        return stored;
    const QRect screen = targetScreen(stored, screens);
    const QSize size = stored.size().boundedTo(screen.size());
    // QRect::right() is the last pixel inside, hence the + 1. The size was bounded to the screen
    // first, so the upper limit never falls below the lower one, as std::clamp requires. On a
    // screen from 0 to 1919, an 800-pixel-wide window stored at 1700 moves to 1120.
    const int left = std::clamp(stored.left(), screen.left(), screen.right() + 1 - size.width());
    const int top = std::clamp(stored.top(), screen.top(), screen.bottom() + 1 - size.height());
    return QRect(QPoint(left, top), size);
}

// Minimizing is tested first, as the maximized flag can stay set beside it. Returning from
// minimized and maximized to maximized therefore gives None, while going from normal to maximized
// gives Maximize.
StateCommand stateCommand(Qt::WindowStates before, Qt::WindowStates after)
{
    const bool wasMinimized = before & Qt::WindowMinimized;
    const bool isMinimized = after & Qt::WindowMinimized;
    if (isMinimized)
        return wasMinimized ? StateCommand::None : StateCommand::Minimize;
    if ((before | after) & Qt::WindowFullScreen)
        return StateCommand::None;
    const bool wasMaximized = before & Qt::WindowMaximized;
    const bool isMaximized = after & Qt::WindowMaximized;
    if (isMaximized && !wasMaximized)
        return StateCommand::Maximize;
    if (wasMaximized && !isMaximized)
        return StateCommand::Restore;
    return StateCommand::None;
}

// Names the state to put back when a window comes out of a change without it; Qt::WindowNoState
// means there is nothing to put back. With isWindowMaximized set, going from minimized alone to no
// state gives maximized, unless fullScreen takes precedence.
Qt::WindowState lostState(bool isWindowMaximized, bool fullScreen, Qt::WindowStates before, Qt::WindowStates after)
{
    const Qt::WindowStates placed = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    // Leaving the maximized state or full screen is the user's restore.
    if ((after & placed) || (before & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return Qt::WindowNoState;
    if (fullScreen)
        return Qt::WindowFullScreen;
    return isWindowMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
}

bool goesToTray(bool enableTrayIcon, bool toTrayOption, bool trayAvailable)
{
    return enableTrayIcon && toTrayOption && trayAvailable;
}

// A saved full screen state also becomes maximized, so the result is never full screen again; a
// minimized flag is ignored.
Qt::WindowState stateAfterFullScreen(Qt::WindowStates saved)
{
    return saved & (Qt::WindowMaximized | Qt::WindowFullScreen) ? Qt::WindowMaximized : Qt::WindowNoState;
}

// A 1920-pixel-wide screen gives 1852 in full screen, and a 1280-pixel-wide window gives 1204
// otherwise. The 61-pixel-wide buttons then end 7 or 15 pixels before the right edge.
int systemButtonsLeft(bool fullScreen, int screenWidth, int windowWidth)
{
    return fullScreen ? screenWidth - 68 : windowWidth - 76;
}

} // namespace chrome
