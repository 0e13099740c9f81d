#pragma once

#include <QString>

#include <optional>

namespace platform {

// The address stored in an Internet shortcut file: the value of "URL" in the section
// "InternetShortcut" of an INI text, names matched without regard to case; the value of "URL" in
// "InternetShortcut.W" (UTF-7) instead when it is there and decodes. The text is in code page
// 936, or in the encoding its byte-order mark names (UTF-8, UTF-16). Empty when the file cannot
// be read or holds no such key.
QString readInternetShortcutUrl(const QString &path);

// Stores the address as the value of "URL" in the section "InternetShortcut": a missing file is
// made of that section and key alone; in an existing file only that key's line is replaced or
// added and every other byte stays, line ends too, but for the "URL" line of "InternetShortcut.W",
// which is taken out so that the old address it holds cannot win. The file is replaced in one step. Returns the
// reason when it could not be written (the file is unchanged then).
std::optional<QString> writeInternetShortcut(const QString &path, const QString &url);

} // namespace platform
