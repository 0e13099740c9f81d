/*
 * Builds a question box that does not block and gives its answer from whichever of finished and
 * destroyed comes first.
 */
#include "PageQuestion.h"

#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <utility>

QString cutShort(const QString &text, int limit)
{
    // The mark comes on top of the limit: with limit 3, "abcd" becomes "abc…", four characters.
    return text.size() <= limit ? text : text.left(limit) + QStringLiteral("…");
}

QMessageBox *askAboutPage(QWidget *view, const PageQuestionText &question, std::function<void(bool)> answer)
{
    auto *box = new QMessageBox(QMessageBox::Question, question.title, question.text, QMessageBox::NoButton, view);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *yes = box->addButton(question.yes, QMessageBox::YesRole);
    QPushButton *no = box->addButton(question.no, QMessageBox::NoRole);
    box->setDefaultButton(question.yesIsDefault ? yes : no);
    box->setEscapeButton(no);
    // Shared by the two ways the box can end, so that the answer is given once.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(answer));
    QObject::connect(box, &QMessageBox::finished, box, [box, yes, pending] {
        // The shared function is emptied before it is called, so the destroyed handler that
        // follows finds nothing to call.
        if (*pending)
            std::exchange(*pending, nullptr)(box->clickedButton() == yes);
    });
    // Deleting the box with its parent view emits destroyed without finished.
    QObject::connect(box, &QObject::destroyed, [pending] {
        if (*pending)
            std::exchange(*pending, nullptr)(false);
    });
    box->open();
    return box;
}
