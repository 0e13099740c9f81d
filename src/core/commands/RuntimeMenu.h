#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace commands {

class ActionList;

// Menus filled at run time (travel lists, recent pages, favorites, links, history): each entry
// shows an action of its own from the action list, and refilling frees those actions first.

// Frees the actions of the menu's entries that came from `list` and empties the menu.
void clearRuntimeMenu(ActionList &list, QMenu *menu);
// A new entry showing a new action of `list`; `ownCaption`, when given, is the entry's text
// instead of the action's caption.
QAction *addRuntimeEntry(ActionList &list, QMenu *menu, const QString &caption, int image, const QString &hint,
                         std::function<void()> run, const QString &ownCaption = QString());

} // namespace commands
