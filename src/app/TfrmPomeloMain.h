#pragma once

#include <QWidget>

#include "core/settings/Preferences.h"
#include "app/startup/PageOpener.h"
#include "pages/window/PageHost.h"
#include "pages/window/PageWindows.h"
#include "ui/input/InputHost.h"

class AppEvents;
class EngineServices;
class PageCommands;
class PopupBlocker;
namespace document { class DocumentCommands; }
class QComboBox;
class QMdiArea;
namespace commands { class ActionManager; }
namespace navigation { class AddressBar; }
class QMenu;
class StatusPanels;
namespace chrome { class WindowChrome; }
class TabStrip;
namespace saved {
class SavedPages;
class RecentPages;
}

// The main window: the composition root that puts the menus, bars, page area, tab strip and
// status bar together, runs the deferred start, and decides how the program closes. Each
// feature's logic lives in its own class; this one wires them and keeps the shared flags.
class TfrmPomeloMain : public QWidget, public PageHost, public PageOpener, public InputHost
{
    Q_OBJECT
public:
    TfrmPomeloMain(PageWindows::BrowserFactory createBrowser, EngineServices &engine, QWidget *parent = nullptr);
    ~TfrmPomeloMain() override;

    // Schedules the two stages of the deferred start onto the event loop.
    void startDeferred();
    // The receiving side of a second start's hand-off.
    void WMCopyData(const QString &text);
    void LoadPreferences();
    // Closes for real (the exit commands), never to the tray.
    void requestClose();
    void HideToTray();
    void ShowFromTray();
    void RebuildRecentMenu(bool visible, bool save);
    void OpenRecentPage(const QString &address);
    void ClearRecentPages();

    PageWindows &pageWindows() { return m_pages; }
    commands::ActionManager &amMain() { return *m_actions; }
    PopupBlocker &popupBlocker() { return *m_popup; }
    document::DocumentCommands &documentCommands() { return *m_document; }
    StatusPanels &statusPanels() { return *m_status; }
    TabStrip &tabStrip() { return *m_tabs; }
    QComboBox *cbAddress() const;
    navigation::AddressBar &addressBar() { return *m_addressBar; }

    // PageOpener
    TfrmPage *OpenPage(bool asNewWindowTarget, bool honourCtrl) override;
    void NavigatePage(TfrmPage *page, const QString &address) override;

    // PageHost
    settings::Preferences &preferences() override { return Preferences; }
    bool ClosingAll() const override { return m_closingAll; }
    void setClosingAll(bool value) override { m_closingAll = value; }
    bool AddressTyping() const override;
    bool isActivePage(const TfrmPage *page) const override;
    TfrmPage *activePage() const override;
    int pageCount() const override;
    QSize pageArea() const override;
    int topPanelWidth() const override;
    TTabButton *CreateTab(TfrmPage *page) override;
    void removeTab(TfrmPage *page) override;
    void setTabText(TfrmPage *page, const QString &caption, const QString &hint) override;
    void SetTabIcon(TfrmPage *page, int index) override;
    void setTabDown(TfrmPage *page) override;
    void LayoutTabs() override;
    void setMainCaption(const QString &caption) override;
    void showAddress(const QString &address) override;
    void showStatusText(const QString &text) override;
    void setGauge(int maximum, int position) override;
    void ShowSecurityState(int level) override;
    void FillBackMenu(TfrmPage *page) override;
    void FillForwardMenu(TfrmPage *page) override;
    void focusTopPanel() override;
    void focusAddressBar() override;
    void refreshOfflineIndicator() override;
    void bringToFront(TfrmPage *page) override;
    TfrmPage *secondPage() const override;
    void showSystemButtons() override;
    void UpdateSystemButtons() override;
    void SavePages() override;
    void AddRecentPage(const QString &caption, const QString &url, bool save) override;
    void EndGestureWindow() override;
    void setContextMenuShown() override;
    void WBNewWindow2(TfrmPage *page, WebBrowser **target, bool *cancel, bool userInitiated) override;

    // InputHost
    QWidget *pnlTop() const override;
    QWidget *pnlSide() const override;
    QWidget *addressBox() const override;
    void StartGestureWindow() override;
    void clearContextMenuShown() override;

    settings::Preferences Preferences;
    bool IsWindowMaximized = false;
    bool HiddenInTray = false;
    bool SaveAndExitRequested = false;
    bool ShuttingDown = false;
    int MaxMenuEntries = 0;
    QString ChannelShortcutTypeName;
    QString InternetShortcutTypeName;
    QString LinksFolderName;
    // The page under the tab context menu while it is open.
    TfrmPage *ContextPage = nullptr;

signals:
    // Hooks for the features that build on the start and the page reports.
    void tipsRequested();
    void startFinished();
    void closed();
    void offlineIndicatorRefreshRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void thdInitUIExecute();
    void thdInitUITerminate();
    bool FormCloseQuery();
    void buildLayout();
    void attachCommands();
    void TabClick(TTabButton *tab, Qt::KeyboardModifiers modifiers);
    void TabRightClick(TTabButton *tab);
    void closeTabPage(TTabButton *tab);
    QMenu *recentsMenu() const;
    void scheduleCoverUpdate();
    void setChecked(const QString &name, bool checked);
    void setActionVisible(const QString &name, bool visible);
    void RestoreSavedPages();
    void ClearSavedPages();
    QStringList openPageAddresses() const;

    commands::ActionManager *m_actions;
    QMdiArea *m_area;
    chrome::WindowChrome *m_chrome = nullptr;
    TabStrip *m_tabs = nullptr;
    StatusPanels *m_status = nullptr;
    navigation::AddressBar *m_addressBar = nullptr;
    PopupBlocker *m_popup = nullptr;
    PageCommands *m_pageCommands = nullptr;
    AppEvents *m_appEvents = nullptr;
    document::DocumentCommands *m_document = nullptr;
    PageWindows m_pages;
    saved::SavedPages *m_savedPages;
    saved::RecentPages *m_recentPages;
    bool m_closeRequested = false;
    bool m_closingAll = false;
    bool m_coverUpdatePending = false;
};
