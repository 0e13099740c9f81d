#include "PageWindows.h"

#include <QGuiApplication>
#include <QFrame>
#include <QMdiArea>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "PagePlacement.h"
#include "TfrmPage.h"
#include "core/settings/PreferenceStore.h"

PageWindows::PageWindows(QMdiArea &area, settings::PreferenceStore &preferences, PageHost host,
                         BrowserFactory createBrowser)
    : m_area(area),
      m_preferences(preferences),
      m_host(std::move(host)),
      m_createBrowser(std::move(createBrowser)),
      m_relay(*this)
{
    // The page list is front-most first: when the front page goes, the one used before it
    // comes to the front, not its neighbour in creation order.
    m_area.setActivationOrder(QMdiArea::ActivationHistoryOrder);
}

void PageWindows::attach(TabStrip &tabs, NewWindowGate &gate)
{
    m_tabs = &tabs;
    m_gate = &gate;
}

const settings::Preferences &PageWindows::preferences() const
{
    return m_preferences.values();
}

QSize PageWindows::pageArea() const
{
    // The page windows fill the area's viewport exactly once the 4-pixel margin is taken off.
    return m_area.viewport()->size() + QSize(4, 4);
}

QList<TfrmPage *> PageWindows::pages() const
{
    QList<TfrmPage *> result;
    const QList<QMdiSubWindow *> stack = m_area.subWindowList(QMdiArea::StackingOrder);
    // The current window is the front page even while the stacking order lags behind it.
    auto *current = qobject_cast<TfrmPage *>(m_area.currentSubWindow());
    if (current && !current->IsClosing())
        result.append(current);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        auto *page = qobject_cast<TfrmPage *>(*it);
        if (page && page != current && !page->IsClosing())
            result.append(page);
    }
    return result;
}

QStringList PageWindows::addresses() const
{
    QStringList addresses;
    for (TfrmPage *page : pages())
        addresses.append(page->Url());
    return addresses;
}

TfrmPage *PageWindows::activePage() const
{
    const QList<TfrmPage *> all = pages();
    return all.isEmpty() ? nullptr : all.first();
}

TfrmPage *PageWindows::secondPage() const
{
    const QList<TfrmPage *> all = pages();
    return all.size() >= 2 ? all.at(1) : nullptr;
}

TfrmPage *PageWindows::contextPage() const
{
    return m_contextPage;
}

void PageWindows::setContextPage(TfrmPage *page)
{
    m_contextPage = page;
}

TfrmPage *PageWindows::OpenPage(bool asNewWindowTarget, bool honourCtrl)
{
    TfrmPage *front = activePage();
    auto *page = new TfrmPage(*this, m_createBrowser());
    m_area.addSubWindow(page);
    // The view shows once the pages are in their final order (updateCoveredPages): a page
    // opened in the same turn as others, as when saved pages reopen, may end up covered, and a
    // view that was never shown costs the engine no drawing surface.
    page->WB()->hide();
    page->show();
    QStyleOptionTitleBar caption;
    caption.initFrom(page);
    const int step = page->style()->pixelMetric(QStyle::PM_TitleBarHeight, &caption, page);
    page->setGeometry(pages::defaultPageGeometry(m_area.viewport()->size(), m_opened++, step));
    m_area.setActiveSubWindow(page);

    const bool ctrlHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    const bool foreground = honourCtrl && !ctrlHeld;
    const settings::Preferences &preferences = m_preferences.values();
    const bool inBackground = !(foreground && preferences.PopupForeground);
    page->openedAs(asNewWindowTarget, inBackground);
    page->WB()->setRegisterAsBrowser(true);

    const int outOfSight = m_host.topPanelWidth() + 100;
    if (asNewWindowTarget && inBackground) {
        page->move(outOfSight, page->y());
        if (front)
            bringToFront(front);
        return page;
    }
    if (asNewWindowTarget)
        return page;
    if (preferences.OpenMax)
        page->MaximizePage();
    if (!foreground && front)
        bringToFront(front);
    return page;
}

void PageWindows::NavigatePage(TfrmPage *page, const QString &address)
{
    if (page && !address.isEmpty())
        page->navigate(address);
}

void PageWindows::bringToFront(TfrmPage *page)
{
    if (page->isMinimized())
        return m_area.setActiveSubWindow(page);
    page->raise();
    m_area.setActiveSubWindow(page);
}

void PageWindows::updateCoveredPages()
{
    const QList<TfrmPage *> all = pages();
    const bool covered = !all.isEmpty() && all.first()->IsMaximized() && !all.first()->isMinimized();
    for (qsizetype i = 0; i < all.size(); ++i)
        all.at(i)->WB()->setVisible(i == 0 || !covered);
}
