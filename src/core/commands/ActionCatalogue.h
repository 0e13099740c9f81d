#pragma once

#include <span>

// The catalogue of the main window's commands, as data: one row per action, in the
// action manager's order. ActionManager turns each row into a Command.
namespace commands {

enum ActionFlag : unsigned {
    AutoCheck = 1,   // executing the action toggles its check mark first
    CheckedAtStart = 2,
    HiddenAtStart = 4,
};

struct ActionSpec {
    const char *name;
    const char *caption;        // "&" marks the accelerator letter
    const char *shortcut = "";  // portable key sequence text, e.g. "Ctrl+Shift+F4"
    const char *hint = "";      // tool tip and status text
    int image = -1;             // position in the command images, -1 for none
    unsigned flags = 0;         // ActionFlag bits
    int group = 0;              // radio group, 0 for none
    int tag = 0;                // number handed to shared Execute handlers
};

std::span<const ActionSpec> actionCatalogue();

} // namespace commands
