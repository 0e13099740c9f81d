#pragma once

class PageWindows;
class QAction;
class WebBrowser;

// The rule that enables the commands needing a document: a page is open and its control
// holds a document.
namespace document {

// The active page's control when it holds a document, else null.
WebBrowser *documentBrowser(const PageWindows &pages);
// The active page's control, with or without a document; null with no page open.
WebBrowser *activeBrowser(const PageWindows &pages);
// actDocUpdate: enabled exactly when documentBrowser is not null.
void actDocUpdate(const PageWindows &pages, QAction *action);

} // namespace document
