#include "ActionList.h"

#include <QAction>

namespace commands {

ActionList::ActionList(const ImageList &images, QObject *parent)
    : QObject(parent), m_images(images)
{
}

QAction *ActionList::add(const QString &caption, int image, const QString &hint, std::function<void()> execute)
{
    auto *action = new QAction(caption, this);
    setImage(action, image, m_images);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, [execute = std::move(execute)] {
        if (execute)
            execute();
    });
    m_actions.append(action);
    return action;
}

void ActionList::free(QAction *action)
{
    if (m_actions.removeOne(action))
        action->deleteLater();
}

void ActionList::clear()
{
    for (QAction *action : std::exchange(m_actions, {}))
        action->deleteLater();
}

} // namespace commands
