#pragma once

// The interface names the Windows font "宋体" (SimSun). No Linux font has that name and
// fontconfig does not map it, so the program maps it onto the Song/Ming fonts that
// Debian ships, first AR PL UMing, then Noto Serif CJK. Call once at start, after the
// application object exists and before any window is built.
namespace commands {

void installFontSubstitutions();

} // namespace commands
