/*
 * Carries out the commands that act on all open pages at once, working from the list that
 * PageWindows keeps front-most first. Changes of window state are handed page by page to the post
 * functions of pagecommands, while arrangements set geometry directly. For those, arrangedPages
 * picks the pages, the functions of PageArrangement compute one position or rectangle per page
 * from the viewport size, and the results are applied by index, so both lists must keep the same
 * order.
 */
#include "AllPagesCommands.h"

#include <algorithm>

#include <QMdiArea>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "PageWindowCommands.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"

namespace {

// The list is taken by value, so the reversal leaves the caller's order alone.
QList<TfrmPage *> lastFirst(QList<TfrmPage *> pages)
{
    std::reverse(pages.begin(), pages.end());
    return pages;
}

} // namespace

AllPagesCommands::AllPagesCommands(PageWindows &pages, QMdiArea &area) : m_pages(pages), m_area(area) {}

void AllPagesCommands::actMaximizeAllExecute()
{
    // Last page first: each maximized page comes to the front, so the front page stays in front.
    for (TfrmPage *page : lastFirst(m_pages.pages())) {
        if (!page->IsMaximized())
            pagecommands::postMaximize(page);
    }
}

void AllPagesCommands::actRestoreAllExecute()
{
    for (TfrmPage *page : lastFirst(m_pages.pages())) {
        // Pages already in their normal frame are skipped, so they get no needless restore.
        if (page->isMinimized() || page->IsMaximized())
            pagecommands::postRestore(page);
    }
}

void AllPagesCommands::actMinimizeAllExecute()
{
    for (TfrmPage *page : m_pages.pages()) {
        if (!page->isMinimized())
            pagecommands::postMinimize(page);
    }
}

void AllPagesCommands::actStopAllExecute()
{
    for (TfrmPage *page : m_pages.pages())
        page->WB()->Stop();
}

void AllPagesCommands::actRefreshAllExecute()
{
    for (TfrmPage *page : m_pages.pages()) {
        // A page with no address yet has nothing to load again.
        if (!page->WB()->LocationURL().isEmpty())
            page->WB()->Refresh();
    }
}

QList<TfrmPage *> AllPagesCommands::arrangedPages()
{
    QList<TfrmPage *> arranged;
    for (TfrmPage *page : m_pages.pages()) {
        // Restored directly rather than through postRestore, because the callers set the geometry
        // right after this returns. The minimized state is read after the restore, so the state
        // the page ends up in decides.
        if (page->IsMaximized())
            page->RestorePage();
        if (!page->isMinimized())
            arranged.append(page);
    }
    return arranged;
}

void AllPagesCommands::actCascadeExecute()
{
    // cascadeRects puts its first rectangle at the corner and later ones in front of it, so the
    // list is turned round to give the front page the last one.
    const QList<TfrmPage *> backFirst = lastFirst(arrangedPages());
    if (backFirst.isEmpty())
        return;
    // One caption's height per step, so that every caption behind the front page shows.
    QStyleOptionTitleBar caption;
    caption.initFrom(backFirst.first());
    const int step = backFirst.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &caption, backFirst.first());
    const QList<QRect> rects = pagecommands::cascadeRects(m_area.viewport()->size(), int(backFirst.size()), step);
    for (qsizetype i = 0; i < backFirst.size(); ++i)
        backFirst.at(i)->setGeometry(rects.at(i));
}

void AllPagesCommands::tile(pagecommands::TileMode mode)
{
    const QList<TfrmPage *> arranged = arrangedPages();
    // With no page to arrange the count is 0, tileRects returns an empty list and the loop does
    // nothing.
    const QList<QRect> rects = pagecommands::tileRects(m_area.viewport()->size(), int(arranged.size()), mode);
    for (qsizetype i = 0; i < arranged.size(); ++i)
        arranged.at(i)->setGeometry(rects.at(i));
}

void AllPagesCommands::actTileHorizontallyExecute()
{
    tile(pagecommands::TileMode::Horizontal);
}

void AllPagesCommands::actTileVerticallyExecute()
{
    tile(pagecommands::TileMode::Vertical);
}

void AllPagesCommands::actArrangeIconsExecute()
{
    // The two lists grow together, so the position computed for sizes[i] belongs to minimized[i].
    QList<TfrmPage *> minimized;
    QList<QSize> sizes;
    for (TfrmPage *page : m_pages.pages()) {
        if (page->isMinimized()) {
            minimized.append(page);
            sizes.append(page->size());
        }
    }
    // Each page's current size is used, so minimized windows of different widths still line up
    // without overlapping.
    const QList<QPoint> positions = pagecommands::iconPositions(m_area.viewport()->size(), sizes);
    for (qsizetype i = 0; i < minimized.size(); ++i)
        minimized.at(i)->move(positions.at(i));
}
