#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the arrangement commands put the page windows inside the page area (coordinates
// relative to the area). Pure geometry; the commands apply it.
namespace pagecommands {

enum class TileMode {
    Horizontal, // bands one below the other, each as wide as the area
    Vertical,   // columns side by side, each as high as the area
};

// count windows cascaded from the top-left corner, back-most first: each one step further
// right and down than the one behind it. When the cascade would leave the area it starts
// again at the corner.
QList<QRect> cascadeRects(const QSize &area, int count, int step);

// count windows that share the area without overlapping, front-most first (at the top or left).
QList<QRect> tileRects(const QSize &area, int count, TileMode mode);

// Top-left corners for minimized windows of the given sizes, lined up along the bottom edge
// from the left; a full row continues in the row above.
QList<QPoint> iconPositions(const QSize &area, const QList<QSize> &sizes);

} // namespace pagecommands
