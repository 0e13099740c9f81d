#include "AddressRules.h"

#include <QFileInfo>

namespace navigation {

QString completeAddress(const QString &text)
{
    if (text.contains(QLatin1String("://")))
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
