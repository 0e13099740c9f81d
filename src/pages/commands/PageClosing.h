#pragma once

#include <QList>

#include <functional>

class PageWindows;
class TfrmPage;

// Closing several pages in one go. While the pages close the page list counts every page as
// closing (ClosingAll): the pages ignore their events and are added to the recent pages
// without a write each; recents.dat is written once when all of them have gone.
class PageClosing
{
public:
    using RebuildRecentMenu = std::function<void(bool visible, bool save)>;

    PageClosing(PageWindows &pages, RebuildRecentMenu rebuildRecentMenu);

    // Every page, the last in window order first, the active page last.
    void closeAll();
    // Every page but keep, the last in window order first.
    void closeAllBut(TfrmPage *keep);
    // The chosen pages that are still open, in the order given.
    void closeChosen(const QList<TfrmPage *> &chosen);

private:
    void closeTogether(const QList<TfrmPage *> &closing);

    PageWindows &m_pages;
    RebuildRecentMenu m_rebuildRecentMenu;
};
