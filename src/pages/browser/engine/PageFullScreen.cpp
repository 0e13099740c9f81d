/*
 * Moves one page between its home view and a temporary full-screen window. Both directions
 * normally run through the page's own requests in handle(); end() does the move back and needs no
 * answer from the page.
 */
#include "PageFullScreen.h"

#include <QShortcut>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineView>

PageFullScreen::PageFullScreen(QWebEnginePage *page, QWebEngineView *home) : m_page(page), m_home(home)
{
    m_requests = QObject::connect(page, &QWebEnginePage::fullScreenRequested, page,
                     [this](QWebEngineFullScreenRequest request) { handle(request); });
}

PageFullScreen::~PageFullScreen()
{
    // The page can outlive this object, which the connected lambda points to.
    QObject::disconnect(m_requests);
    end();
}

void PageFullScreen::leave()
{
    // The window stays until the page answers with a request whose toggleOn() is false.
    if (active())
        m_page->triggerAction(QWebEnginePage::ExitFullScreen);
}

void PageFullScreen::handle(QWebEngineFullScreenRequest &request)
{
    request.accept();
    if (!request.toggleOn()) {
        end();
        return;
    }
    if (active())
        return;
    m_window = std::make_unique<QWebEngineView>();
    m_window->setWindowTitle(m_page->title());
    m_window->setPage(m_page);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_window.get());
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, m_page, [this] { leave(); });
    m_window->showFullScreen();
    m_window->activateWindow();
    m_window->setFocus(Qt::OtherFocusReason);
}

void PageFullScreen::end()
{
    if (!m_window)
        return;
    // The page goes home first, so the window is destroyed without it.
    m_home->setPage(m_page);
    m_window.reset();
    m_home->setFocus(Qt::OtherFocusReason);
}
