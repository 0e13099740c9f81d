/*
 * Sizes and staggers new page windows: in an 800 x 600 area with step 20 a page is 600 x 450, and
 * 8 places are used before the offset returns to 0.
 */
#include "PagePlacement.h"

#include <algorithm>

namespace pages {

QSize defaultPageSize(const QSize &area)
{
    return QSize(std::max(300, area.width() * 3 / 4), std::max(200, area.height() * 3 / 4));
}

QRect defaultPageGeometry(const QSize &area, int opened, int step)
{
    const QSize size = defaultPageSize(area);
    step = std::max(step, 1);
    const int steps = 1 + std::max(0, std::min((area.width() - size.width()) / step,
                                               (area.height() - size.height()) / step));
    const int offset = (std::max(opened, 0) % steps) * step;
    return QRect(QPoint(offset, offset), size);
}

} // namespace pages
