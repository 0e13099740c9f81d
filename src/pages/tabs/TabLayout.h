#pragma once

#include <QList>
#include <QRect>

#include <optional>

// Where the tabs go on the tab strip: rows of equal tabs, as wide as fits up to the preferred
// width, wrapping into more rows once the minimum width is reached.
namespace tabs {

inline constexpr int PreferredTabWidth = 160;
inline constexpr int MinimumTabWidth = 60;
inline constexpr int TabGap = 2;
inline constexpr int RowGap = 1;
inline constexpr int StripMargin = 1;
inline constexpr int RowHeight = 24;
inline constexpr int TabHeight = 22;
// The strip's height with one row of tabs.
inline constexpr int OneRowStripHeight = RowHeight + RowGap + 2 * StripMargin;

struct TabLayout
{
    QList<QRect> tabs; // in strip order
    int stripHeight = 0;
    int tabsPerRow = 0;
    int rows = 0;
};

// Lays out `count` tabs on a strip `stripWidth` pixels wide. With no tab there is nothing to
// lay out and the strip keeps its height.
std::optional<TabLayout> LayoutTabs(int count, int stripWidth);

} // namespace tabs
