#pragma once

#include <functional>

#include <QList>
#include <QSize>
#include <QString>

class QMdiArea;
class PageHost;
class TfrmPage;
class WebBrowser;

// The open pages: the page windows of the main window's page area, front-most first.
// Opens, navigates and orders them; the main window keeps no page list of its own.
class PageWindows
{
public:
    using BrowserFactory = std::function<WebBrowser *()>;

    PageWindows(QMdiArea &area, PageHost &host, BrowserFactory createBrowser);

    // Front-most first; pages that are closing are left out.
    QList<TfrmPage *> pages() const;
    TfrmPage *activePage() const;
    int count() const { return int(pages().size()); }

    TfrmPage *OpenPage(bool asNewWindowTarget, bool honourCtrl);
    void NavigatePage(TfrmPage *page, const QString &address);
    void bringToFront(TfrmPage *page);
    // Pages behind a maximized front page cannot be seen: their views are hidden so that the
    // engine stops rendering them, and shown again once nothing covers them. A new page's view
    // waits for this to be shown; the main window runs it once each change has settled.
    void updateCoveredPages();

    // The default size of a new page window: what the area offers, less a cascade step.
    static QSize defaultPageSize(const QSize &area);

private:
    QMdiArea &m_area;
    PageHost &m_host;
    BrowserFactory m_createBrowser;
};
