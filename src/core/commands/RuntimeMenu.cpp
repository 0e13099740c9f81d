#include "RuntimeMenu.h"

#include "ActionItem.h"
#include "ActionList.h"

#include <QMenu>

namespace commands {

void clearRuntimeMenu(ActionList &list, QMenu *menu)
{
    const QList<QAction *> owned = list.actions();
    for (QAction *item : menu->actions()) {
        if (auto *entry = qobject_cast<ActionItem *>(item); entry && owned.contains(entry->action()))
            list.free(entry->action());
    }
    // Freed on the next turn of the event loop: the entry's own command may be running now.
    removeItems(menu);
}

QAction *addRuntimeEntry(ActionList &list, QMenu *menu, const QString &caption, int image, const QString &hint,
                         std::function<void()> run, const QString &ownCaption)
{
    QAction *action = list.add(caption, image, hint, std::move(run));
    return addItem(menu, action, ownCaption);
}

} // namespace commands
