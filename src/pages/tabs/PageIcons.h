#pragma once

#include <QImage>
#include <QList>

// The page icon set shown on the tabs: images 0 to 8 are a clock face filled in eighths
// (0 empty, 8 full) while a page loads, image 9 is the idle page.
namespace tabs {

inline constexpr int PageIconSize = 18;
inline constexpr int PageIconCount = 10;
inline constexpr int IdlePageIcon = 9;

// Drawn once on first use and kept; images rather than pixmaps so that the set may outlive
// the application object.
const QList<QImage> &ilPage();

} // namespace tabs
