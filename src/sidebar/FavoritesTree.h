#pragma once

#include "ShellTreeNode.h"

#include "pages/window/WindowServices.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QMenu;
class QModelIndex;
namespace commands { class ActionItem; }

namespace sidebar {

class ShellTreeModel;

// The Favorites folder in the favorites band's tree and in the Favorites menu, kept in step:
// both are read lazily, a folder's level the first time it is opened in either, and choosing a
// favorite in either opens it. A full rebuild reads the root again and forgets what was read.
class FavoritesTree : public QObject
{
    Q_OBJECT
public:
    static constexpr int FolderImage = 32;
    static constexpr int FavoriteImage = 17;
    static constexpr int EmptyImage = -2;
    static constexpr int OpenAllImage = -3;
    static constexpr int DummyImage = -4;

    FavoritesTree(const WindowServices &services, ShellTreeModel &model, const QString &favoritesFolder,
                  const QString &linksFolderName, int maxMenuEntries, QObject *parent = nullptr);

    // Empties the tree, makes the Links folder when it is missing, and reads the root level.
    void LoadFavorites();
    // Reads one folder and rebuilds its level in the tree and its menu.
    void BuildFavoritesLevel(const QModelIndex &parentNode, const ShellId &folderId);
    // A folder is read the first time; a favorite opens in the active page, or in a new one
    // when no page is open, Shift is held or favorites always open in a new page.
    void RunFavorite(const ShellId &node);
    // Opens every favorite directly in the folder, each in a new page.
    void actOpenAllLinksExecute(const ShellId &folder);
    // Gives a folder's menu entry a "[Dummy]" child and reads the folder just before the
    // entry's sub-menu first shows.
    void readOnOpen(commands::ActionItem *entry, const ShellId &folder);

    // The tree's node with that identity: the invalid index for the root, nothing for a node
    // that is no longer in the tree.
    std::optional<QModelIndex> indexOf(const ShellId &id) const;
    // The item's path on the disk; the Favorites folder for the root.
    QString pathOf(const ShellTreeNode *node) const;
    // Whether the node is a folder that exists, or a favorite whose file exists.
    bool isFolder(const ShellTreeNode &node) const;
    // Opens the favorite's address; in a new page whatever the rules when newPage.
    void openFavorite(const ShellTreeNode &node, bool newPage);
    // The menu the level of a node is shown in: its entry's sub-menu, the Favorites menu for
    // the root; nullptr when the entry is gone.
    QMenu *levelMenu(const QModelIndex &node) const;

    const QString &favoritesFolder() const { return m_folder; }
    ShellTreeModel &model() const { return m_model; }

signals:
    // The root level was read anew: whatever shows the Links folder builds again.
    void favoritesLoaded();

private:
    struct LevelMenu
    {
        QMenu *menu;
        QString openAllCaption;
        QPointer<QAction> ShellTreeNode::*slot; // where a node keeps its entry in this menu
    };

    // Rebuilds the entries of a level just read in every menu that shows it.
    void fillLevelMenus(const QModelIndex &parentNode);

    WindowServices m_services;
    ShellTreeModel &m_model;
    QString m_folder;
    QString m_linksName;
    int m_maxEntries;
};

} // namespace sidebar
