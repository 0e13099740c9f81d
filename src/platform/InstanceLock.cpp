#include "InstanceLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Opens the lock file without following links and only if it is the user's own: in a
// shared temporary folder another account could otherwise plant the file and hold it.
int openLockFile(const QString &name)
{
    const QByteArray path = QFile::encodeName(InstanceLock::lockFilePath(name));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::getuid() || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool tryLock(int fd)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

InstanceLock::InstanceLock(const QString &name)
    : m_fd(openLockFile(name))
{
    m_acquired = m_fd >= 0 && tryLock(m_fd);
}

InstanceLock::~InstanceLock()
{
    // Closing the descriptor releases the lock; the file stays so that another copy
    // starting at this moment never locks a different file of the same name.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceLock::acquired() const
{
    return m_acquired;
}

bool InstanceLock::isHeldElsewhere(const QString &name)
{
    const int fd = openLockFile(name);
    if (fd < 0)
        return false;
    const bool free = tryLock(fd);
    ::close(fd);
    return !free;
}

QString InstanceLock::lockFilePath(const QString &name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(name + QStringLiteral(".lock"));
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("%1-%2.lock").arg(name).arg(::getuid()));
}

} // namespace platform
