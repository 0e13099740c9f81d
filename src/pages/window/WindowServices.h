#pragma once

class PageWindows;
class QWidget;
namespace commands { class ActionManager; }

// What the main window offers each feature part it builds: the window that parents dialogs
// and menus, the commands to attach behaviour to, and the page list (which also holds the
// preferences, the tab strip and the relay of what the pages report).
struct WindowServices
{
    QWidget &window;
    commands::ActionManager &actions;
    PageWindows &pages;
};
