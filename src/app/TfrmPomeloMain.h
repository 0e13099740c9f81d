#pragma once

#include <QWidget>

#include <memory>

#include "PageWindowsOpener.h"
#include "core/settings/PreferenceStore.h"
#include "pages/window/PageWindows.h"
#include "pages/window/WindowServices.h"

class EngineServices;
class MainWindowParts;
class QMdiArea;
namespace commands { class ActionManager; }

// The main window: the composition root. It builds the page area and its feature parts with
// one set of services, and runs the start and close sequences, calling the parts' hooks in
// their order. Each feature's logic lives in its own part.
class TfrmPomeloMain : public QWidget
{
    Q_OBJECT
public:
    TfrmPomeloMain(PageWindows::BrowserFactory createBrowser, EngineServices &engine, QWidget *parent = nullptr);
    ~TfrmPomeloMain() override;

    // What every feature part was built with: the window, the commands, the pages, the options.
    const WindowServices &services() const { return m_services; }

    // The start-up splash, shown before the window was built; the window removes it when its
    // background start ends.
    void setSplash(std::unique_ptr<QWidget> splash);
    // Schedules the two stages of the deferred start onto the event loop.
    void startDeferred();
    // The receiving side of a second start's hand-off.
    void WMCopyData(const QString &text);
    // Closes for real (the exit commands), never to the tray.
    void requestClose();
    // The desktop session ends or the program was told to terminate: it closes for real without
    // asking, as the exit commands close it.
    void EndSession();

signals:
    void startFinished();
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void attachCommands();
    void FormCreate();
    void thdInitUIExecute();
    void thdInitUITerminate();
    void askAtStart();
    // The rest of LoadPreferences once the options were read: the pages and the parts follow them.
    void applyPreferences(bool contentChanged);
    bool FormCloseQuery();
    template <typename Hook, typename... Args> void callParts(Hook hook, const Args &...args);

    settings::PreferenceStore m_preferences;
    commands::ActionManager *m_actions;
    QMdiArea *m_area;
    PageWindows m_pages;
    PageWindowsOpener m_opener;
    WindowServices m_services;
    std::unique_ptr<MainWindowParts> m_parts;
    std::unique_ptr<QWidget> m_splash;
    bool m_saveAndExitRequested = false;
    bool m_closeRequested = false;
    bool m_sessionEnding = false;
};
