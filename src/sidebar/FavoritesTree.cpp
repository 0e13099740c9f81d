#include "FavoritesTree.h"

#include "FavoritesMenuRules.h"
#include "FileShellFolder.h"
#include "ShellTreeModel.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/CaptionHelpers.h"
#include "core/commands/MenuHelpers.h"
#include "core/commands/RuntimeMenu.h"
#include "core/settings/Preferences.h"
#include "pages/window/PageWindows.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace sidebar {

namespace {

const QString OpenAllCaption = QStringLiteral("打开这个文件夹的所有收藏(&P)     ");
const QString LinksOpenAllCaption = QStringLiteral("打开这个文件夹的所有链接(&L)");
const QString EmptyCaption = QStringLiteral("[空]");

bool isMarker(int image)
{
    return image == FavoritesTree::OpenAllImage || image == FavoritesTree::DummyImage
        || image == FavoritesTree::EmptyImage;
}

} // namespace

FavoritesTree::FavoritesTree(const WindowServices &services, ShellTreeModel &model, const QString &favoritesFolder,
                             const QString &linksFolderName, int maxMenuEntries, QObject *parent)
    : QObject(parent),
      m_services(services),
      m_model(model),
      m_folder(favoritesFolder),
      m_linksName(linksFolderName),
      m_maxEntries(maxMenuEntries)
{
    m_model.setLevelReader([this](const QModelIndex &folder) { RunFavorite(m_model.node(folder)->AbsoluteId); });
}

void FavoritesTree::LoadFavorites()
{
    m_model.setChildren({}, {});
    QDir().mkpath(QDir(m_folder).filePath(m_linksName));
    // Every command of the menus goes with them; the levels are read again as they open.
    m_services.actions.alFavorites().clear();
    BuildFavoritesLevel({}, {});
    emit favoritesLoaded();
}

void FavoritesTree::BuildFavoritesLevel(const QModelIndex &parentNode, const ShellId &folderId)
{
    const ShellTreeNode *parent = m_model.node(parentNode);
    const auto folder = std::make_shared<FileShellFolder>(QDir(m_folder).filePath(folderId.join(QLatin1Char('/'))));
    QList<ShellTreeNode> nodes;
    for (const QString &item : folder->Enumerate()) {
        ShellTreeNode node;
        node.RelativeId = item;
        node.ParentId = folderId;
        node.AbsoluteId = folderId + ShellId{item};
        node.LinksMark = parent && (parent->LinksMark == u"Top" || parent->LinksMark == u"yes") ? QStringLiteral("yes")
                                                                                                 : QString();
        node.OnLinksBar = parent && parent->OnLinksBar;
        node.ImageIndex = folder->IsFolder(item) ? FolderImage : FavoriteImage;
        node.Name = folder->DisplayName(item);
        node.ParentFolder = folder;
        nodes.append(node);
    }
    if (nodes.isEmpty()) {
        ShellTreeNode placeholder;
        placeholder.Name = EmptyCaption;
        placeholder.ImageIndex = EmptyImage;
        nodes.append(placeholder);
    }
    m_model.setChildren(parentNode, nodes);
    fillLevelMenus(parentNode);
}

void FavoritesTree::fillLevelMenus(const QModelIndex &parentNode)
{
    const ShellTreeNode *parent = m_model.node(parentNode);
    QMenu *levelMenu = this->levelMenu(parentNode);
    // The menus a level is shown in, kept in step: the Favorites menu's, and below the Links
    // folder also the Links menu's and, for what is on the links bar, the link folder's.
    QList<LevelMenu> menus;
    if (levelMenu) {
        const QList<QAction *> entries = levelMenu->actions();
        const auto firstBuilt = std::find_if(entries.cbegin(), entries.cend(), [](const QAction *entry) {
            return isMarker(commands::imageIndexOf(entry));
        });
        if (firstBuilt != entries.cend())
            commands::removeItems(levelMenu, int(firstBuilt - entries.cbegin()));
        menus.append({levelMenu, OpenAllCaption, &ShellTreeNode::FavoritesMenuItem});
    }
    if (parent && parent->LinksMark == u"yes") {
        const auto subMenuOf = [](const QPointer<QAction> &entry) {
            auto *item = qobject_cast<commands::ActionItem *>(entry.data());
            return item ? item->subMenu() : nullptr;
        };
        if (QMenu *links = subMenuOf(parent->LinksMenuItem))
            menus.append({links, LinksOpenAllCaption, &ShellTreeNode::LinksMenuItem});
        if (QMenu *folders = parent->OnLinksBar ? subMenuOf(parent->LinkFoldersItem) : nullptr)
            menus.append({folders, LinksOpenAllCaption, &ShellTreeNode::LinkFoldersItem});
        for (qsizetype i = 1; i < menus.size(); ++i)
            commands::removeItems(menus[i].menu);
    }
    if (menus.isEmpty())
        return;

    const ShellTreeNode *first = m_model.node(m_model.index(0, 0, parentNode));
    if (first && first->ImageIndex == EmptyImage) {
        for (const LevelMenu &menu : menus)
            commands::addPlainItem(menu.menu, EmptyCaption, EmptyImage);
        return;
    }
    commands::ActionList &list = m_services.actions.alFavorites();
    const ShellId folderId = parent ? parent->AbsoluteId : ShellId();
    QAction *openAll = list.add(OpenAllCaption, OpenAllImage, QString(), [this, folderId] {
        actOpenAllLinksExecute(folderId);
    });
    for (const LevelMenu &menu : menus) {
        commands::addItem(menu.menu, openAll, menu.openAllCaption);
        commands::addSeparatorItem(menu.menu);
    }

    QList<QMenu *> current;
    for (const LevelMenu &menu : menus)
        current.append(menu.menu);
    const QList<int> sizes = MenuLevelSizes(int(levelMenu ? levelMenu->actions().size() : 0),
                                            m_model.rowCount(parentNode), m_maxEntries);
    int row = 0;
    for (qsizetype level = 0; level < sizes.size(); ++level) {
        for (QMenu *&menu : current) {
            if (level > 0)
                menu = commands::addPlainItem(menu, OverflowCaption)->subMenu();
        }
        for (int i = 0; i < sizes[level]; ++i, ++row) {
            ShellTreeNode *node = m_model.node(m_model.index(row, 0, parentNode));
            const ShellId id = node->AbsoluteId;
            const QString caption = commands::ShortCaption(node->Name, MenuCaptionLimit);
            QAction *command = list.add(caption, node->ImageIndex, node->Name, [this, id] { RunFavorite(id); });
            for (qsizetype m = 0; m < menus.size(); ++m) {
                commands::ActionItem *entry = commands::addItem(current[m], command);
                node->*(menus[m].slot) = entry;
                if (node->ImageIndex == FolderImage)
                    readOnOpen(entry, id);
            }
        }
    }
}

