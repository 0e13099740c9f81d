#pragma once

#include <QString>

// What a key press does before it reaches the control with the keyboard focus: the
// program's shortcuts hold wherever the focus is inside the main window, also inside a
// page, whose engine would otherwise keep the keys for itself. Pure decisions, no widgets.
namespace input {

// One key press as the input handling sees it.
struct KeyPress
{
    int key = 0;                       // Qt::Key
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    bool pageOpen = false;
    bool insideActivePage = false;     // the target is the active page window or inside it
    bool insideActiveControl = false;  // the target is the active page's control or inside it
};

enum class KeyEffect {
    None,
    FocusAddressBox,   // when the address bar is shown
    OpenMenu,          // the main menu whose accelerator the key is
    SendToPage,        // the same key to the active page's control instead of its target
    RunCommand,        // the named command
    SelectAllInTarget, // the target's own edit commands
    CopyInTarget,
    CutInTarget,
    PasteInTarget,
    StartGesture,      // the pop-up blocker's gesture window opens
};

struct KeyDecision
{
    KeyEffect effect = KeyEffect::None;
    QString command;       // for RunCommand
    bool handled = false;  // the key goes no further
    // The tables decide what becomes of the key, so no widget's or command's shortcut may
    // take it first; a key nobody claims is left to the usual shortcuts and delivery.
    bool claimed = false;
};

KeyDecision decideKey(const KeyPress &press);

} // namespace input
