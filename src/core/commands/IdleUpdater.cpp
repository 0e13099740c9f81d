/*
 * Hooks the pass to the moment the thread's event loop is about to sleep, and postpones it by a
 * timer when the last pass was too recent.
 */
#include "IdleUpdater.h"

#include <QAbstractEventDispatcher>
#include <QThread>

namespace commands {

IdleUpdater::IdleUpdater(std::chrono::milliseconds gap, std::function<void()> pass, QObject *parent)
    : QObject(parent), m_gap(gap), m_pass(std::move(pass))
{
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    // The timer only wakes the loop; the pass itself runs in onAboutToBlock.
    connect(&m_wake, &QTimer::timeout, this, [] {});
    if (auto *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleUpdater::onAboutToBlock);
}

void IdleUpdater::onAboutToBlock()
{
    // A pass that runs a nested event loop would come back here; m_running stops it.
    if (m_running || m_wake.isActive())
        return;
    if (m_sinceLastPass.isValid()) {
        const auto since = std::chrono::milliseconds(m_sinceLastPass.elapsed());
        if (since < m_gap) {
            // With a gap of 100 ms and 30 ms elapsed, the wake-up comes after 70 ms.
            m_wake.start(m_gap - since);
            return;
        }
    }
    m_running = true;
    m_pass();
    m_running = false;
    m_sinceLastPass.start();
}

} // namespace commands
