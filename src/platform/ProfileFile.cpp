#include "ProfileFile.h"

#include "FileReplace.h"
#include "ProfileText.h"

#include <QFile>
#include <QFileInfo>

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

bool ProfileFile::setValues(const QString &section, const QList<std::pair<QString, QString>> &values)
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
    QByteArray changed = current;
    for (const auto &[key, value] : values) {
        std::optional<QByteArray> next = profile::withValue(changed, section, key, value);
        if (!next)
            return false;
        changed = std::move(*next);
    }
    if (info.exists() && changed == current)
        return true;
    return !replaceFile(m_path, changed);
}

} // namespace platform
