/*
 * Maps bands to their setting keys and back, and judges the widths a drag may give, as plain
 * functions without state.
 */
#include "SideBarRules.h"

#include "core/settings/SettingKeys.h"

namespace sidebar {

namespace {

// Returns a reference because MainBandWrites keeps the key's address; history is reached by
// leaving the switch, so every path returns a key.
const settings::BoolKey &keyOf(Band band)
{
    switch (band) {
    case Band::Search:
        return settings::keys::SearchBand;
    case Band::Favorites:
        return settings::keys::FavoritesBand;
    case Band::History:
        break;
    }
    return settings::keys::HistoryBand;
}

} // namespace

QList<BandSettingWrite> MainBandWrites(Band band)
{
    // Each band clears the other two in its own order: the one below it first, wrapping round.
    static constexpr Band Others[3][2] = {{Band::Favorites, Band::History},
                                          {Band::History, Band::Search},
                                          {Band::Search, Band::Favorites}};
    const auto &others = Others[int(band)];
    return {{&settings::keys::SideBar, true},
            {&keyOf(band), true},
            {&keyOf(others[0]), false},
            {&keyOf(others[1]), false}};
}

// History wins when both flags are set. The favorites key is not needed, as favorites is the
// answer when neither is.
Band BandFromSettings(bool historyBand, bool searchBand)
{
    if (historyBand)
        return Band::History;
    return searchBand ? Band::Search : Band::Favorites;
}

// The list holds no band twice and may be empty. Run in turn, its last band ends up as the main
// one.
QList<Band> StartBands(bool searchBand, bool favoritesBand, bool historyBand)
{
    QList<Band> bands;
    if (searchBand)
        bands.append(Band::Search);
    if (favoritesBand)
        bands.append(Band::Favorites);
    if (historyBand)
        bands.append(Band::History);
    return bands;
}

bool SideWidthAllowed(int width)
{
    return width == ClosedSideWidth || width >= MinimumOpenSideWidth;
}

bool ClosedAfterDrag(int splitterLeft)
{
    return splitterLeft < 2;
}

} // namespace sidebar
