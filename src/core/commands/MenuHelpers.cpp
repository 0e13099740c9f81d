/*
 * Looks items up by their caption without "&", shows an item's children as a temporary menu, and
 * takes the accelerator marks out of a tool bar.
 */
#include "MenuHelpers.h"

#include "ActionItem.h"
#include "CaptionHelpers.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

namespace commands {

namespace {
const QString kAmpersand = QStringLiteral("&");
} // namespace

int FindItemByCaption(const QList<QAction *> &items, const QString &text)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Only the caption is stripped, so a text that itself holds "&" matches nothing.
        if (RemoveAll(items.at(i)->text(), kAmpersand) == text)
            return int(i);
    }
    return -1;
}

int FindItemByCaption(const QWidget *bar, const QString &text)
{
    return bar ? FindItemByCaption(bar->actions(), text) : -1;
}

int FindItemByCaption(const QAction *item, const QString &text)
{
    return item && item->menu() ? FindItemByCaption(item->menu()->actions(), text) : -1;
}

void ShowActionPopup(QWidget *owner, QAction *item, const QPoint &point)
{
    if (!item || !item->menu())
        return;
    // If the owner is destroyed while the menu is open, the menu goes with it; the QPointer then
    // turns null and the delete below does nothing.
    QPointer<QMenu> popup = new QMenu(owner);
    popup->setFont(item->menu()->font());
    // The actions are shared, not copied, and deleting the pop-up leaves them alive.
    popup->addActions(item->menu()->actions());
    popup->exec(point);
    delete popup;
}

void StripToolBarAccelerators(QToolBar *bar)
{
    QList<QAction *> marked;
    for (QAction *item : bar->actions()) {
        if (item->text().contains(kAmpersand))
            marked.append(item);
    }
    if (marked.isEmpty())
        return;
    bar->setUpdatesEnabled(false);
    for (QAction *item : std::as_const(marked))
        setItemCaption(item, RemoveAll(item->text(), kAmpersand));
    bar->setUpdatesEnabled(true);
}

} // namespace commands
