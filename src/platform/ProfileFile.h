#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace platform {

// A profile (INI) file in code page 936 on disk. Every call opens the file, does one read or
// one write and closes it; nothing is cached. A missing or unreadable file reads as empty.
class ProfileFile
{
public:
    explicit ProfileFile(QString path);

    const QString &path() const { return m_path; }

    std::optional<QString> value(const QString &section, const QString &key) const;
    QStringList keys(const QString &section) const;

    // Writes each key=value into the section in turn (see profile::withValue), creating the
    // file when missing. The new content replaces the file once, flushed (see replaceFile), so
    // the file is never left half written. False when the write is refused: the file or its
    // folder is read-only, the file cannot be read back whole, or a key is unusable; then
    // nothing is written.
    bool setValues(const QString &section, const QList<std::pair<QString, QString>> &values);

private:
    QString m_path;
};

} // namespace platform