void FavoritesTree::readOnOpen(commands::ActionItem *entry, const ShellId &folder)
{
    QMenu *sub = entry->subMenu();
    commands::addPlainItem(sub, QStringLiteral("[Dummy]"), DummyImage);
    connect(sub, &QMenu::aboutToShow, this, [this, folder] { RunFavorite(folder); });
}

std::optional<QModelIndex> FavoritesTree::indexOf(const ShellId &id) const
{
    QModelIndex current;
    for (const QString &step : id) {
        QModelIndex found;
        for (int row = 0; row < m_model.rowCount(current) && !found.isValid(); ++row) {
            const QModelIndex child = m_model.index(row, 0, current);
            if (m_model.node(child)->RelativeId == step && m_model.node(child)->ImageIndex != EmptyImage)
                found = child;
        }
        if (!found.isValid())
            return std::nullopt;
        current = found;
    }
    return current;
}

QString FavoritesTree::pathOf(const ShellTreeNode *node) const
{
    if (!node)
        return m_folder;
    return node->ParentFolder ? node->ParentFolder->ParsingName(node->RelativeId) : QString();
}

bool FavoritesTree::isFolder(const ShellTreeNode &node) const
{
    return node.ImageIndex == FolderImage;
}

void FavoritesTree::openFavorite(const ShellTreeNode &node, bool newPage)
{
    const QString path = pathOf(&node);
    // A favorite whose file has gone does nothing.
    if (isFolder(node) || !QFileInfo(path).isFile())
        return;
    const QString url = ResolveFavoriteUrl(path);
    if (url.isEmpty())
        return;
    PageWindows &pages = m_services.pages;
    pages.NavigatePage(newPage ? pages.OpenPage(false, true) : pages.activePage(), url);
}

void FavoritesTree::RunFavorite(const ShellId &id)
{
    const std::optional<QModelIndex> index = indexOf(id);
    ShellTreeNode *node = index ? m_model.node(*index) : nullptr;
    if (!node)
        return;
    if (!isFolder(*node)) {
        const bool newPage = m_services.pages.count() == 0
            || QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)
            || m_services.pages.preferences().NewFavorite;
        openFavorite(*node, newPage);
        return;
    }
    if (QFileInfo(pathOf(node)).isDir() && !node->Loaded) {
        BuildFavoritesLevel(*index, node->AbsoluteId);
        node->Loaded = true;
    }
}

void FavoritesTree::actOpenAllLinksExecute(const ShellId &folder)
{
    const std::optional<QModelIndex> parent = indexOf(folder);
    if (!parent)
        return;
    for (int row = 0; row < m_model.rowCount(*parent); ++row) {
        const ShellTreeNode *node = m_model.node(m_model.index(row, 0, *parent));
        if (node->ImageIndex == EmptyImage)
            break;
        if (!isFolder(*node))
            openFavorite(*node, true);
    }
}

QMenu *FavoritesTree::levelMenu(const QModelIndex &node) const
{
    if (node.isValid()) {
        auto *entry = qobject_cast<commands::ActionItem *>(m_model.node(node)->FavoritesMenuItem.data());
        return entry ? entry->subMenu() : nullptr;
    }
    QMenuBar *bar = m_services.actions.MainMenuBar();
    const int position = commands::FindItemByCaption(bar, QStringLiteral("收藏夹(A)"));
    auto *entry = position < 0 ? nullptr : qobject_cast<commands::ActionItem *>(bar->actions().at(position));
    return entry ? entry->subMenu() : nullptr;
}

} // namespace sidebar
