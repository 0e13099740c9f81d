#pragma once

#include <QObject>

#include <chrono>

#include "core/parts/FeaturePart.h"
#include "pages/window/NewWindowGate.h"
#include "pages/window/WindowServices.h"

class PageWindows;
class QLabel;
class QTimer;
class TfrmPage;
class WebBrowser;
namespace commands { class ActionManager; }
namespace settings { struct Preferences; }

// Decides every page's requests for new windows: a request is the user's only while the
// gesture window is open (a click or Enter in the front page) or from the page's own context
// menu; any other request is refused while the blocker is on and counted on the status bar.
// Owns the two commands that switch the blocker and the placement of permitted windows.
class PopupBlocker : public QObject, public NewWindowGate, public FeaturePart
{
    Q_OBJECT
public:
    // The engine raises a click's request a few milliseconds after the click, once the
    // queue has gone idle, so the gesture window waits this long for it.
    static constexpr std::chrono::milliseconds GestureWindow{400};

    // fpStopper is the status bar's counter of refused windows.
    PopupBlocker(const WindowServices &services, QLabel &fpStopper, QObject *parent = nullptr);

    bool UserGesture() const { return m_userGesture; }
    bool ContextMenuShown() const { return m_contextMenuShown; }

    // Opens the gesture window; one already open keeps its end.
    void StartGestureWindow();
    void EndGestureWindow() override;
    void setContextMenuShown() override { m_contextMenuShown = true; }
    // The input handling has seen the next message after that menu.
    void clearContextMenuShown() { m_contextMenuShown = false; }

    // A refused request is counted. The engine's own word that the user caused the request is
    // never asked for: it holds for seconds after a click, long enough for a script's timer to
    // open a window on it.
    void WBNewWindow2(TfrmPage *page, WebBrowser **target, bool *cancel) override;
    void IncrementBlockedCount();

    // "StopAutoPopup" as the window is created: the option and its check mark follow it.
    void created() override;
    // The two switches' check marks follow the options.
    void preferencesLoaded(const settings::Preferences &preferences) override;

private:
    void actStopPopupExecute();
    void actStopPopupUpdate();
    void actPopupForegroundExecute();

    PageWindows &m_pages;
    settings::PreferenceStore &m_preferences;
    QLabel &m_fpStopper;
    commands::ActionManager &m_actions;
    QTimer *m_uTimer;
    bool m_userGesture = false;
    bool m_contextMenuShown = false;
};
