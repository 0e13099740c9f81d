/*
 * Computes tab rectangles and strip height from a tab count and a width alone, without touching a
 * widget. It picks one of three cases: one row at the preferred width, one row sharing the width
 * equally, or several rows near the minimum width. The rectangles are then filled in from the
 * index by division and remainder.
 */
#include "TabLayout.h"

#include <algorithm>

namespace tabs {

std::optional<TabLayout> LayoutTabs(int count, int stripWidth)
{
    if (count <= 0)
        return std::nullopt;

    // 64-bit products: a very wide strip or very many tabs must not overflow.
    const long long n = count;
    const long long available = static_cast<long long>(stripWidth) - StripMargin;
    long long width = MinimumTabWidth;
    long long perRow = n;
    if (available > n * (PreferredTabWidth + TabGap)) {
        width = PreferredTabWidth;
    } else if (available > n * (MinimumTabWidth + TabGap)) {
        width = available / n - TabGap;
    } else {
        // Five tabs on a 200 pixel strip: room is 200 and pitch 62, so 3 fit a row; the 14 pixels
        // left widen each tab by 4 to 64.
        const long long pitch = MinimumTabWidth + TabGap;
        const long long room = static_cast<long long>(stripWidth) - 2 * StripMargin + TabGap;
        perRow = std::max(1LL, room / pitch);
        const long long remainder = room - perRow * pitch;
        if (remainder > perRow)
            width += remainder / perRow;
    }

    TabLayout layout;
    layout.tabsPerRow = static_cast<int>(perRow);
    layout.rows = static_cast<int>(n / perRow + (n % perRow != 0 ? 1 : 0));
    layout.stripHeight = layout.rows * (RowHeight + RowGap) + 2 * StripMargin;
    layout.tabs.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int left = static_cast<int>((i % perRow) * (width + TabGap) + StripMargin);
        const int top = static_cast<int>((i / perRow) * (RowHeight + RowGap) + StripMargin);
        layout.tabs.append(QRect(left, top, static_cast<int>(width), TabHeight));
    }
    return layout;
}

} // namespace tabs
