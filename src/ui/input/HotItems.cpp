#include "HotItems.h"

#include <QCoreApplication>
#include <QCursor>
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

void ResetHotItems(const commands::ActionManager &actions)
{
    const QPoint pointer = QCursor::pos();
    for (int index = 0; index < actions.actionBarCount(); ++index) {
        QWidget *bar = actions.actionBar(index);
        if (!bar || !bar->isVisible())
            continue;
        for (QToolButton *item : bar->findChildren<QToolButton *>()) {
            if (item->underMouse() && !item->rect().contains(item->mapFromGlobal(pointer)))
                leave(item);
        }
    }
}

} // namespace input
