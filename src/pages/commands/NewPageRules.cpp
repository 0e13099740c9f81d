/*
 * Decides what the New command opens and trims clipboard text to an address, as plain functions of
 * their arguments.
 */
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
    // A default of Current without a location falls through to Blank, not to the home page, as
    // does a missing default.
    if (defaultKind == NewPageKind::Current && activePageHasLocation)
        return NewPageKind::Current;
    if (defaultKind == NewPageKind::Homepage)
        return NewPageKind::Homepage;
    return NewPageKind::Blank;
}

QString clipboardAddress(const QString &text)
{
    // For example, 254 ASCII letters or 127 two-byte Chinese characters fit.
    return platform::cp936Left(text, kClipboardAddressBytes);
}

} // namespace pagecommands
