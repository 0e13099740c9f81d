#pragma once

#include "PageArrangement.h"

class PageWindows;
class QMdiArea;
class TfrmPage;

// The commands that act on every open page: maximize, restore and minimize all, stop and
// refresh all, and the arrangement of the page windows over the page area.
class AllPagesCommands
{
public:
    AllPagesCommands(PageWindows &pages, QMdiArea &area);

    void actMaximizeAllExecute();
    void actRestoreAllExecute();
    void actMinimizeAllExecute();
    void actStopAllExecute();
    void actRefreshAllExecute();
    void actCascadeExecute();
    void actTileHorizontallyExecute();
    void actTileVerticallyExecute();
    void actArrangeIconsExecute();

private:
    // The pages that take part in an arrangement (every page not minimized), front-most first,
    // after maximized pages have been given their normal frame back.
    QList<TfrmPage *> arrangedPages();
    void tile(pagecommands::TileMode mode);

    PageWindows &m_pages;
    QMdiArea &m_area;
};
