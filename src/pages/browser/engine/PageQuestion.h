#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// A question the engine asks about a page, in a box over the page's view that does not hold up
// the program while it waits: the page goes on drawing and the other pages go on working. The
// answer comes once, later: true for the first button. A box closed without a button, or taken
// away with its view, counts as the second.
struct PageQuestionText
{
    QString title;
    QString text;
    QString yes;
    QString no;
    bool yesIsDefault = false;
};

// Text from a page or a server, cut to `limit` characters with "…" after: past that it tells
// the user nothing more.
QString cutShort(const QString &text, int limit);

QMessageBox *askAboutPage(QWidget *view, const PageQuestionText &question, std::function<void(bool)> answer);
