#pragma once

#include <QString>

// What the version page says about this release.
namespace help {

// The number of this release (file version 6.5.2).
inline constexpr qint32 OwnVersion = 6500002;

enum class VersionVerdict { NotANumber, Newer, Current };

// The page's text holds a version number only when, with every character up to the blank cut
// from both ends, it is a non-empty run of ASCII digits whose value fits a 32-bit signed
// integer. A number above `own` is newer; an equal or lower one is current.
VersionVerdict judgeVersionText(const QString &text, qint32 own = OwnVersion);

} // namespace help
