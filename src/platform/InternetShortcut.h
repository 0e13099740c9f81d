#pragma once

#include <QString>

namespace platform {

// The address stored in an Internet shortcut file: the value of "URL" in the section
// "InternetShortcut" of an INI text in code page 936, names matched without regard to case.
// Empty when the file cannot be read or holds no such key.
QString readInternetShortcutUrl(const QString &path);

} // namespace platform
