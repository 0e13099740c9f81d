#pragma once

#include <QList>
#include <QString>

class QWidget;

// The program's message boxes: modal, with one of four icons and one of three button sets.
namespace platform {

enum class MessageIcon { Information, Question, Warning, Error };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Shows the box and returns the button chosen. Closing the box without a button counts as
// No for Yes/No questions, Ok for notices and Cancel for Yes/No/Cancel questions.
MessageAnswer messageBox(const QString &caption, const QString &text, MessageIcon icon,
                         MessageButtons buttons, QWidget *parent = nullptr);

// Test hook. While an answer is queued, or once reset() has been called in this process,
// messageBox shows nothing: it records the call and returns the next queued answer, or the
// answer of a box closed without a button when none is queued.
class MessageBoxScript
{
public:
    struct Shown
    {
        QString caption, text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    static void answerNext(MessageAnswer answer);
    static void reset();
    static QList<Shown> shown();
    static bool active();
};

} // namespace platform
