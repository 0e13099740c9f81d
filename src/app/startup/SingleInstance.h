#pragma once

#include "platform/InstanceLock.h"

#include <QString>

#include <functional>
#include <optional>

// The name under which the first copy holds its lock and listens for hand-offs.
inline const QString OneInstanceName = QStringLiteral("Pomelo.OneInstance.CriticalSection");

// Takes the one-instance lock into `lock`; the caller keeps it for the whole life of the
// process. Returns false when this is the first copy. Otherwise hands the command-line tail
// (also when empty) to the first copy and returns true: the process should end at once with
// exit code 0. The tail is asked for only then, so that a first copy pays nothing for what a
// second copy needs. When the first copy has no main window yet, nothing is sent. Never
// shows anything.
bool IsAnotherInstanceRunning(std::optional<platform::InstanceLock> &lock,
                              const std::function<QString()> &commandLineTail,
                              const QString &name = OneInstanceName);

inline bool IsAnotherInstanceRunning(std::optional<platform::InstanceLock> &lock,
                                     const QString &commandLineTail,
                                     const QString &name = OneInstanceName)
{
    return IsAnotherInstanceRunning(lock, [&] { return commandLineTail; }, name);
}
