/*
 * Picks a folder private to the user and holds an flock() lock on a file in it for as long as an
 * object lives. The constructor does all the work: it finds the folder, opens the file, checks its
 * owner and type, then tries the lock once without waiting. The state starts as Unavailable, so
 * each early return needs to set only the problem text. The folder is worked out anew on every
 * call, so paths agree only while the environment and the folders stay the same.
 */
#include "InstanceLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Callers recognise a refusal by the empty path; the problem text is for people to read.
InstanceFolder refused(const QString &path, const QString &reason)
{
    return {QString(), QStringLiteral("The folder %1 cannot be used: %2.").arg(path, reason)};
}

// Why an existing entry is not this user's private folder; empty when it is.
QString privateFolderFault(const struct stat &info)
{
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("it is not a folder");
    if (info.st_uid != ::getuid())
        return QStringLiteral("it belongs to user id %1, not to this user (%2)").arg(info.st_uid).arg(::getuid());
    // The mask keeps the set-id and sticky bits beside the permissions, so 01700 is refused as
    // well as 0755. The number is written in octal with four digits: 0755 gives "its mode is 0755,
    // not 0700".
    if ((info.st_mode & 07777) != 0700)
        return QStringLiteral("its mode is %1, not 0700").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

// Never waits for another holder: LOCK_NB makes flock() fail with EWOULDBLOCK at once. Only a call
// interrupted by a signal is repeated.
bool tryLock(int fd, int *error)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    *error = result == 0 ? 0 : errno;
    return result == 0;
}

} // namespace

QString runtimeFolder(const QString &variable, const QString &systemFolder)
{
    // A variable that is set decides alone: when its folder is missing the result is empty and the
    // system folder is not tried, so instanceFolder() goes on to the temporary one.
    if (!variable.isEmpty())
        return QDir(variable).exists() ? variable : QString();
    struct stat info {};
    // lstat() looks at the entry itself, so a symbolic link is seen as a link and refused.
    if (::lstat(QFile::encodeName(systemFolder).constData(), &info) != 0 || !privateFolderFault(info).isEmpty())
        return {};
    return systemFolder;
}

InstanceFolder instanceFolder()
{
    const QString runtime = runtimeFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                          QStringLiteral("/run/user/%1").arg(::getuid()));
    if (!runtime.isEmpty())
        return {runtime, QString()};

    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("pomelo-%1").arg(::getuid()));
    const QByteArray native = QFile::encodeName(path);
    // An entry that already exists is no failure here; whether it can be used is decided by the
    // checks below, which a folder just made goes through too.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return refused(path, systemError(errno));
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return refused(path, systemError(errno));
    if (const QString fault = privateFolderFault(info); !fault.isEmpty())
        return refused(path, fault);
    return {path, QString()};
}

InstanceLock::InstanceLock(const QString &name)
{
    const InstanceFolder folder = instanceFolder();
    if (folder.path.isEmpty()) {
        m_problem = folder.problem;
        return;
    }
    const QString path = QDir(folder.path).filePath(name + QLatin1String(".lock"));
    // Links are not followed and only the user's own file is taken, whatever folder holds it.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_problem = QStringLiteral("The lock file %1 cannot be opened: %2.").arg(path, systemError(errno));
        return;
    }
    struct stat info {};
    // Checked on the open descriptor, not the path, so the file examined is the very one that gets
    // locked. On failure the descriptor stays open until the destructor closes it.
    if (::fstat(m_fd, &info) != 0 || info.st_uid != ::getuid() || !S_ISREG(info.st_mode)) {
        m_problem = QStringLiteral("The lock file %1 is not a file of this user.").arg(path);
        return;
    }
    int error = 0;
    // An flock() lock belongs to the open file description, so a second object for the same name
    // in this process also ends up as HeldElsewhere.
    if (tryLock(m_fd, &error))
        m_state = State::Acquired;
    else if (error == EWOULDBLOCK)
        m_state = State::HeldElsewhere;
    else
        m_problem = QStringLiteral("The lock file %1 cannot be locked: %2.").arg(path, systemError(error));
}

InstanceLock::~InstanceLock()
{
    // Closing the descriptor releases the lock; the file stays so that another copy
    // starting at this moment never locks a different file of the same name.
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanceLock::State InstanceLock::state() const
{
    return m_state;
}

bool InstanceLock::acquired() const
{
    return m_state == State::Acquired;
}

QString InstanceLock::problem() const
{
    return m_problem;
}

QString InstanceLock::lockFilePath(const QString &name)
{
    const QString folder = instanceFolder().path;
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name + QLatin1String(".lock"));
}

} // namespace platform
