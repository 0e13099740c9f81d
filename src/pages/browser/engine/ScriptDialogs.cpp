/*
 * Answers the alert, confirm and prompt calls of a page's scripts with modal Qt dialogs over the
 * page's view. Each handler titles its dialog through scriptDialogTitle, forces plain text, runs
 * exec(), which returns once the user has answered, and hands the answer back to the engine. The
 * prompt also computes a minimum width for its question label from the question, the default
 * answer and the title.
 */
#include "ScriptDialogs.h"

#include "platform/TitleWidth.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWebEngineView>

#include <algorithm>

namespace {

const QString OkText = QStringLiteral("确定");
const QString CancelText = QStringLiteral("取消");

// Below this a prompt looks cramped even for a short question.
constexpr int SmallestPromptWidth = 400;

// Text without a line break is a single line, and empty text measures 0.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width of a prompt's contents: the question, the answer and the title, within two thirds
// of the screen.
int promptWidth(const QInputDialog &dialog, const QString &question, const QString &answer)
{
    const QFontMetrics metrics = dialog.fontMetrics();
    // The answer's box has a frame and some room to the caret.
    const int answerWidth = metrics.horizontalAdvance(answer) + 4 * metrics.averageCharWidth();
    // The title is measured from the dialog itself, so it has to be set before this is called. A
    // wanted width of 250 pixels is raised to 400; one of 900 on a screen that allows 800 becomes
    // 800.
    const int wanted = std::max({widestLine(metrics, question), answerWidth, platform::shownTitleWidth(dialog)});
    return std::clamp(wanted, SmallestPromptWidth, platform::largestDialogWidth(dialog));
}

} // namespace

QString scriptDialogTitle(const QUrl &securityOrigin)
{
    const QString title = QStringLiteral("来自网页的消息");
    const QString host = securityOrigin.host();
    // An origin without a host, such as that of a local file, gets the bare title with no dangling
    // dash.
    return host.isEmpty() ? title : title + QStringLiteral(" - ") + host;
}

void ScriptDialogPage::javaScriptAlert(const QUrl &securityOrigin, const QString &msg)
{
    QMessageBox box(QMessageBox::Information, scriptDialogTitle(securityOrigin), msg, QMessageBox::Ok,
                    QWebEngineView::forPage(this));
    // Left to detect the format itself, the box would render markup in the page's message as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(OkText);
    platform::widenToTitle(box);
    box.exec();
}

bool ScriptDialogPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &msg)
{
    QMessageBox box(QMessageBox::Question, scriptDialogTitle(securityOrigin), msg,
                    QMessageBox::Ok | QMessageBox::Cancel, QWebEngineView::forPage(this));
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(OkText);
    box.button(QMessageBox::Cancel)->setText(CancelText);
    platform::widenToTitle(box);
    // Closing the box or pressing Escape counts as Cancel, so the script then gets false.
    return box.exec() == QMessageBox::Ok;
}

bool ScriptDialogPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                                        QString *result)
{
    QInputDialog dialog(QWebEngineView::forPage(this));
    dialog.setWindowTitle(scriptDialogTitle(securityOrigin));
    dialog.setLabelText(msg);
    dialog.setTextValue(defaultValue);
    dialog.setOkButtonText(OkText);
    dialog.setCancelButtonText(CancelText);
    // The dialog's layout sizes it to its contents, so the question sets the width.
    if (auto *question = dialog.findChild<QLabel *>()) {
        question->setTextFormat(Qt::PlainText);
        // Wrapping lets a line longer than the width limit continue below instead of stretching
        // the dialog.
        question->setWordWrap(true);
        question->setMinimumWidth(promptWidth(dialog, msg, defaultValue));
    }
    // On Cancel the caller's result is left untouched; only the return value tells the script that
    // there is no answer.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *result = dialog.textValue();
    return true;
}
