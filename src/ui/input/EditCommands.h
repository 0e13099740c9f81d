#pragma once

class QWidget;

namespace input {

enum class EditCommand { SelectAll, Copy, Cut, Paste };

// Asks a text field (line edit, editable combo box, text edit) to run one of its own edit
// commands; any other widget is left alone.
void sendEditCommand(QWidget *target, EditCommand command);

} // namespace input
