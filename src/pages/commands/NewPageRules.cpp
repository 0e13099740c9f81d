#include "NewPageRules.h"

#include "platform/Codepage.h"

namespace pagecommands {

namespace {
constexpr int kClipboardAddressBytes = 254;
} // namespace

std::optional<NewPageKind> newPageKindFromSetting(int value)
{
    switch (value) {
    case 0:
        return NewPageKind::Blank;
    case 1:
        return NewPageKind::Current;
    case 2:
        return NewPageKind::Homepage;
    default:
        return std::nullopt;
    }
}

NewPageKind chooseNewPage(std::optional<NewPageKind> defaultKind, bool activePageHasLocation)
{
    if (defaultKind == NewPageKind::Current && activePageHasLocation)
        return NewPageKind::Current;
    if (defaultKind == NewPageKind::Homepage)
        return NewPageKind::Homepage;
    return NewPageKind::Blank;
}

QString clipboardAddress(const QString &text)
{
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype width = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        bytes += platform::cp936Length(text.mid(end, width));
        if (bytes > kClipboardAddressBytes)
            break;
        end += width;
    }
    return text.left(end);
}

} // namespace pagecommands
