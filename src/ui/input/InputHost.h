#pragma once

class QWidget;

// What the application-wide input handling needs of the main window beyond its pages
// and commands: the panels a mouse wheel leaves alone, the address box, and the pop-up
// blocker's gesture window.
class InputHost
{
public:
    virtual ~InputHost() = default;

    // Menus, tool bars, address bar and links bar.
    virtual QWidget *pnlTop() const = 0;
    // The side bar; null while there is none.
    virtual QWidget *pnlSide() const = 0;
    virtual QWidget *addressBox() const = 0;

    virtual void StartGestureWindow() = 0;
    // The next message after a page's context menu has arrived.
    virtual void clearContextMenuShown() = 0;
};
