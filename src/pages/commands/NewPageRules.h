#pragma once

#include <QString>

#include <optional>

// The decisions behind the new-page commands, without windows.
namespace pagecommands {

enum class NewPageKind { Blank, Current, Homepage };

// The default kind a "DefaultNewPage" value marks: 0 a blank page, 1 the current page,
// 2 the home page; any other value marks none (the marks stay as they were).
std::optional<NewPageKind> newPageKindFromSetting(int value);

// What the New command opens: the current page when that is the default and the active page
// has a location, the home page when that is the default, a blank page otherwise.
NewPageKind chooseNewPage(std::optional<NewPageKind> defaultKind, bool activePageHasLocation);

// The clipboard text as an address: at most its first 254 bytes of code page 936, cut before
// a character that would not fit whole.
QString clipboardAddress(const QString &text);

} // namespace pagecommands
