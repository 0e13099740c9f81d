#include "StoreLock.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <sys/file.h>

namespace platform {

StoreLock::StoreLock(const QString &lockFile, Mode mode, std::chrono::milliseconds wait) : m_file(lockFile)
{
    if (!m_file.open(QIODevice::ReadWrite))
        return;
    const int operation = mode == Mode::Shared ? LOCK_SH : LOCK_EX;
    const QDeadlineTimer deadline(wait);
    for (int pause = 1;; pause = std::min(pause * 2, 20)) {
        if (::flock(m_file.handle(), operation | LOCK_NB) == 0)
            return;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return;
        if (deadline.hasExpired()) {
            m_timedOut = true;
            return;
        }
        QThread::msleep(std::clamp<qint64>(deadline.remainingTime(), 1, pause));
    }
}

} // namespace platform
