#pragma once

#include <QSize>
#include <QString>

class TfrmPage;
class TTabButton;
class WebBrowser;

namespace settings { struct Preferences; }

// What a page window sees of the main window: the state it reads and the reports it makes.
// The page never looks up its main window; the main window hands this to every page.
class PageHost
{
public:
    virtual ~PageHost() = default;

    // State.
    virtual settings::Preferences &preferences() = 0;
    virtual bool ClosingAll() const = 0;
    virtual void setClosingAll(bool value) = 0;
    virtual bool AddressTyping() const = 0;
    virtual bool isActivePage(const TfrmPage *page) const = 0;
    virtual TfrmPage *activePage() const = 0;
    virtual int pageCount() const = 0;
    // The page area's AreaWidth and AreaHeight.
    virtual QSize pageArea() const = 0;
    virtual int topPanelWidth() const = 0;

    // Tab strip.
    virtual TTabButton *CreateTab(TfrmPage *page) = 0;
    virtual void removeTab(TfrmPage *page) = 0;
    virtual void setTabText(TfrmPage *page, const QString &caption, const QString &hint) = 0;
    virtual void SetTabIcon(TfrmPage *page, int index) = 0;
    virtual void setTabDown(TfrmPage *page) = 0;
    virtual void LayoutTabs() = 0;

    // Chrome of the active page.
    virtual void setMainCaption(const QString &caption) = 0;
    virtual void showAddress(const QString &address) = 0;
    virtual void showStatusText(const QString &text) = 0;
    virtual void setGauge(int maximum, int position) = 0;
    virtual void ShowSecurityState(int level) = 0;
    virtual void FillBackMenu(TfrmPage *page) = 0;
    virtual void FillForwardMenu(TfrmPage *page) = 0;
    virtual void focusTopPanel() = 0;
    virtual void focusAddressBar() = 0;
    virtual void refreshOfflineIndicator() = 0;

    // Page list.
    virtual void bringToFront(TfrmPage *page) = 0;
    // The page behind the front page, if any.
    virtual TfrmPage *secondPage() const = 0;
    virtual void showSystemButtons() = 0;
    virtual void UpdateSystemButtons() = 0;

    // Saved pages, recent pages and the pop-up blocker.
    virtual void SavePages() = 0;
    virtual void AddRecentPage(const QString &caption, const QString &url, bool save) = 0;
    virtual void EndGestureWindow() = 0;
    virtual void setContextMenuShown() = 0;
    virtual void WBNewWindow2(TfrmPage *page, WebBrowser **target, bool *cancel, bool userInitiated) = 0;
};
