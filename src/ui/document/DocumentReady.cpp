/*
 * Looks up the active page's control in two steps, first any control and then only one whose
 * Document() is set, so that callers need a single null test.
 */
#include "DocumentReady.h"

#include <QAction>

#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"

namespace document {

WebBrowser *activeBrowser(const PageWindows &pages)
{
    const TfrmPage *page = pages.activePage();
    return page ? page->WB() : nullptr;
}

WebBrowser *documentBrowser(const PageWindows &pages)
{
    WebBrowser *browser = activeBrowser(pages);
    return browser && browser->Document() ? browser : nullptr;
}

void actDocUpdate(const PageWindows &pages, QAction *action)
{
    action->setEnabled(documentBrowser(pages) != nullptr);
}

} // namespace document
