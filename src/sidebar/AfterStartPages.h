#pragma once

#include <QDeadlineTimer>
#include <QObject>

#include <functional>

class PageWindows;
class QTimer;

namespace sidebar {

// Runs a job once the pages the start opened have loaded, or five seconds after the start at the
// latest: the engine loads those pages on this thread, and reading a large folder in between
// would delay them. A user who wants the result earlier gets it at once.
class AfterStartPages : public QObject
{
public:
    AfterStartPages(PageWindows &pages, std::function<void()> job, QObject *parent = nullptr);

    // The start has ended: runs the job now when no page is loading, otherwise once none is.
    void start();
    // Runs the job now if it is still waiting; does nothing before the start ends or after it ran.
    void runNow();

private:
    bool loading() const;

    PageWindows &m_pages;
    std::function<void()> m_job;
    QTimer *m_check = nullptr;
    QDeadlineTimer m_limit;
};

} // namespace sidebar
