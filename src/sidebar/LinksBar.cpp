/*
 * Fills the links bar from the rows below the Links folder in the favorites model. The constructor
 * lays out the three bars once and connects the favorites' loaded signal; each run of
 * BuildLinksBar then empties the bars and refills them in one pass over the rows. An entry shares
 * the command of the row's entry in the favorites menu, and the new entries are written back into
 * the tree nodes. The measured widths of the entries already placed decide whether the next one
 * still goes on the bar.
 */
#include "LinksBar.h"

#include "FavoritesMenuRules.h"
#include "FavoritesTree.h"
#include "ShellTreeModel.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/CaptionHelpers.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolBar>
#include <QToolButton>

namespace sidebar {

namespace {

// The fixed entries of the Links menu: add, organise, a separator, open all, a separator.
constexpr int FixedLinksEntries = 5;
// Applies to the bar's folders and buttons alone; entries in the Links menu are cut to
// MenuCaptionLimit.
constexpr int BarCaptionLimit = 20;
// FolderBarStyle lays out with this value and BuildLinksBar adds it once per folder to the panel's
// width, so both must use the same one.
constexpr int EntrySpacing = 3;

// Wraps a bar in a panel without margins, so that the panel can be hidden or given a fixed width
// of its own. The layout makes the panel the bar's parent.
QWidget *holder(QWidget *parent, const char *name, QWidget *bar)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    return panel;
}

// The folders' bar lays its entries out with the spacing the panel's width counts; the style's
// own, wider spacing cut off the last folder.
class FolderBarStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return metric == PM_MenuBarItemSpacing ? EntrySpacing : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The entry's own width without the spacing, which the sum at the end of BuildLinksBar adds
// itself.
int widthOf(const QMenuBar *bar, QAction *entry)
{
    return bar->actionGeometry(entry).width();
}

// A new button may not have been laid out yet, so its size hint is taken. An action for which the
// bar has no button counts as 0.
int widthOf(const QToolBar *bar, QAction *entry)
{
    const QWidget *button = bar->widgetForAction(entry);
    return button ? button->sizeHint().width() : 0;
}

} // namespace

// Keeps the favorites and the panel as references, so both must live as long as the bar can be
// rebuilt. The bars stay unfilled here until BuildLinksBar runs.
LinksBar::LinksBar(const WindowServices &services, FavoritesTree &favorites, QWidget &panel,
                   const QString &linksFolderName, int maxMenuEntries, QObject *parent)
    : QObject(parent),
      m_services(services),
      m_favorites(favorites),
      m_panel(panel),
      m_pnlLinks(holder(&panel, "pnlLinks", services.actions.LinksMenu())),
      m_pnlLinkFolders(holder(&panel, "pnlLinkFolders", services.actions.LinkFoldersBar())),
      m_linksName(linksFolderName),
      m_maxEntries(maxMenuEntries)
{
    auto *layout = new QHBoxLayout(&panel);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pnlLinks);
    layout->addWidget(m_pnlLinkFolders);
    // The only stretch in the row: the buttons take what the Links menu and the folders leave.
    layout->addWidget(services.actions.LinkButtonsBar(), 1);
    m_pnlLinkFolders->hide();
    QMenuBar *folders = services.actions.LinkFoldersBar();
    auto *folderStyle = new FolderBarStyle;
    // A widget does not own the style set on it; as a child of the bar the style is deleted with
    // it.
    folderStyle->setParent(folders);
    folders->setStyle(folderStyle);
    services.actions.LinkButtonsBar()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    commands::ActionManager &actions = services.actions;
    actions.attach(QStringLiteral("actLinks"), &commands::ActionManager::actNothingExecute);
    actions.attach(QStringLiteral("actOpenAllLinks"), [this] {
        // BuildLinksBar stores the Links folder's identity in the action's data. Invalid data
        // means that the last build found no such folder, and nothing is opened.
        const QVariant folder = m_services.actions.action(QStringLiteral("actOpenAllLinks"))->data();
        if (folder.isValid())
            m_favorites.actOpenAllLinksExecute(folder.toStringList());
    });
    connect(&favorites, &FavoritesTree::favoritesLoaded, this, &LinksBar::BuildLinksBar);
}

