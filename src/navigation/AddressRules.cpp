#include "AddressRules.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace navigation {

bool namesSchemeWithoutHost(const QString &text)
{
    static const std::array<QLatin1String, 6> schemes{
        QLatin1String("about:"),      QLatin1String("data:"),   QLatin1String("file:"),
        QLatin1String("javascript:"), QLatin1String("mailto:"), QLatin1String("view-source:")};
    const QString start = text.trimmed();
    return std::any_of(schemes.begin(), schemes.end(),
                       [&start](QLatin1String scheme) { return start.startsWith(scheme, Qt::CaseInsensitive); });
}

QString completeAddress(const QString &text)
{
    // With "http://" in front, "about:blank" would name a host "about" and a port "blank".
    if (text.contains(QLatin1String("://")) || namesSchemeWithoutHost(text))
        return text;
    if (!text.isEmpty() && QFileInfo::exists(text))
        return text;
    return DefaultProtocol + text;
}

QString ctrlEnterAddress(const QString &text)
{
    return QStringLiteral("http://www.") + text + QStringLiteral(".com");
}

bool opensNewPage(bool newAddressSetting, bool pageOpen, bool shiftHeld)
{
    return newAddressSetting || !pageOpen || shiftHeld;
}

} // namespace navigation
