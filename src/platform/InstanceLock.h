#pragma once

#include <QString>

namespace platform {

// The folder that holds the one-instance lock and the hand-off socket: $XDG_RUNTIME_DIR when
// it is set and exists; without it the user's runtime folder the system keeps
// ("/run/user/<uid>") when it is this user's private folder, so that a session without the
// variable (a terminal over ssh, a job) finds the copy the desktop session runs; otherwise
// "pomelo-<uid>" in the temporary folder. That one is made with mode 0700 when missing and used
// only when it is, links not followed, a folder of this user with mode exactly 0700: anything
// else may have been planted by another account.
struct InstanceFolder
{
    QString path;    // empty when the folder is refused
    QString problem; // why it was refused, naming the folder
};
InstanceFolder instanceFolder();

// The first two choices above: the runtime folder named by the variable (empty when unset), or
// else the system's one for this user; empty when neither will do.
QString runtimeFolder(const QString &variable, const QString &systemFolder);

// An advisory lock on a file in the instance folder, held for the object's life. The kernel
// drops it when the process ends, even after a crash, so a dead copy never leaves a stale
// lock behind. Constructing one and letting it go at once probes whether another copy holds it.
class InstanceLock
{
public:
    enum class State {
        Acquired,      // this object holds the lock
        HeldElsewhere, // another process holds it
        Unavailable,   // the lock could not be tried at all: see problem()
    };

    explicit InstanceLock(const QString &name);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    State state() const;
    bool acquired() const;
    // Why the lock is unavailable, naming the file or folder; empty otherwise.
    QString problem() const;

    // "<instance folder>/<name>.lock"; empty when the folder is refused.
    static QString lockFilePath(const QString &name);

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    QString m_problem;
};

} // namespace platform
