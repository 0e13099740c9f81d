/*
 * Adapts the page list to the opener interface by forwarding both calls unchanged; it keeps only a
 * reference, so the page list must outlive it.
 */
#pragma once

#include "app/startup/PageOpener.h"
#include "pages/window/PageWindows.h"

// Command-line targets open their pages in the page list.
class PageWindowsOpener : public PageOpener
{
public:
    explicit PageWindowsOpener(PageWindows &pages) : m_pages(pages) {}

    TfrmPage *OpenPage(bool asNewWindowTarget, bool honourCtrl) override
    {
        return m_pages.OpenPage(asNewWindowTarget, honourCtrl);
    }
    void NavigatePage(TfrmPage *page, const QString &address) override { m_pages.NavigatePage(page, address); }

private:
    PageWindows &m_pages;
};
