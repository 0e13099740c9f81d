#pragma once

#include <QString>

#include <cerrno>

#include <sys/stat.h>

namespace platform {

// What stands at a file's path, enough to tell one version of the file from another without
// reading it: a file put in place by renaming is another inode, and an edit in place changes
// the size or the modification and status-change times (in nanoseconds).
struct PathState
{
    int error = 0; // errno of stat(); ENOENT when there is no file
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;
    qint64 changed = 0;

    bool operator==(const PathState &) const = default;
    bool noFile() const { return error == ENOENT || error == ENOTDIR; }
};

PathState pathState(const QString &path);
PathState pathState(const struct stat &info);

} // namespace platform
