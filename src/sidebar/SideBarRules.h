#pragma once

#include <QList>

namespace settings { struct BoolKey; }

// What decides the side bar's layout, without the widgets: which band is the main band, what
// each change of it stores, which widths the splitter takes, and what the start opens.
namespace sidebar {

// The bands from top to bottom; the order never changes.
enum class Band { Search, Favorites, History };

// One setting a layout change stores, in the order it stores them.
struct BandSettingWrite
{
    const settings::BoolKey *key;
    bool value;
};

// Making the band the main band opens the side bar and marks that band alone: "SideBar" first,
// then the band's own key, then the other two.
QList<BandSettingWrite> MainBandWrites(Band band);

// The band the stored keys name when the side bar opens: history before search, and the
// favorites band when neither is marked.
Band BandFromSettings(bool historyBand, bool searchBand);

// The band commands the start of a side bar stored open runs: those whose key is marked, in the
// order search, favorites, history.
QList<Band> StartBands(bool searchBand, bool favoritesBand, bool historyBand);

// The side bar's width while it is closed.
inline constexpr int ClosedSideWidth = 1;
// The width it opens at first.
inline constexpr int RestoredSideWidth = 195;
// The narrowest open side bar the splitter lets through.
inline constexpr int MinimumOpenSideWidth = 70;

// The splitter refuses widths from 2 to 69: a side bar is either closed or wide enough to use.
bool SideWidthAllowed(int width);
// After a drag, a splitter whose left edge is nearer than 2 pixels to the window's counts as
// having closed the side bar.
bool ClosedAfterDrag(int splitterLeft);

} // namespace sidebar
