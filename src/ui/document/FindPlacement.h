#pragma once

#include <QPoint>
#include <QRect>

namespace document {

// Where a find dialog (its frame `dialog`) goes so that it no longer covers the match, all in
// screen coordinates: its own place when it does not cover it; else just above or just below
// the match, whichever is nearer and fits on the screen, then left or right of it; its own
// place when nothing fits. The dialog stays inside `screen`.
QPoint placeAwayFromMatch(const QRect &dialog, const QRect &match, const QRect &screen);

} // namespace document
