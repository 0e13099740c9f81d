/*
 * Condenses the result of stat() into a value that can be compared to notice a changed file.
 */
#include "PathState.h"

#include <QFile>

namespace platform {

namespace {

qint64 nanoseconds(const timespec &time)
{
    // Widened before multiplying: 2 s and 5 ns give 2'000'000'005, more than 32 bits hold.
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

PathState pathState(const QString &path)
{
    struct stat info {};
    // stat() follows links, so the state is that of the link's target.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {errno};
    return pathState(info);
}

PathState pathState(const struct stat &info)
{
    return {0, info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

} // namespace platform
