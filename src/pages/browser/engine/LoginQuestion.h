#pragma once

#include <memory>

class QWebEnginePage;
class QWidget;

// The logins a page's server or proxy asks for, answered through the login dialog over the
// page's view. The engine needs the answer before its request returns, so each dialog waits in
// a loop of its own; a page may ask again while one waits (another realm, the proxy), and each
// question gets its dialog.
//
// The control that shows the page may go while a dialog waits: the dialog goes with its view,
// counts as cancelled, and the page, handed over with orphan(), is deleted once the engine's
// request has returned.
class PageLogins
{
public:
    PageLogins(QWebEnginePage *page, QWidget *view);

    // Whether a dialog waits; the page must then outlive its control, through orphan().
    bool waiting() const { return m_state->open > 0; }
    // Takes the page over from its control; only while a dialog waits.
    void orphan();

private:
    struct State
    {
        int open = 0;
        QWebEnginePage *orphan = nullptr;
    };
    QWebEnginePage *m_page;
    std::shared_ptr<State> m_state;
};
