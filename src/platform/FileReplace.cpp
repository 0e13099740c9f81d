#include "FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

std::optional<QString> replaceFlushed(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // commit() does not see a failure of the buffered data's last flush (a full disk, a file
    // size limit) and would put a cut-off file in place: flush first and check.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> replaceUnflushed(const QString &path, const QByteArray &bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()
        || !file.setPermissions(QFile::permissions(path)))
        return file.errorString();
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    file.setAutoRemove(false);
    return std::nullopt;
}

} // namespace

std::optional<QString> replaceFile(const QString &path, const QByteArray &bytes, Flush flush)
{
    if (flush == Flush::Skip && QFileInfo::exists(path))
        return replaceUnflushed(path, bytes);
    return replaceFlushed(path, bytes);
}

} // namespace platform
