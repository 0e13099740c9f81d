#pragma once

#include <QAction>
#include <QPointer>

class QMenu;
class QWidget;

namespace commands {

// One entry of a menu bar, menu or tool bar. It shows a command (or a run-time
// action) under the item's own caption or, without one, under the action's; the
// action's enabled, checked, visible, hint and font (the bold default mark) show on
// every item that carries it, and choosing the item triggers the action. An item
// without an action is a plain entry (a placeholder or a sub-menu title). An item's
// children are the actions of its sub-menu.
class ActionItem : public QAction
{
    Q_OBJECT
public:
    ActionItem(QAction *action, const QString &ownCaption, QObject *parent);
    ~ActionItem() override;

    QAction *action() const { return m_action; }
    // From now on the item shows this caption, whatever its action's caption.
    void setCaption(const QString &caption);
    // The menu of the item's children; created on first use.
    QMenu *subMenu();
    // Menu entries show their action's shortcut; tool buttons and bar entries do not.
    void setShowsShortcut(bool shows);

private:
    void sync();
    void run();

    QPointer<QAction> m_action;
    QPointer<QMenu> m_subMenu;
    bool m_ownCaption;
    bool m_showsShortcut = false;
};

// Appends an item for action to a menu bar, menu or tool bar (the container owns it).
// An empty ownCaption shows the action's caption; the item takes the action's image.
ActionItem *addItem(QWidget *container, QAction *action, const QString &ownCaption = QString());
// Appends an entry without action, with an image number that may be a negative marker.
ActionItem *addPlainItem(QWidget *container, const QString &caption, int image = -1);
QAction *addSeparatorItem(QWidget *container);
// Removes the items of the container from position from on, sub-menus included.
// They are freed once control returns to the event loop, so an item may remove
// itself from its own handler.
void removeItems(QWidget *container, int from = 0);
// Sets the caption an item shows, an item's own or that of a plain menu entry.
void setItemCaption(QAction *item, const QString &caption);
// Marks the action as the default entry of the menus that show it (bold), or clears it.
void setDefaultEntry(QAction *action, bool isDefault);
bool isDefaultEntry(const QAction *action);

} // namespace commands
