#pragma once

#include <QList>
#include <QPointer>

class QObject;
class QPointF;
class QToolButton;
class QWidget;
namespace commands { class ActionManager; }

namespace input {

// The items of the manager's bars that may still show as hovered after the pointer left
// them. Only an item the pointer entered can show so, and only until it is told it was left:
// the items are noted as they are entered, so that a mouse move looks at these few items
// instead of searching every bar.
class HotItems
{
public:
    explicit HotItems(const commands::ActionManager &actions);

    // Notes the receiver of an Enter event when it is an item of one of the bars.
    void entered(QObject *receiver);
    // Every noted item of a visible bar that still shows as hovered while the pointer lies
    // outside it loses the hover look. `pointer` is the pointer's place on the screen.
    void ResetHotItems(const QPointF &pointer);

private:
    struct Item
    {
        QPointer<QToolButton> button;
        QPointer<QWidget> bar;
    };

    QWidget *barOf(const QWidget *widget) const;

    const commands::ActionManager &m_actions;
    QList<Item> m_items;
};

} // namespace input
