#include "ProgressIcon.h"

namespace pages {

int progressIconIndex(int progress, int progressMax)
{
    if (progress == 0)
        return IdlePageIcon;
    if (progressMax <= 0)
        return 0;
    // 64-bit: a control may report byte counts, and Progress × 1000 must not overflow.
    const long long index = static_cast<long long>(progress) * 1000 / (static_cast<long long>(progressMax) * 125) + 1;
    return (index < 0 || index > 8) ? 0 : static_cast<int>(index);
}

int progressPercent(int progress, int progressMax)
{
    if (progressMax <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(progress) * 100 / progressMax);
}

} // namespace pages
