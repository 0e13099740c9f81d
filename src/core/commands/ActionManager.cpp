#include "ActionManager.h"

#include "ActionBarLayout.h"
#include "ActionCatalogue.h"
#include "ActionItem.h"
#include "Command.h"
#include "IdleUpdater.h"

#include <QFont>
#include <QLayout>
#include <QMap>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace commands {

namespace {

using namespace std::chrono_literals;

// Often enough that states follow the user at once, rarely enough that a busy loop
// (a page loading) does not spend its time on the pass.
constexpr auto kIdleGap = 100ms;

enum BarIndex {
    kMainMenuBar, kMainToolBar, kGoBar, kLinksMenu, kLinkFoldersBar, kLinkButtonsBar,
    kPopupMenus, kToolBarSearch, kToolBarFavorites, kToolBarHistory,
};

QWidget *createBar(const BarSpec &spec)
{
    QWidget *bar = nullptr;
    if (spec.kind == BarKind::MenuBar) {
        bar = new QMenuBar;
    } else {
        auto *toolBar = new QToolBar;
        toolBar->setMovable(false);
        toolBar->setFloatable(false);
        toolBar->toggleViewAction()->setVisible(false);
        toolBar->setIconSize(QSize(16, 16));
        toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar = toolBar;
    }
    bar->setObjectName(QString::fromUtf8(spec.name));
    bar->setWindowTitle(QString::fromUtf8(spec.title));
    return bar;
}

void setBarSpacing(QWidget *bar, int horizontal, int vertical, int spacing)
{
    bar->layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
    bar->layout()->setSpacing(spacing);
}

} // namespace

ActionManager::ActionManager(QObject *parent)
    : QObject(parent),
      m_images(ImageList::mainImages()),
      m_alMain(new ActionList(m_images, this)),
      m_alFavorites(new ActionList(m_images, this)),
      m_idle(new IdleUpdater(kIdleGap, [this] { updateActions(); }, this))
{
    createCommands();
    buildBars();
}

ActionManager::~ActionManager()
{
    // Unplaced bars first, while the commands their items show still exist.
    for (const QPointer<QWidget> &bar : std::as_const(m_bars))
        delete bar.data();
}

void ActionManager::createCommands()
{
    QMap<int, QList<Command *>> groups;
    for (const ActionSpec &spec : actionCatalogue()) {
        auto *command = new Command(spec, m_images, this);
        m_commands.append(command);
        m_byName.insert(command->objectName(), command);
        if (command->group() > 0)
            groups[command->group()].append(command);
    }
    for (const QList<Command *> &members : std::as_const(groups)) {
        for (Command *command : members)
            command->setGroupPeers(members);
    }
}

void ActionManager::buildBars()
{
    for (const BarSpec &spec : actionBarLayout()) {
        QWidget *bar = createBar(spec);
        m_bars.append(bar);
        // containers[d] receives the items of depth d.
        QList<QWidget *> containers{bar};
        for (size_t i = 0; i < spec.items.size(); ++i) {
            const ItemSpec &entry = spec.items[i];
            containers.resize(entry.depth + 1);
            QWidget *container = containers.at(entry.depth);
            if (entry.caption && qstrcmp(entry.caption, kSeparator) == 0) {
                addSeparatorItem(container);
                continue;
            }
            const QString caption = entry.caption ? QString::fromUtf8(entry.caption) : QString();
            ActionItem *item = nullptr;
            if (entry.action) {
                QAction *command = action(QString::fromUtf8(entry.action));
                Q_ASSERT(command);
                item = addItem(container, command, caption);
            } else {
                item = addPlainItem(container, caption);
                item->setVisible(!(entry.flags & HiddenItem));
            }
            setImage(item, entry.image, m_images);
            if (qobject_cast<QMenuBar *>(container))
                item->setIcon(QIcon());
            if (entry.name)
                item->setObjectName(QString::fromUtf8(entry.name));
            if (auto *toolBar = qobject_cast<QToolBar *>(container); toolBar && (entry.flags & IconOnly)) {
                if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(item)))
                    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            }
            const bool hasChildren = i + 1 < spec.items.size() && spec.items[i + 1].depth > entry.depth;
            if (hasChildren)
                containers.append(item->subMenu());
        }
    }

    QFont menuFont(QStringLiteral("宋体"));
    menuFont.setPixelSize(12);
    MainMenuBar()->setFont(menuFont);
    setBarSpacing(MainToolBar(), 3, 2, 2);
    setBarSpacing(GoBar(), 0, 0, 0);
}

QAction *ActionManager::action(const QString &name) const
{
    return m_byName.value(name);
}

QList<QAction *> ActionManager::actions() const
{
    return {m_commands.cbegin(), m_commands.cend()};
}

bool ActionManager::attach(const QString &name, std::function<void()> execute,
                           std::function<void(QAction *)> update)
{
    Command *command = m_byName.value(name);
    if (!command) {
        qWarning("ActionManager::attach: no command named %s", qPrintable(name));
        return false;
    }
    command->setHandlers(std::move(execute), std::move(update));
    return true;
}

void ActionManager::updateActions()
{
    for (Command *command : std::as_const(m_commands))
        command->runUpdate();
}

void ActionManager::installShortcuts(QWidget *window)
{
    window->addActions(actions());
}

template <typename Bar>
Bar *ActionManager::bar(int index) const
{
    return static_cast<Bar *>(m_bars.at(index).data());
}

QMenuBar *ActionManager::MainMenuBar() const { return bar<QMenuBar>(kMainMenuBar); }
QToolBar *ActionManager::MainToolBar() const { return bar<QToolBar>(kMainToolBar); }
QToolBar *ActionManager::GoBar() const { return bar<QToolBar>(kGoBar); }
QMenuBar *ActionManager::LinksMenu() const { return bar<QMenuBar>(kLinksMenu); }
QMenuBar *ActionManager::LinkFoldersBar() const { return bar<QMenuBar>(kLinkFoldersBar); }
QToolBar *ActionManager::LinkButtonsBar() const { return bar<QToolBar>(kLinkButtonsBar); }
QToolBar *ActionManager::PopupMenus() const { return bar<QToolBar>(kPopupMenus); }
QToolBar *ActionManager::ToolBarSearch() const { return bar<QToolBar>(kToolBarSearch); }
QToolBar *ActionManager::ToolBarFavorites() const { return bar<QToolBar>(kToolBarFavorites); }
QToolBar *ActionManager::ToolBarHistory() const { return bar<QToolBar>(kToolBarHistory); }

QWidget *ActionManager::actionBar(int index) const
{
    return index >= 0 && index < m_bars.size() ? m_bars.at(index).data() : nullptr;
}

QAction *ActionManager::popupMenu(const QString &name) const
{
    for (QAction *item : PopupMenus()->actions()) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

int FindActionBar(const ActionManager &manager, const QWidget *bar)
{
    if (!bar)
        return -1;
    for (int index = 0; index < manager.actionBarCount(); ++index) {
        if (manager.actionBar(index) == bar)
            return index;
    }
    return -1;
}

} // namespace commands
