#include "FindPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace document {

namespace {

// The gap left between the dialog and the match.
constexpr int Gap = 8;

// The start of the span along one axis, clamped so the span stays inside [low, high].
int clampSpan(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length + 1));
}

// The nearer of the two places before and after the match along one axis that fit.
std::optional<int> nearerSide(int current, int length, int matchStart, int matchEnd, int low, int high)
{
    const int before = matchStart - Gap - length;
    const int after = matchEnd + 1 + Gap;
    const bool beforeFits = before >= low;
    const bool afterFits = after + length - 1 <= high;
    if (beforeFits && afterFits)
        return std::abs(before - current) <= std::abs(after - current) ? before : after;
    if (beforeFits)
        return before;
    if (afterFits)
        return after;
    return std::nullopt;
}

} // namespace

QPoint placeAwayFromMatch(const QRect &dialog, const QRect &match, const QRect &screen)
{
    if (match.isNull() || !dialog.intersects(match))
        return dialog.topLeft();
    if (const auto top = nearerSide(dialog.top(), dialog.height(), match.top(), match.bottom(), screen.top(),
                                    screen.bottom()))
        return {clampSpan(dialog.left(), dialog.width(), screen.left(), screen.right()), *top};
    if (const auto left = nearerSide(dialog.left(), dialog.width(), match.left(), match.right(), screen.left(),
                                     screen.right()))
        return {*left, clampSpan(dialog.top(), dialog.height(), screen.top(), screen.bottom())};
    return dialog.topLeft();
}

} // namespace document
