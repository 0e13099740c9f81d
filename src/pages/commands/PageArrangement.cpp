/*
 * Computes window rectangles and positions for the cascade, tile and icon arrangements from sizes
 * alone. Each function returns one entry per window in the order given, which lets callers apply
 * the results by index.
 */
#include "PageArrangement.h"

#include <algorithm>

namespace pagecommands {

QList<QRect> cascadeRects(const QSize &area, int count, int step)
{
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    // The step is a divisor below, so zero or a negative value is raised to 1.
    step = std::max(step, 1);
    // Large enough to be of use, small enough that every window shows its caption.
    const QSize size(std::max(area.width() * 2 / 3, area.width() - (count - 1) * step),
                     std::max(area.height() * 2 / 3, area.height() - (count - 1) * step));
    // The number of steps before the cascade returns to the corner. For an area of 900 x 600 and a
    // step of 30, 5 windows are 780 x 480 and all 5 fit; 20 windows are 600 x 400 and min(10, 6) +
    // 1 = 7 fit, so the eighth starts at the corner again.
    const int fit = 1 + std::max(0, std::min((area.width() - size.width()) / step,
                                             (area.height() - size.height()) / step));
    for (int i = 0; i < count; ++i) {
        const int offset = (i % fit) * step;
        rects.append(QRect(QPoint(offset, offset), size));
    }
    return rects;
}

QList<QRect> tileRects(const QSize &area, int count, TileMode mode)
{
    QList<QRect> rects;
    for (int i = 0; i < count; ++i) {
        // Proportional edges: the shares differ by at most one pixel and fill the area exactly.
        if (mode == TileMode::Horizontal) {
            // Multiplying before dividing spreads the remainder: a height of 100 for 3 windows
            // gives edges 0, 33, 66 and 100.
            const int top = i * area.height() / count;
            const int bottom = (i + 1) * area.height() / count;
            rects.append(QRect(0, top, area.width(), bottom - top));
        } else {
            const int left = i * area.width() / count;
            const int right = (i + 1) * area.width() / count;
            rects.append(QRect(left, 0, right - left, area.height()));
        }
    }
    return rects;
}

QList<QPoint> iconPositions(const QSize &area, const QList<QSize> &sizes)
{
    QList<QPoint> positions;
    int left = 0;
    int rowBottom = area.height();
    int rowHeight = 0;
    for (const QSize &size : sizes) {
        // The test for left > 0 keeps a window wider than the area in its own row instead of
        // leaving an empty row below it. In an area of 500 x 400, three windows of 200 x 30 go to
        // (0, 370), (200, 370) and (0, 340).
        if (left > 0 && left + size.width() > area.width()) {
            left = 0;
            rowBottom -= rowHeight;
            rowHeight = 0;
        }
        positions.append(QPoint(left, rowBottom - size.height()));
        left += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return positions;
}

} // namespace pagecommands
