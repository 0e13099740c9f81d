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
const QString OverflowCaption = QStringLiteral("更多收藏(&M)...  ");
const QString EmptyCaption = QStringLiteral("[空]");
constexpr int MenuCaptionLimit = 40;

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
}

void FavoritesTree::LoadFavorites()
{
    m_model.setChildren({}, {});
    QDir().mkpath(QDir(m_folder).filePath(m_linksName));
    // Every command of the menus goes with them; the levels are read again as they open.
    m_services.actions.alFavorites().clear();
    BuildFavoritesLevel({}, {});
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
    if (QMenu *menu = levelMenu(parentNode))
        fillLevelMenu(menu, parentNode);
}

void FavoritesTree::fillLevelMenu(QMenu *menu, const QModelIndex &parentNode)
{
    commands::ActionList &list = m_services.actions.alFavorites();
    const QList<QAction *> entries = menu->actions();
    const auto firstBuilt = std::find_if(entries.cbegin(), entries.cend(),
                                         [](const QAction *entry) { return isMarker(commands::imageIndexOf(entry)); });
    if (firstBuilt != entries.cend())
        commands::removeItems(menu, int(firstBuilt - entries.cbegin()));

    const int children = m_model.rowCount(parentNode);
    const ShellTreeNode *first = m_model.node(m_model.index(0, 0, parentNode));
    if (first && first->ImageIndex == EmptyImage) {
        commands::addPlainItem(menu, EmptyCaption, EmptyImage);
        return;
    }
    const ShellId folderId = parentNode.isValid() ? m_model.node(parentNode)->AbsoluteId : ShellId();
    commands::addRuntimeEntry(list, menu, OpenAllCaption, OpenAllImage, QString(),
                              [this, folderId] { actOpenAllLinksExecute(folderId); });
    commands::addSeparatorItem(menu);

    QMenu *level = menu;
    int row = 0;
    const QList<int> sizes = MenuLevelSizes(int(menu->actions().size()), children, m_maxEntries);
    for (int levelIndex = 0; levelIndex < sizes.size(); ++levelIndex) {
        if (levelIndex > 0) {
            auto *overflow = commands::addPlainItem(level, OverflowCaption);
            level = overflow->subMenu();
        }
        for (int i = 0; i < sizes[levelIndex]; ++i, ++row) {
            ShellTreeNode *node = m_model.node(m_model.index(row, 0, parentNode));
            const ShellId id = node->AbsoluteId;
            QAction *entry = commands::addRuntimeEntry(list, level, commands::ShortCaption(node->Name, MenuCaptionLimit),
                                                       node->ImageIndex, node->Name, [this, id] { RunFavorite(id); });
            node->FavoritesMenuItem = entry;
            if (node->ImageIndex != FolderImage)
                continue;
            // The folder's level is read just before its sub-menu shows for the first time.
            QMenu *sub = static_cast<commands::ActionItem *>(entry)->subMenu();
            commands::addPlainItem(sub, QStringLiteral("[Dummy]"), DummyImage);
            connect(sub, &QMenu::aboutToShow, this, [this, id] { RunFavorite(id); });
        }
    }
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
