#pragma once

#include "platform/FileReplace.h"

#include <QString>
#include <QStringList>

#include <optional>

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

    // A value the user chose is flushed before the file is replaced; a default written back
    // for a missing key need not be, as losing it in a crash loses nothing (the next read
    // writes it again), and a first start writes dozens of them.
    using Flush = ::platform::Flush;

    // Writes key=value into the section (see profile::withValue), creating the file when
    // missing. The new content replaces the file at once (written aside, then renamed over
    // it), so the file is never left half written. False when the write is refused: the file
    // or its folder is read-only, the file cannot be read back whole, or the key is unusable.
    bool setValue(const QString &section, const QString &key, const QString &value,
                  Flush flush = Flush::BeforeReplace);

private:
    QString m_path;
};

} // namespace platform
