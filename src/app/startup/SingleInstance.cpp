#include "SingleInstance.h"

#include "platform/HandOffClient.h"

bool IsAnotherInstanceRunning(std::optional<platform::InstanceLock> &lock,
                              const std::function<QString()> &commandLineTail, const QString &name)
{
    lock.emplace(name);
    if (lock->acquired())
        return false;
    // A lock that cannot be taken at all counts as another copy too: try the hand-off and end.
    platform::sendHandOff(name, commandLineTail());
    return true;
}
