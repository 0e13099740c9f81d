#include "ChromeRules.h"

namespace chrome {

bool storesGeometry(bool isWindowMaximized, bool hiddenInTray, Qt::WindowStates state)
{
    const Qt::WindowStates away = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    return !isWindowMaximized && !hiddenInTray && !(state & away);
}

GeometryWrites positionToStore(QPoint position, QSize screen)
{
    GeometryWrites writes;
    if (position.x() > 0 && position.x() <= screen.width() - 50)
        writes.left = position.x();
    if (position.y() > 0 && position.y() <= screen.height() - 50)
        writes.top = position.y();
    return writes;
}

GeometryWrites sizeToStore(QSize size, QSize screen)
{
    GeometryWrites writes;
    if (size.width() >= 300 && size.width() <= screen.width())
        writes.width = size.width();
    if (size.height() >= 200 && size.height() <= screen.height())
        writes.height = size.height();
    return writes;
}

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

bool goesToTray(bool enableTrayIcon, bool toTrayOption, bool trayAvailable)
{
    return enableTrayIcon && toTrayOption && trayAvailable;
}

Qt::WindowState stateAfterFullScreen(Qt::WindowStates saved)
{
    return saved & (Qt::WindowMaximized | Qt::WindowFullScreen) ? Qt::WindowMaximized : Qt::WindowNoState;
}

int systemButtonsLeft(bool fullScreen, int screenWidth, int windowWidth)
{
    return fullScreen ? screenWidth - 68 : windowWidth - 76;
}

} // namespace chrome
