#include "ProfileFile.h"

#include "ProfileText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>

namespace platform {

namespace {

std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A file or folder without any write permission is read-only, also for a user (root) whom
// the system would let write anyway.
bool writable(const QFileInfo &info)
{
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.isWritable() && (info.permissions() & anyWrite);
}

bool replaceFlushed(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The same replacement of an existing file by rename, without waiting for the disk; the file
// keeps its permissions.
bool replaceUnflushed(const QString &path, const QByteArray &bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    if (!file.setPermissions(QFile::permissions(path)))
        return false;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

std::optional<QString> ProfileFile::value(const QString &section, const QString &key) const
{
    return profile::value(readAll(m_path).value_or(QByteArray()), section, key);
}

QStringList ProfileFile::keys(const QString &section) const
{
    return profile::keys(readAll(m_path).value_or(QByteArray()), section);
}

bool ProfileFile::setValue(const QString &section, const QString &key, const QString &value, Flush flush)
{
    const QFileInfo info(m_path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !writable(folder))
        return false;
    QByteArray current;
    if (info.exists()) {
        // Replacing by rename would get round the file's own protection: check it first.
        if (!info.isFile() || !writable(info))
            return false;
        const std::optional<QByteArray> bytes = readAll(m_path);
        if (!bytes)
            return false;
        current = *bytes;
    }
    const std::optional<QByteArray> changed = profile::withValue(current, section, key, value);
    if (!changed)
        return false;
    if (info.exists() && *changed == current)
        return true;
    // A new file is created the flushed way, with the permissions any new file gets.
    if (flush == Flush::Skip && info.exists())
        return replaceUnflushed(m_path, *changed);
    return replaceFlushed(m_path, *changed);
}

} // namespace platform
