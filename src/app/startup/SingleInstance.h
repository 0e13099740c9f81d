#pragma once

#include "platform/InstanceLock.h"

#include <QString>

#include <optional>

// The name under which the first copy holds its lock and listens for hand-offs.
inline const QString OneInstanceName = QStringLiteral("Pomelo.OneInstance.CriticalSection");

// Takes the one-instance lock into `lock`; the caller keeps it for the whole life of the
// process. Returns false when this is the first copy. Otherwise hands commandLineTail (also
// when empty) to the first copy and returns true: the process should end at once with exit
// code 0. When the first copy has no main window yet, nothing is sent. Never shows anything.
bool IsAnotherInstanceRunning(std::optional<platform::InstanceLock> &lock,
                              const QString &commandLineTail,
                              const QString &name = OneInstanceName);