// A row that fits goes on the bar and into the Links menu, any other into the menu alone. Without
// a Links folder the bars stay empty and only the widths are set.
void LinksBar::BuildLinksBar()
{
    commands::ActionManager &actions = m_services.actions;
    QMenuBar *folders = actions.LinkFoldersBar();
    QToolBar *buttons = actions.LinkButtonsBar();
    QMenuBar *linksMenuBar = actions.LinksMenu();
    // The first entry of the Links menu bar must be an ActionItem with a submenu before the first
    // build.
    auto *linksEntry = qobject_cast<commands::ActionItem *>(linksMenuBar->actions().value(0));
    QMenu *linksMenu = linksEntry->subMenu();
    commands::removeItems(folders);
    commands::removeItems(buttons);
    commands::removeItems(linksMenu, FixedLinksEntries);
    QAction *openAll = actions.action(QStringLiteral("actOpenAllLinks"));
    // Cleared first, so that the identity of an earlier Links folder does not outlive it.
    openAll->setData(QVariant());

    ShellTreeModel &model = m_favorites.model();
    QModelIndex linksIndex;
    // Takes the first top-level match; the check of the picture passes over a favorite that merely
    // has the folder's name.
    for (int row = 0; row < model.rowCount() && !linksIndex.isValid(); ++row) {
        const ShellTreeNode *node = model.node(model.index(row, 0));
        if (node->Name == m_linksName && node->ImageIndex == FavoritesTree::FolderImage)
            linksIndex = model.index(row, 0);
    }
    if (linksIndex.isValid()) {
        ShellTreeNode *links = model.node(linksIndex);
        openAll->setData(links->AbsoluteId);
        links->LinksMenuItem = linksEntry;
        links->LinksMark = QStringLiteral("Top");
        m_favorites.BuildFavoritesLevel(linksIndex, links->AbsoluteId);
        links->Loaded = true;

        // A hidden bar has not been laid out: it would span the top of the window.
        const int barWidth = m_panel.isVisible() || !m_panel.parentWidget() ? m_panel.width()
                                                                             : m_panel.parentWidget()->width();
        QList<LinksBarItem> placed;
        QMenu *level = linksMenu;
        // Entries already in the menu count against the limit: with 5 there and a limit of 20, the
        // 15th link fills the level, and the overflow menu starts again from 0.
        int levelEntries = int(level->actions().size());
        const int children = model.rowCount(linksIndex);
        for (int row = 0; row < children; ++row) {
            ShellTreeNode *node = model.node(model.index(row, 0, linksIndex));
            if (node->ImageIndex == FavoritesTree::EmptyImage)
                continue;
            const bool folder = node->ImageIndex == FavoritesTree::FolderImage;
            auto *favoritesEntry = qobject_cast<commands::ActionItem *>(node->FavoritesMenuItem.data());
            // A row without an entry in the favorites menu has no command to share and is left out
            // of the bar and the menu.
            QAction *command = favoritesEntry ? favoritesEntry->action() : nullptr;
            // The candidate goes in with width 0, because its width can be measured only once it
            // is on the bar; those before it carry their measured widths.
            const bool fits = LinksBarPlaces(placed + QList<LinksBarItem>{{folder, 0}}, barWidth).last();
            node->OnLinksBar = fits;
            if (fits && command) {
                const QString caption = commands::ShortCaption(node->Name, BarCaptionLimit);
                if (folder) {
                    commands::ActionItem *entry = commands::addItem(folders, command, caption);
                    m_favorites.readOnOpen(entry, node->AbsoluteId);
                    node->LinkFoldersItem = entry;
                    placed.append({true, widthOf(folders, entry)});
                } else {
                    commands::ActionItem *entry = commands::addItem(buttons, command, caption);
                    // A button's text would drop the "..." of the cut caption.
                    entry->setIconText(caption);
                    node->LinkFoldersItem = entry;
                    placed.append({false, widthOf(buttons, entry)});
                }
            }
            // Not tied to the fit, so that links without room on the bar can still be reached.
            if (command) {
                commands::ActionItem *entry =
                    commands::addItem(level, command, commands::ShortCaption(node->Name, MenuCaptionLimit));
                node->LinksMenuItem = entry;
                if (folder)
                    m_favorites.readOnOpen(entry, node->AbsoluteId);
                ++levelEntries;
            }
            // The last row cannot open an overflow menu, which would stay empty.
            if (levelEntries >= m_maxEntries && row + 1 < children) {
                level = commands::addPlainItem(level, OverflowCaption)->subMenu();
                levelEntries = 0;
            }
        }
    }

    int used = 0;
    for (QAction *entry : folders->actions())
        used += widthOf(folders, entry) + EntrySpacing;
    if (!folders->actions().isEmpty()) {
        // QMenuBar moves entries that do not fit behind an extension button, so the bar gets 100
        // pixels more than its panel shows. Two folders of 40 and 60 give used = 43 + 63 = 106, a
        // bar of 208 and a panel of 108.
        folders->setFixedWidth(used + 2 + 100);
        m_pnlLinkFolders->setFixedWidth(used + 2);
        m_pnlLinkFolders->show();
    } else {
        m_pnlLinkFolders->hide();
        openAll->setVisible(!buttons->actions().isEmpty());
    }
    // Set before measuring, since the entry's width follows from its caption.
    linksEntry->setCaption(m_linksName);
    m_pnlLinks->setFixedWidth(widthOf(linksMenuBar, linksEntry) + 16);
}

} // namespace sidebar
