#include "AfterStartPages.h"

#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace sidebar {

namespace {

constexpr int CheckMs = 100;
constexpr int LongestWaitMs = 5000;

} // namespace

AfterStartPages::AfterStartPages(PageWindows &pages, std::function<void()> job, QObject *parent)
    : QObject(parent),
      m_pages(pages),
      m_job(std::move(job))
{
}

bool AfterStartPages::loading() const
{
    const QList<TfrmPage *> pages = m_pages.pages();
    return std::any_of(pages.cbegin(), pages.cend(), [](const TfrmPage *page) { return page->WB()->Busy(); });
}

void AfterStartPages::start()
{
    if (!loading()) {
        m_job();
        return;
    }
    m_limit.setRemainingTime(LongestWaitMs);
    m_check = new QTimer(this);
    m_check->setInterval(CheckMs);
    connect(m_check, &QTimer::timeout, this, [this] {
        if (!loading() || m_limit.hasExpired())
            runNow();
    });
    m_check->start();
}

void AfterStartPages::runNow()
{
    if (!m_check)
        return;
    delete std::exchange(m_check, nullptr);
    m_job();
}

} // namespace sidebar
