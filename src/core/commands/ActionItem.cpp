#include "ActionItem.h"

#include "ImageList.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace commands {

namespace {

QToolButton *buttonOf(QAction *item)
{
    auto *bar = qobject_cast<QToolBar *>(item->parent());
    return bar ? qobject_cast<QToolButton *>(bar->widgetForAction(item)) : nullptr;
}

// Adds the item and fits it to the kind of container it lands in.
void place(QWidget *container, ActionItem *item)
{
    container->addAction(item);
    if (qobject_cast<QMenu *>(container)) {
        item->setShowsShortcut(true);
    } else if (qobject_cast<QMenuBar *>(container)) {
        // A menu bar shows an entry's picture instead of its caption; the caption wins.
        item->setIcon(QIcon());
    } else if (QToolButton *button = buttonOf(item)) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

} // namespace

ActionItem::ActionItem(QAction *action, const QString &ownCaption, QObject *parent)
    : QAction(ownCaption, parent), m_action(action), m_ownCaption(!ownCaption.isNull())
{
    setShortcutContext(Qt::WidgetShortcut);
    if (action) {
        connect(action, &QAction::changed, this, &ActionItem::sync);
        sync();
    }
    connect(this, &QAction::triggered, this, &ActionItem::run);
}

ActionItem::~ActionItem()
{
    delete m_subMenu;
}

void ActionItem::setCaption(const QString &caption)
{
    m_ownCaption = true;
    setText(caption);
}

QMenu *ActionItem::subMenu()
{
    if (!m_subMenu) {
        m_subMenu = new QMenu(qobject_cast<QWidget *>(parent()));
        m_subMenu->setAttribute(Qt::WA_WindowPropagation);
        setMenu(m_subMenu.data());
        if (QToolButton *button = buttonOf(this))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return m_subMenu;
}

void ActionItem::setShowsShortcut(bool shows)
{
    m_showsShortcut = shows;
    sync();
}

void ActionItem::sync()
{
    QAction *action = m_action;
    if (!action)
        return;
    if (!m_ownCaption)
        setText(action->text());
    setEnabled(action->isEnabled());
    setVisible(action->isVisible());
    // Only a set mark is drawn; an unchecked item looks like a plain one.
    if (action->isChecked()) {
        setCheckable(true);
        setChecked(true);
    } else {
        setChecked(false);
        setCheckable(false);
    }
    setToolTip(action->toolTip());
    setStatusTip(action->statusTip());
    setFont(action->font());
    setShortcut(m_showsShortcut ? action->shortcut() : QKeySequence());
}

void ActionItem::run()
{
    // The action's handler may rebuild the menu this item belongs to.
    const QPointer<ActionItem> self(this);
    if (m_action)
        m_action->trigger();
    if (self)
        sync();
}

ActionItem *addItem(QWidget *container, QAction *action, const QString &ownCaption)
{
    auto *item = new ActionItem(action, ownCaption.isEmpty() ? QString() : ownCaption, container);
    setImageIndex(item, imageIndexOf(action));
    item->setIcon(action->icon());
    place(container, item);
    return item;
}

ActionItem *addPlainItem(QWidget *container, const QString &caption, int image)
{
    auto *item = new ActionItem(nullptr, caption, container);
    setImageIndex(item, image);
    place(container, item);
    return item;
}

QAction *addSeparatorItem(QWidget *container)
{
    auto *separator = new QAction(container);
    separator->setSeparator(true);
    container->addAction(separator);
    return separator;
}

void removeItems(QWidget *container, int from)
{
    const QList<QAction *> items = container->actions();
    for (qsizetype i = std::max(from, 0); i < items.size(); ++i) {
        QAction *item = items.at(i);
        container->removeAction(item);
        if (item->parent() == container)
            item->deleteLater();
    }
}

void setItemCaption(QAction *item, const QString &caption)
{
    if (auto *actionItem = qobject_cast<ActionItem *>(item))
        actionItem->setCaption(caption);
    else
        item->setText(caption);
}

void setDefaultEntry(QAction *action, bool isDefault)
{
    QFont font = action->font();
    font.setBold(isDefault);
    action->setFont(font);
}

bool isDefaultEntry(const QAction *action)
{
    return action->font().bold();
}

} // namespace commands
