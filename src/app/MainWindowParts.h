#pragma once

#include <QList>
#include <QObject>

#include <memory>

#include "pages/window/PageWindows.h"
#include "pages/window/WindowServices.h"

class AppEvents;
class EngineServices;
class FeaturePart;
class PageOpener;
class PopupBlocker;
class QComboBox;
class QMdiArea;
class QMdiSubWindow;
namespace chrome { class WindowChrome; }
namespace document { class DocumentCommands; }
namespace navigation { class AddressBar; }
namespace sidebar { class SideBar; }
namespace saved {
class RecentPagesMenu;
class SavedPagesKeeper;
}

// Every feature part of the main window, built with the window's services and wired to each
// other: the bars, the side bar and its bands, the page commands, the blocker, the document,
// mail, help, privacy and options commands. It lays the bars, the side bar and the page area
// out in the window and connects what the pages report to the bars.
class MainWindowParts
{
public:
    // `opener` opens command-line targets, saved pages and chosen files; `engine` gives the
    // history store, the downloads and the erasing of the profile's stores.
    MainWindowParts(const WindowServices &services, QMdiArea &area, PageOpener &opener,
                    PageWindows::BrowserFactory createBrowser, EngineServices &engine);
    ~MainWindowParts();

    // In the order the start and close sequences call them: the window chrome first, as the
    // window takes its place before anything else is read; the side bar before the bands, as
    // the start opens it as it was stored; the erasing last, as what the end of the program
    // clears comes after the recent pages were written.
    const QList<FeaturePart *> &all() const { return m_all; }

    chrome::WindowChrome &chrome() const { return *m_chrome; }
    navigation::AddressBar &addressBar() const { return *m_addressBar; }
    saved::RecentPagesMenu &recents() const { return *m_recents; }
    saved::SavedPagesKeeper &savedPages() const { return *m_savedPages; }
    QComboBox *cbAddress() const;
    QWidget *pnlTop() const;
    // The window goes: the input hook first, as it looks at the pages and the blocker.
    void endInputHook();

    MainWindowParts(const MainWindowParts &) = delete;
    MainWindowParts &operator=(const MainWindowParts &) = delete;

private:
    void buildLayout(QMdiArea &area);
    void wirePageReports(QMdiArea &area);
    void pageActivated(QMdiSubWindow *window);
    // Pages covered by a maximized page are looked at again once the change at hand is done.
    void scheduleCoverUpdate();

    WindowServices m_services;
    chrome::WindowChrome *m_chrome;
    navigation::AddressBar *m_addressBar;
    saved::RecentPagesMenu *m_recents;
    saved::SavedPagesKeeper *m_savedPages;
    sidebar::SideBar *m_sideBar;
    document::DocumentCommands *m_document = nullptr;
    std::unique_ptr<AppEvents> m_appEvents;
    QList<FeaturePart *> m_all;
    bool m_coverUpdatePending = false;
};
