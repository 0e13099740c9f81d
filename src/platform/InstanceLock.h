#pragma once

#include <QString>

namespace platform {

// An advisory lock on a file in the user's runtime folder, held for the object's life.
// The kernel drops it when the process ends, even after a crash, so a dead copy never
// leaves a stale lock behind.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &name);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    bool acquired() const;

    // Probes without keeping the lock; a lock file that cannot be opened counts as not held.
    static bool isHeldElsewhere(const QString &name);
    // $XDG_RUNTIME_DIR/<name>.lock, or the temporary folder with the user id in the file name.
    static QString lockFilePath(const QString &name);

private:
    int m_fd = -1;
    bool m_acquired = false;
};

} // namespace platform
