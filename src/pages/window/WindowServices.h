#pragma once

class PageWindows;
class QWidget;
namespace commands { class ActionManager; }
namespace settings { class PreferenceStore; }

// What the main window offers each feature part it builds: the window that parents dialogs
// and menus, the commands to attach behaviour to, the page list (which also holds the tab
// strip and the relay of what the pages report) and the option values.
struct WindowServices
{
    QWidget &window;
    commands::ActionManager &actions;
    PageWindows &pages;
    settings::PreferenceStore &preferences;
};
