#pragma once

// Which of the ten page icons a tab shows for a loading progress report, and the
// percentage the gauge keeps for the page.
namespace pages {

constexpr int IdlePageIcon = 9;

int progressIconIndex(int progress, int progressMax);
int progressPercent(int progress, int progressMax);

} // namespace pages
