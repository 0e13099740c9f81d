#include "FavoritesBand.h"

#include "AfterStartPages.h"
#include "FavoritesTree.h"
#include "ShellTreeModel.h"
#include "ShellTreeView.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace sidebar {

namespace {

constexpr int ToolBarHeight = 24;

} // namespace

FavoritesBand::FavoritesBand(const WindowServices &services, const QString &favoritesFolder,
                             const QString &linksFolderName, int maxMenuEntries, QWidget *parent)
    : QWidget(parent),
      m_services(services),
      m_model(new ShellTreeModel(services.actions.ilMain(), this)),
      m_favorites(new FavoritesTree(services, *m_model, favoritesFolder, linksFolderName, maxMenuEntries, this)),
      m_toolBar(services.actions.ToolBarFavorites()),
      m_view(new ShellTreeView(ShellTreeView::Lines::Tree, this)),
      m_startRead(new AfterStartPages(services.pages, [this] { m_favorites->LoadFavorites(); }, this))
{
    setObjectName(QStringLiteral("FavoritesBand"));
    m_toolBar->setParent(this);
    m_toolBar->setFixedHeight(ToolBarHeight);
    m_view->setObjectName(QStringLiteral("VTFavorites"));
    m_view->setModel(m_model);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);

    connect(m_view, &QAbstractItemView::clicked, this, &FavoritesBand::VTFavoritesClick);
    connect(m_view, &ShellTreeView::rightButtonReleased, this, &FavoritesBand::VTFavoritesMouseUp);
    services.actions.attach(QStringLiteral("actFavoOpen"), [this] { VTFavoritesClick(); });
    services.actions.attach(QStringLiteral("actFavoOpenNew"), [this] { actFavoOpenNewExecute(); });
    // A menu of the favorites opened before they were read reads them first.
    auto *linksEntry = qobject_cast<commands::ActionItem *>(services.actions.LinksMenu()->actions().value(0));
    for (QMenu *menu : {m_favorites->levelMenu({}), linksEntry ? linksEntry->subMenu() : nullptr}) {
        if (menu)
            connect(menu, &QMenu::aboutToShow, m_startRead, &AfterStartPages::runNow);
    }
}

void FavoritesBand::startEnded()
{
    m_startRead->start();
}

void FavoritesBand::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_startRead->runNow();
}

void FavoritesBand::VTFavoritesClick()
{
    const QModelIndex index = m_view->currentIndex();
    ShellTreeNode *node = m_model->node(index);
    if (!node || node->ImageIndex == FavoritesTree::EmptyImage)
        return;
    if (!m_favorites->isFolder(*node)) {
        m_favorites->RunFavorite(node->AbsoluteId);
        return;
    }
    if (!QFileInfo(m_favorites->pathOf(node)).isDir())
        return;
    m_favorites->RunFavorite(node->AbsoluteId);
    if (m_model->rowCount(index) > 0)
        m_view->setExpanded(index, !m_view->isExpanded(index));
}

ShellTreeNode *FavoritesBand::selectedFavorite() const
{
    ShellTreeNode *node = m_model->node(m_view->currentIndex());
    if (!node || node->ImageIndex == FavoritesTree::EmptyImage || m_favorites->isFolder(*node)
        || !QFileInfo(m_favorites->pathOf(node)).isFile())
        return nullptr;
    return node;
}

void FavoritesBand::VTFavoritesMouseUp(const QPoint &globalPosition)
{
    if (selectedFavorite())
        commands::ShowActionPopup(m_view, m_services.actions.popupMenu(QStringLiteral("FavoContext")), globalPosition);
}

void FavoritesBand::actFavoOpenNewExecute()
{
    if (const ShellTreeNode *node = selectedFavorite())
        m_favorites->openFavorite(*node, true);
}

} // namespace sidebar
