#include "FavoritesMenuRules.h"

namespace sidebar {

namespace {

constexpr int EntrySpacing = 3;

} // namespace

int MaxMenuEntries(int screenHeight)
{
    return screenHeight / 21 - 4;
}

QList<int> MenuLevelSizes(int entriesBefore, int items, int maxEntries)
{
    QList<int> sizes{0};
    int entries = entriesBefore;
    for (int item = 0; item < items; ++item) {
        ++sizes.last();
        ++entries;
        if (entries >= maxEntries && item + 1 < items) {
            sizes.append(0);
            entries = 0;
        }
    }
    return sizes;
}

QList<bool> LinksBarPlaces(const QList<LinksBarItem> &items, int barWidth)
{
    QList<bool> placed;
    int folders = 0;
    int buttons = 0;
    for (const LinksBarItem &item : items) {
        const bool full = folders > barWidth || folders + buttons > barWidth;
        placed.append(!full);
        if (full)
            continue;
        (item.folder ? folders : buttons) += item.width + EntrySpacing;
    }
    return placed;
}

} // namespace sidebar
