#include "AddressRules.h"

#include <QFileInfo>

#include "platform/Codepage.h"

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

QString leadingBytes(const QString &text, int limit)
{
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype width = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        bytes += platform::cp936Length(text.mid(end, width));
        if (bytes > limit)
            break;
        end += width;
    }
    return text.left(end);
}

bool opensNewPage(bool newAddressSetting, bool pageOpen, bool shiftHeld)
{
    return newAddressSetting || !pageOpen || shiftHeld;
}

} // namespace navigation
