/*
 * Reads a regular file whole into memory, up to a byte limit. One descriptor serves both the
 * fstat() check and the reading, so both concern the same file. Anything but a regular file yields
 * its state alone.
 */
#include "FileBytes.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool passes(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM || error == EAGAIN || error == EINTR;
}

// Reads the open regular file to its end, or until it holds more than `limit` bytes.
void readAll(int fd, qsizetype size, qsizetype limit, FileBytes &file)
{
    QByteArray bytes;
    bytes.reserve(size);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, n);
            // The file grew since fstat(): read no further than the bound.
            file.overLimit = bytes.size() > limit;
            if (file.overLimit)
                return;
        } else if (n == 0) {
            // Set only at end of file: a read that fails midway leaves no partial contents.
            file.bytes = bytes;
            return;
        } else if (errno != EINTR) {
            return;
        }
    }
}

} // namespace

FileBytes readFileBytes(const QString &path, qsizetype limit)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Keeps errno before further calls can overwrite it.
        const PathState missing{errno};
        return {missing.noFile() ? missing : pathState(path), std::nullopt, false, passes(missing.error)};
    }
    FileBytes file;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return {pathState(path), std::nullopt, false, true};
    }
    file.state = pathState(info);
    // With a limit of 100, a 100-byte file is read and a 101-byte one is not.
    file.overLimit = S_ISREG(info.st_mode) && info.st_size > limit;
    if (S_ISREG(info.st_mode) && !file.overLimit)
        readAll(fd, info.st_size, limit, file);
    ::close(fd);
    return file;
}

} // namespace platform
