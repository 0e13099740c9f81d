#pragma once

#include <QRect>
#include <QSize>

// Where a new page window opens when nothing else places it. Pages opened one after another
// step down and right by one caption, as child windows do by default, so that each one keeps
// a place of its own to return to when it is restored.
namespace pages {

// What the area offers, less room for the steps: three quarters of it, at least 300 x 200.
QSize defaultPageSize(const QSize &area);

// The place of the page opened as number `opened` (from 0): `step` pixels further right and
// down than the one before it, back in the corner once the next page would leave the area.
QRect defaultPageGeometry(const QSize &area, int opened, int step);

} // namespace pages
