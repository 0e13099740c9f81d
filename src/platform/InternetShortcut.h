#pragma once

#include <QString>

#include <optional>

namespace platform {

// The address stored in an Internet shortcut file: the value of "URL" in the section
// "InternetShortcut" of an INI text in code page 936, names matched without regard to case.
// Empty when the file cannot be read or holds no such key.
QString readInternetShortcutUrl(const QString &path);

// Stores the address as the value of "URL" in the section "InternetShortcut": a missing file is
// made of that section and key alone; in an existing file only that key's line is replaced or
// added and every other byte stays, line ends too. The file is replaced in one step. Returns the
// reason when it could not be written (the file is unchanged then).
std::optional<QString> writeInternetShortcut(const QString &path, const QString &url);

} // namespace platform
