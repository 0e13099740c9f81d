/*
 * Builds the exit prompt: a question, three radio buttons for what later exits do, and three push
 * buttons that answer for this one. The answer travels as the dialog's result code, while the
 * radio choice is read separately through chosenAction() after the dialog has ended.
 */
#include "TfrmExit.h"
#include "core/commands/FontSubstitutions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

TfrmExit::TfrmExit(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_promptExit(new QRadioButton(QStringLiteral("退出 Pomelo 时提示保存所有打开的页面."), this)),
      m_saveExit(new QRadioButton(QStringLiteral("退出 Pomelo 时自动保存所有打开的页面."), this)),
      m_exitDirectly(new QRadioButton(QStringLiteral("总是直接推出 Pomelo."), this))
{
    setObjectName(QStringLiteral("frmExit"));
    setWindowTitle(QStringLiteral("Pomelo"));
    setFont(commands::dialogFont());
    setFixedSize(396, 180);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(15, 16, 32, 32);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));

    auto *question = new QLabel(QStringLiteral("你想保存所有打开的页面并在下次启动时打开吗？"), this);
    question->setObjectName(QStringLiteral("lblQuestion"));
    question->setGeometry(55, 24, 329, 32);
    question->setWordWrap(true);

    m_promptExit->setObjectName(QStringLiteral("chbPromptExit"));
    m_promptExit->move(39, 60);
    m_saveExit->setObjectName(QStringLiteral("chbSaveExit"));
    m_saveExit->move(39, 84);
    m_exitDirectly->setObjectName(QStringLiteral("chbExitDirectly"));
    m_exitDirectly->move(39, 108);
    // Radio buttons with the same parent exclude each other, so with one checked from the start
    // chosenAction() has exactly one choice to find.
    m_promptExit->setChecked(true);

    struct ButtonSpec { const char *name; QString text; int left; int result; };
    const ButtonSpec buttons[] = {
        {"btnYes", QStringLiteral("是(&Y)"), 136, Yes},
        {"btnNo", QStringLiteral("否(&N)"), 217, No},
        {"btnCancel", QStringLiteral("取消(&C)"), 297, Cancel},
    };
    for (const ButtonSpec &spec : buttons) {
        auto *button = new QPushButton(spec.text, this);
        button->setObjectName(QLatin1String(spec.name));
        button->setGeometry(spec.left, 142, 75, 24);
        // Copied for the lambda, as the array and the loop's reference are gone by the time of a
        // click.
        const int result = spec.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        if (result == Yes) {
            button->setDefault(true);
            button->setFocus();
        }
    }
}

int TfrmExit::chosenAction() const
{
    if (m_saveExit->isChecked())
        return 1;
    if (m_exitDirectly->isChecked())
        return 2;
    return 0;
}

// A value other than 1 or 2, such as an unknown stored one, selects the prompting button, in line
// with the 0 that chosenAction() gives for it.
void TfrmExit::chooseAction(int action)
{
    (action == 1 ? m_saveExit : action == 2 ? m_exitDirectly : m_promptExit)->setChecked(true);
}

void TfrmExit::keyPressEvent(QKeyEvent *event)
{
    // As in the message boxes, a button's access letter chooses it without Alt too.
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        for (QPushButton *button : findChildren<QPushButton *>()) {
            // For "是(&Y)" the mnemonic is Alt+Y, and its key() drops the Alt and leaves Key_Y, the
            // same code that a plain or shifted Y press carries.
            if (QKeySequence::mnemonic(button->text())[0].key() == event->key()) {
                event->accept();
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}
