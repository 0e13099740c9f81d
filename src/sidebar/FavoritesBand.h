#pragma once

#include "core/parts/FeaturePart.h"
#include "pages/window/WindowServices.h"

#include <QWidget>

class QToolBar;

namespace sidebar {

class AfterStartPages;
class FavoritesTree;
class ShellTreeModel;
struct ShellTreeNode;
class ShellTreeView;

// The favorites band's client area: its tool bar and the tree of the Favorites folder, whose
// levels are read the first time they open. Choosing a favorite opens it; the context menu of a
// favorite opens it here or in a new page.
class FavoritesBand : public QWidget, public FeaturePart
{
    Q_OBJECT
public:
    FavoritesBand(const WindowServices &services, const QString &favoritesFolder, const QString &linksFolderName,
                  int maxMenuEntries, QWidget *parent = nullptr);

    FavoritesTree &tree() const { return *m_favorites; }
    ShellTreeView *VTFavorites() const { return m_view; }
    QToolBar *ToolBarFavorites() const { return m_toolBar; }

    // The favorites are read once the start's pages have loaded, as reading a large folder
    // beside them would slow their load; at once when the band or a menu of them shows first.
    void startEnded() override;

private:
    void showEvent(QShowEvent *event) override;
    void VTFavoritesClick();
    void VTFavoritesMouseUp(const QPoint &globalPosition);
    void actFavoOpenNewExecute();
    // The selected favorite whose file exists; nullptr for a folder, the placeholder or none.
    ShellTreeNode *selectedFavorite() const;

    WindowServices m_services;
    ShellTreeModel *m_model;
    FavoritesTree *m_favorites;
    QToolBar *m_toolBar;
    ShellTreeView *m_view;
    AfterStartPages *m_startRead;
};

} // namespace sidebar
