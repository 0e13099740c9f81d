#pragma once

#include <QFile>
#include <QString>

#include <chrono>

namespace platform {

// An advisory lock on a lock file, shared among readers and exclusive for a change, held for
// as long as this lives. It waits for another holder at most `wait`, then gives up. Where the
// lock file cannot be opened nothing is held and nothing timed out: the work goes on without
// the lock.
class StoreLock
{
public:
    enum class Mode { Shared, Exclusive };

    StoreLock(const QString &lockFile, Mode mode, std::chrono::milliseconds wait);
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    // Another holder kept the lock for the whole wait.
    bool timedOut() const { return m_timedOut; }

private:
    QFile m_file; // closing the file releases the lock
    bool m_timedOut = false;
};

} // namespace platform
