#include "EditCommands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace input {

namespace {

template <typename Field>
void run(Field *field, EditCommand command)
{
    switch (command) {
    case EditCommand::SelectAll:
        field->selectAll();
        break;
    case EditCommand::Copy:
        field->copy();
        break;
    case EditCommand::Cut:
        field->cut();
        break;
    case EditCommand::Paste:
        field->paste();
        break;
    }
}

} // namespace

void sendEditCommand(QWidget *target, EditCommand command)
{
    if (auto *combo = qobject_cast<QComboBox *>(target))
        target = combo->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(target))
        run(line, command);
    else if (auto *text = qobject_cast<QTextEdit *>(target))
        run(text, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(target))
        run(plain, command);
}

} // namespace input
