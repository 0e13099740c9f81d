#pragma once

#include <QList>
#include <QString>

class QAction;
class QPoint;
class QToolBar;
class QWidget;

// Finding items in the bars' trees and showing a sub-tree as a pop-up menu.
namespace commands {

// The position of the first of items whose caption, with every "&" removed, equals
// text exactly ("文件(F)" finds "文件(&F)"); -1 when there is none.
int FindItemByCaption(const QList<QAction *> &items, const QString &text);
// The same among the top-level items of a bar, or among the children of an item.
int FindItemByCaption(const QWidget *bar, const QString &text);
int FindItemByCaption(const QAction *item, const QString &text);

// Shows the children of item as a pop-up menu with its top-left corner at point (in
// screen coordinates), parented to owner, and returns when the menu has closed; a
// command chosen in it has run by then. The menu is freed before the return.
void ShowActionPopup(QWidget *owner, QAction *item, const QPoint &point);

// Removes every "&" from the captions of the bar's top-level items, so that the bar
// never shows accelerator underlines. It runs in every idle pass, so it touches the
// bar (once, in one update bracket) only when some caption still holds an "&".
void StripToolBarAccelerators(QToolBar *bar);

} // namespace commands
