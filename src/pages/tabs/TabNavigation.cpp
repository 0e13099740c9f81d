/*
 * Steps from the down tab to its neighbour by index, wrapping at both ends: with 3 tabs, previous
 * of 0 is 2 and next of 2 is 0.
 */
#include "TabNavigation.h"

namespace tabs {

namespace {
bool IsValid(int tabCount, int downIndex)
{
    return tabCount > 0 && downIndex >= 0 && downIndex < tabCount;
}
} // namespace

std::optional<int> PreviousTabIndex(int tabCount, int downIndex)
{
    if (!IsValid(tabCount, downIndex))
        return std::nullopt;
    return downIndex == 0 ? tabCount - 1 : downIndex - 1;
}

std::optional<int> NextTabIndex(int tabCount, int downIndex)
{
    if (!IsValid(tabCount, downIndex))
        return std::nullopt;
    return downIndex == tabCount - 1 ? 0 : downIndex + 1;
}

} // namespace tabs
