#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "PageWindowsOpener.h"
#include "core/settings/Preferences.h"
#include "pages/window/PageWindows.h"

class AppEvents;
class EngineServices;
class FeaturePart;
class PageCommands;
class PopupBlocker;
class QComboBox;
class QMdiArea;
class StatusPanels;
class TabStrip;
namespace chrome { class WindowChrome; }
namespace commands { class ActionManager; }
namespace document { class DocumentCommands; }
namespace help { class HelpCommands; }
namespace navigation { class AddressBar; }
namespace privacy { class PrivacyCommands; }
namespace sidebar {
class FavoritesBand;
class HistoryBand;
class LinksBar;
class SearchBand;
class SideBar;
}
namespace saved {
class RecentPagesMenu;
class SavedPagesKeeper;
}

// The main window: the composition root. It builds the menus, bars, page area, tab strip and
// status bar and the feature parts, wires what the pages report to the bars, and runs the
// start and close sequences. Each feature's logic lives in its own part.
class TfrmPomeloMain : public QWidget
{
    Q_OBJECT
public:
    TfrmPomeloMain(PageWindows::BrowserFactory createBrowser, EngineServices &engine, QWidget *parent = nullptr);
    ~TfrmPomeloMain() override;

    // The start-up splash, shown before the window was built; the window removes it when its
    // background start ends.
    void setSplash(std::unique_ptr<QWidget> splash);
    // Schedules the two stages of the deferred start onto the event loop.
    void startDeferred();
    // The receiving side of a second start's hand-off.
    void WMCopyData(const QString &text);
    void LoadPreferences();
    // Closes for real (the exit commands), never to the tray.
    void requestClose();
    // The desktop session ends or the program was told to terminate: it closes for real without
    // asking, as the exit commands close it.
    void EndSession();

    PageWindows &pageWindows() { return m_pages; }
    commands::ActionManager &amMain() { return *m_actions; }
    PopupBlocker &popupBlocker() { return *m_popup; }
    document::DocumentCommands &documentCommands() { return *m_document; }
    StatusPanels &statusPanels() { return *m_status; }
    TabStrip &tabStrip() { return *m_tabs; }
    navigation::AddressBar &addressBar() { return *m_addressBar; }
    chrome::WindowChrome &chrome() { return *m_chrome; }
    saved::RecentPagesMenu &recentPages() { return *m_recents; }
    QComboBox *cbAddress() const;
    QWidget *pnlTop() const;

    settings::Preferences Preferences;
    bool IsWindowMaximized = false;
    bool HiddenInTray = false;
    bool SaveAndExitRequested = false;
    // The page under the tab context menu while it is open; cleared when that page goes.
    QPointer<TfrmPage> ContextPage;

signals:
    void startFinished();
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void thdInitUIExecute();
    void thdInitUITerminate();
    void askAtStart();
    bool FormCloseQuery();
    void buildLayout();
    void wirePageReports();
    void attachCommands();
    void scheduleCoverUpdate();
    void setChecked(const QString &name, bool checked);

    commands::ActionManager *m_actions;
    QMdiArea *m_area;
    PageWindows m_pages;
    PageWindowsOpener m_opener;
    chrome::WindowChrome *m_chrome = nullptr;
    TabStrip *m_tabs = nullptr;
    StatusPanels *m_status = nullptr;
    navigation::AddressBar *m_addressBar = nullptr;
    PopupBlocker *m_popup = nullptr;
    PageCommands *m_pageCommands = nullptr;
    AppEvents *m_appEvents = nullptr;
    document::DocumentCommands *m_document = nullptr;
    saved::RecentPagesMenu *m_recents = nullptr;
    saved::SavedPagesKeeper *m_savedPages = nullptr;
    sidebar::SideBar *m_sideBar = nullptr;
    sidebar::SearchBand *m_search = nullptr;
    sidebar::FavoritesBand *m_favorites = nullptr;
    sidebar::HistoryBand *m_history = nullptr;
    sidebar::LinksBar *m_linksBar = nullptr;
    privacy::PrivacyCommands *m_privacy = nullptr;
    help::HelpCommands *m_help = nullptr;
    std::unique_ptr<QWidget> m_splash;
    // The parts in the order the sequences call them.
    QList<FeaturePart *> m_parts;
    bool m_closeRequested = false;
    bool m_sessionEnding = false;
    bool m_coverUpdatePending = false;
};
