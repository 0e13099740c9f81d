#include "HotItems.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHoverEvent>
#include <QToolButton>

#include "core/commands/ActionManager.h"

namespace input {

namespace {

void leave(QToolButton *item)
{
    item->setAttribute(Qt::WA_UnderMouse, false);
    const QPointF outside(-1, -1);
    QHoverEvent hoverLeave(QEvent::HoverLeave, outside, outside, outside);
    QCoreApplication::sendEvent(item, &hoverLeave);
    QEvent leaveEvent(QEvent::Leave);
    QCoreApplication::sendEvent(item, &leaveEvent);
    item->update();
}

} // namespace

HotItems::HotItems(const commands::ActionManager &actions) : m_actions(actions) {}

void HotItems::entered(QObject *receiver)
{
    auto *button = qobject_cast<QToolButton *>(receiver);
    if (!button)
        return;
    QWidget *bar = barOf(button);
    if (!bar)
        return;
    for (const Item &item : std::as_const(m_items)) {
        if (item.button == button)
            return;
    }
    m_items.append({button, bar});
}

void HotItems::ResetHotItems(const QPointF &pointer)
{
    const QPoint at = pointer.toPoint();
    m_items.removeIf([&](const Item &item) {
        QToolButton *button = item.button;
        // Told it was left, or gone: a new Enter notes it again.
        if (!button || !item.bar || !button->underMouse())
            return true;
        if (!item.bar->isVisible() || button->rect().contains(button->mapFromGlobal(at)))
            return false;
        leave(button);
        return true;
    });
}

QWidget *HotItems::barOf(const QWidget *widget) const
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        for (int index = 0; index < m_actions.actionBarCount(); ++index) {
            if (m_actions.actionBar(index) == parent)
                return parent;
        }
    }
    return nullptr;
}

} // namespace input
