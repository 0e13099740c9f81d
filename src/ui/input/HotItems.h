#pragma once

namespace commands { class ActionManager; }

namespace input {

// Every item of a visible bar of the manager that still shows as hovered while the mouse
// pointer is outside it loses the hover look.
void ResetHotItems(const commands::ActionManager &actions);

} // namespace input
