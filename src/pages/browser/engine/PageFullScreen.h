#pragma once

#include <QMetaObject>

#include <memory>

class QWebEngineFullScreenRequest;
class QWebEnginePage;
class QWebEngineView;

// A page alone on the whole screen while it asks for it (a video's full-screen button): the
// page moves to a window of its own that fills the screen and comes back to its view when it
// leaves, so the program's window, with its bars and its own full screen, stays exactly as it
// was. Esc leaves, as does the page's own exit; whether a page may enter without a click is the
// engine's rule.
class PageFullScreen
{
public:
    PageFullScreen(QWebEnginePage *page, QWebEngineView *home);
    ~PageFullScreen();

    bool active() const { return m_window != nullptr; }
    // Asks the page to leave full screen, as Esc does.
    void leave();
    // Brings the page back to its view at once, without asking the page (its renderer is gone).
    void end();

private:
    void handle(QWebEngineFullScreenRequest &request);

    QWebEnginePage *m_page;
    QWebEngineView *m_home;
    std::unique_ptr<QWebEngineView> m_window;
    QMetaObject::Connection m_requests;
};
