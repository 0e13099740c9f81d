/*
 * Gives both ends of the hand-off one socket path and asks the kernel which user runs the other
 * end.
 */
#include "HandOff.h"

#include "platform/InstanceLock.h"

#include <QDir>

#include <sys/socket.h>
#include <unistd.h>

namespace platform::handoff {

QString serverPath(const QString &name)
{
    const QString folder = instanceFolder().path;
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

bool peerIsSameUser(qintptr socketDescriptor)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    // A shorter answer would leave part of the structure unfilled, so the size must match as well.
    return size == sizeof credentials && credentials.uid == ::getuid();
}

} // namespace platform::handoff
