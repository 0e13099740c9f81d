#pragma once

#include <QList>
#include <QString>

// The counting rules of the favorites menus and the links bar, without the menus.
namespace sidebar {

// The longest caption of a favorite in a menu, in code page 936 bytes, before it is cut.
inline constexpr int MenuCaptionLimit = 40;
// The entry a full menu level continues in.
inline const QString OverflowCaption = QStringLiteral("更多收藏(&M)...  ");

// How many entries one menu level holds before the rest goes into its overflow entry: the
// screen's height in pixels divided by 21, less 4 (32 on a 768-pixel screen).
int MaxMenuEntries(int screenHeight);

// How the items spread over a menu level that already holds `entriesBefore` entries and its
// overflow levels: the number of items in each level, in order. A level takes items until it
// holds `maxEntries` entries; when more follow, its overflow entry is added after them and the
// next level begins empty.
QList<int> MenuLevelSizes(int entriesBefore, int items, int maxEntries);

// An item of the Links folder as the links bar measures it: a folder becomes a drop-down menu,
// a link a button, each as wide as the bar lays it out.
struct LinksBarItem
{
    bool folder;
    int width;
};

// Which items get a place on a bar `barWidth` wide, in order. Folder menus and buttons lie in
// two groups, each entry taking its width and 3 pixels of spacing; an item is placed while the
// width used before it does not exceed the bar (so the last one placed may reach past its edge),
// and once the bar is full nothing after it is placed.
QList<bool> LinksBarPlaces(const QList<LinksBarItem> &items, int barWidth);

} // namespace sidebar
