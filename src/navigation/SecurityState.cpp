#include "SecurityState.h"

namespace navigation {

SecurityView securityView(int state)
{
    if (state < 0)
        return {};
    if (state == 0)
        return {false, true, std::nullopt};
    switch (state) {
    case 3:
        return {true, false, QStringLiteral("你正在浏览一个40位SSL安全保证的网页.")};
    case 4:
        return {true, false, QStringLiteral("你正在浏览一个56位SSL安全保证的网页.")};
    case 6:
        return {true, false, QStringLiteral("你正在浏览一个128位SSL安全保证的网页.")};
    default:
        return {true, false, QStringLiteral("你正在浏览一个安全的网页.")};
    }
}

} // namespace navigation
