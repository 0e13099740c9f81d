#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include "ActivePageRelay.h"
#include "PageHost.h"
#include "pages/browser/WebBrowser.h"

class NewWindowGate;
class QMdiArea;
class TabStrip;
class TfrmPage;
namespace settings {
class PreferenceStore;
struct Preferences;
}

// The open pages: the page windows of the main window's page area, front-most first.
// Opens, navigates and orders them; the main window keeps no page list of its own. Each page
// reaches the tab strip, the new-window gate and the relay to the bars through it.
class PageWindows
{
public:
    using BrowserFactory = std::function<std::unique_ptr<WebBrowser>()>;

    PageWindows(QMdiArea &area, settings::PreferenceStore &preferences, PageHost host, BrowserFactory createBrowser);
    // The parts built after the page list, given before the first page opens.
    void attach(TabStrip &tabs, NewWindowGate &gate);

    const settings::Preferences &preferences() const;
    settings::PreferenceStore &preferenceStore() const { return m_preferences; }
    const PageHost &host() const { return m_host; }
    TabStrip &tabs() const { return *m_tabs; }
    NewWindowGate &gate() const { return *m_gate; }
    ActivePageRelay &relay() { return m_relay; }
    // The page area's AreaWidth and AreaHeight.
    QSize pageArea() const;

    // While several pages close together (or the program closes), none of them acts on events.
    bool ClosingAll = false;

    // Front-most first; pages that are closing are left out.
    QList<TfrmPage *> pages() const;
    // The pages' addresses in the same order.
    QStringList addresses() const;
    TfrmPage *activePage() const;
    // The page behind the front page, if any.
    TfrmPage *secondPage() const;
    // The page under the tab context menu while it is open; null once that page is gone.
    TfrmPage *contextPage() const;
    void setContextPage(TfrmPage *page);
    int count() const { return int(pages().size()); }

    TfrmPage *OpenPage(bool asNewWindowTarget, bool honourCtrl);
    void NavigatePage(TfrmPage *page, const QString &address);
    void bringToFront(TfrmPage *page);
    // Pages behind a maximized front page cannot be seen: their views are hidden so that the
    // engine stops rendering them, and shown again once nothing covers them. A new page's view
    // waits for this to be shown; the main window runs it once each change has settled.
    void updateCoveredPages();

private:
    QMdiArea &m_area;
    settings::PreferenceStore &m_preferences;
    PageHost m_host;
    BrowserFactory m_createBrowser;
    TabStrip *m_tabs = nullptr;
    NewWindowGate *m_gate = nullptr;
    ActivePageRelay m_relay;
    QPointer<TfrmPage> m_contextPage;
    // Pages opened so far: the next one takes the next default place.
    int m_opened = 0;
};
