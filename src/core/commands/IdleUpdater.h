#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace commands {

// Runs a pass whenever the event loop has worked through a burst of events and is
// about to wait for more (QAbstractEventDispatcher::aboutToBlock), but never more
// often than once per gap: a burst that ends sooner only arms a timer whose wake-up
// brings the loop back here once the gap is over. A loop with nothing to do therefore
// sleeps, and every burst is followed by at most one late pass.
class IdleUpdater : public QObject
{
    Q_OBJECT
public:
    IdleUpdater(std::chrono::milliseconds gap, std::function<void()> pass, QObject *parent = nullptr);

private:
    void onAboutToBlock();

    std::chrono::milliseconds m_gap;
    std::function<void()> m_pass;
    QElapsedTimer m_sinceLastPass;
    QTimer m_wake;
    bool m_running = false;
};

} // namespace commands
