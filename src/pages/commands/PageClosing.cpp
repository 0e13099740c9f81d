#include "PageClosing.h"

#include <algorithm>

#include "core/settings/Settings.h"
#include "pages/window/PageText.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "core/texts/SharedTexts.h"

PageClosing::PageClosing(PageWindows &pages, RebuildRecentMenu rebuildRecentMenu)
    : m_pages(pages), m_rebuildRecentMenu(std::move(rebuildRecentMenu))
{
}

void PageClosing::closeAll()
{
    QList<TfrmPage *> open = m_pages.pages();
    std::reverse(open.begin(), open.end());
    closeTogether(open);
}

void PageClosing::closeAllBut(TfrmPage *keep)
{
    QList<TfrmPage *> others = m_pages.pages();
    others.removeAll(keep);
    std::reverse(others.begin(), others.end());
    closeTogether(others);
}

void PageClosing::closeChosen(const QList<TfrmPage *> &chosen)
{
    const QList<TfrmPage *> open = m_pages.pages();
    QList<TfrmPage *> closing;
    for (TfrmPage *page : chosen) {
        if (open.contains(page))
            closing.append(page);
    }
    closeTogether(closing);
}

void PageClosing::closeTogether(const QList<TfrmPage *> &closing)
{
    m_pages.ClosingAll = true;
    // Every page is marked first, so that none of them takes over as the active page while the
    // others close, and the active page's own close does not end the multi-page state early.
    for (TfrmPage *page : closing)
        page->markClosing();
    for (TfrmPage *page : closing)
        page->close();
    m_pages.ClosingAll = false;

    m_rebuildRecentMenu(settings::ReadSetting(settings::keys::EnableRecentPages), true);
    // The pages closed while every page counted as closing left pages.dat empty; the pages
    // still open go back into it.
    emit m_pages.relay().pageListChanged();
    if (m_pages.count() == 0)
        m_pages.relay().showNoPage(true);
}
