#pragma once

#include "PathState.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// A file's bytes with the state of the file they were read from.
struct FileBytes
{
    PathState state;
    // None when there is no regular file to read, it is larger than the limit, or reading
    // it failed.
    std::optional<QByteArray> bytes;
    bool overLimit = false;
    // Not read for a reason of the moment (out of descriptors or memory), not of the file's.
    bool later = false;
};

// Reads the file at `path` without blocking on what is not a regular file (a pipe in its place
// would hang the reader) and no further than `limit` bytes, also when it grows meanwhile.
FileBytes readFileBytes(const QString &path, qsizetype limit);

} // namespace platform
