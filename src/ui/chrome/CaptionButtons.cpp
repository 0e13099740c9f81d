/*
 * Offers minimize, restore and close buttons that act on a maximized page. A click goes to post,
 * which picks the page through maximizedPage and queues the action for a later turn of the event
 * loop. The page is held by a guarded pointer in between, since it may be destroyed before the
 * action runs.
 */
#include "CaptionButtons.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"

namespace chrome {

CaptionButtons::CaptionButtons(PageWindows &pages, QWidget *parent)
    : QWidget(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("pnlSystem"));
    // Three 19-pixel buttons at 0, 20 and 42 end at 61, with a gap of 1 pixel after the first and
    // 3 after the second.
    setFixedSize(61, 19);
    struct Button { const char *name; QString hint; QStyle::StandardPixmap icon; int left; Request request; };
    const Button buttons[] = {
        {"fsbMinimize", QStringLiteral("最小化"), QStyle::SP_TitleBarMinButton, 0, Request::Minimize},
        {"fsbRestore", QStringLiteral("还原"), QStyle::SP_TitleBarNormalButton, 20, Request::Restore},
        {"fsbClose", QStringLiteral("关闭"), QStyle::SP_TitleBarCloseButton, 42, Request::Close},
    };
    for (const Button &spec : buttons) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(spec.name));
        button->setToolTip(spec.hint);
        button->setAutoRaise(true);
        button->setIcon(style()->standardIcon(spec.icon));
        button->setGeometry(spec.left, 0, 19, 19);
        const Request request = spec.request;
        connect(button, &QToolButton::clicked, this, [this, request] { post(request); });
    }
    hide();
}

namespace {

// A maximized page the user sees, which the buttons stand for. A minimized page keeps its
// maximized flag to return to, but is not the page whose caption the buttons replace.
bool shownMaximized(const TfrmPage &page)
{
    return page.IsMaximized() && !page.isMinimized() && !page.ignoresEvents();
}

} // namespace

// The first match wins, so the order of pages() decides which of several maximized pages the
// buttons act on.
TfrmPage *CaptionButtons::maximizedPage() const
{
    for (TfrmPage *page : m_pages.pages()) {
        if (shownMaximized(*page))
            return page;
    }
    return nullptr;
}

void CaptionButtons::post(Request request)
{
    const QPointer<TfrmPage> page = maximizedPage();
    if (!page)
        return;
    // Pending events are handled before the minimize is queued. The page was chosen before that,
    // so a change of order meanwhile does not redirect the click.
    if (request == Request::Minimize)
        QCoreApplication::processEvents();
    // The zero timer lets the click handler return first, and having this as its context drops the
    // call if the buttons are destroyed. The page is checked again because it may have gone since
    // the click.
    QTimer::singleShot(0, this, [this, page, request] {
        if (!page)
            return;
        switch (request) {
        case Request::Close:
            page->close();
            break;
        case Request::Minimize:
            page->showMinimized();
            break;
        case Request::Restore:
            page->systemCommandRestore();
            break;
        }
        UpdateSystemButtons();
    });
}

void CaptionButtons::UpdateSystemButtons()
{
    if (isHidden())
        return;
    setVisible(maximizedPage() != nullptr);
}

} // namespace chrome
