#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"

// The main menu's Favorites menu, as the user opens it.
inline QMenu *favoritesMenu(commands::ActionManager &actions)
{
    QMenuBar *bar = actions.MainMenuBar();
    const int at = commands::FindItemByCaption(bar, QStringLiteral("收藏夹(A)"));
    return static_cast<commands::ActionItem *>(bar->actions().at(at))->subMenu();
}

// The entry of a menu with that caption, or null.
inline QAction *menuEntry(QMenu *menu, const QString &caption)
{
    for (QAction *item : menu->actions()) {
        if (item->text() == caption)
            return item;
    }
    return nullptr;
}
