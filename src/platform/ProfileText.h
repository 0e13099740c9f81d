#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The text of a Windows profile (INI) file in code page 936, read and changed without a file:
// "[Section]" lines, then key=value lines. Keys and section names match regardless of letter
// case; a value is the text after the first "=" without the blanks around it. Reading takes
// what it can: lines that are neither section nor key=value, keys outside the section, a
// byte-order mark, lone CR or LF line ends and bytes that are not code page 936 are tolerated.
// The first of two lines with the same key counts.
namespace platform::profile {

// Values read back are cut to this many characters.
inline constexpr qsizetype MaxValueLength = 2047;

std::optional<QString> value(const QByteArray &text, const QString &section, const QString &key);
QStringList keys(const QByteArray &text, const QString &section);

// The text with key=value written into the section: the first line of the key is replaced,
// else the pair is added after the section's last line, else the section is added at the end.
// Every other byte stays as it was; new lines end in CR LF. A line break inside the value
// would start a new line of the file, so it is written as a blank. nullopt for a key that
// cannot stand in a key=value line (empty, or holding "=" or a line break).
std::optional<QByteArray> withValue(const QByteArray &text, const QString &section,
                                    const QString &key, const QString &value);

} // namespace platform::profile
