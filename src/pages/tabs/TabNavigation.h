#pragma once

#include <optional>

// The previous-page and next-page commands walk the tabs in strip order and wrap around.
// Both give nothing when there is no tab or no tab is down (`downIndex` < 0).
namespace tabs {

std::optional<int> PreviousTabIndex(int tabCount, int downIndex);
std::optional<int> NextTabIndex(int tabCount, int downIndex);

} // namespace tabs
