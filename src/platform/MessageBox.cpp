/*
 * Shows a modal box and turns the button pressed into an answer, or, while a script is active,
 * answers from a queue without showing anything. Every call enters through messageBox(), which
 * asks MessageBoxScript::active() first and only then goes to showBox(). Both ways share
 * closedWithoutButton() for the case where no button was chosen. The script is one process-wide
 * state without a lock, so calls from several threads would need their own ordering.
 */
#include "MessageBox.h"

#include "TitleWidth.h"

#include <QApplication>
#include <QMessageBox>
#include <QQueue>

#include <cstdio>

namespace platform {

namespace {

// State behind the static functions of MessageBoxScript. Answers leave in the order they were
// queued; the record of shown boxes grows until reset() empties it.
struct Script
{
    bool resetCalled = false;
    QQueue<MessageAnswer> answers;
    QList<MessageBoxScript::Shown> shown;
};

// Built on first use, so it is ready even for a call made while other static objects are being set
// up.
Script &script()
{
    static Script instance;
    return instance;
}

// The least committing answer of each button set; it must agree with the escape buttons set in
// showBox().
MessageAnswer closedWithoutButton(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer showBox(const QString &caption, const QString &text, MessageIcon icon,
                      MessageButtons buttons, QWidget *parent)
{
    // A process without widgets (setup, a second start) cannot show a box: the text goes to
    // standard error and counts as a box closed without a button.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return closedWithoutButton(buttons);
    }
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, parent);
    // Without this Qt guesses the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    // With a parent only its window and that window's ancestors are blocked; without one, every
    // window of the program is.
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    widenToTitle(box);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    // Reached when exec() returns none of the buttons offered, so the caller still gets an answer
    // that fits its question.
    default:
        return closedWithoutButton(buttons);
    }
}

} // namespace

MessageAnswer messageBox(const QString &caption, const QString &text, MessageIcon icon,
                         MessageButtons buttons, QWidget *parent)
{
    if (!MessageBoxScript::active())
        return showBox(caption, text, icon, buttons, parent);
    Script &s = script();
    // Recorded before the answer is chosen, so a call that finds the queue empty is listed too.
    s.shown.append({caption, text, icon, buttons});
    return s.answers.isEmpty() ? closedWithoutButton(buttons) : s.answers.dequeue();
}

void MessageBoxScript::answerNext(MessageAnswer answer)
{
    script().answers.enqueue(answer);
}

// Scripting stays on for the rest of the process after this, since nothing sets the flag back.
void MessageBoxScript::reset()
{
    Script &s = script();
    s.resetCalled = true;
    s.answers.clear();
    s.shown.clear();
}

QList<MessageBoxScript::Shown> MessageBoxScript::shown()
{
    return script().shown;
}

// Without reset(), scripting lasts only as long as the queue: after one answerNext(Yes), the first
// box returns Yes unseen and the second is really shown.
bool MessageBoxScript::active()
{
    const Script &s = script();
    return s.resetCalled || !s.answers.isEmpty();
}

} // namespace platform
