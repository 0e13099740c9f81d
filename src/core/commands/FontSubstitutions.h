#pragma once

#include <QFont>

// The interface names the Windows font "宋体" (SimSun). No Linux font has that name and
// fontconfig does not map it, so the program maps it onto the Song/Ming fonts that
// Debian ships, first AR PL UMing, then Noto Serif CJK. Call once at start, after the
// application object exists and before any window is built.
namespace commands {

void installFontSubstitutions();

// The font of the main window and its fixed-layout dialogs: the system's tool-tip font,
// 8 points when it is larger than 11, without bold, italic, underline or strike-out.
QFont windowFont();

// The font of the small dialogs drawn to fixed sizes (exit prompt, tips, donation, update
// check, default-browser question): 宋体, 9 points.
QFont dialogFont();

} // namespace commands
