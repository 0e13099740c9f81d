#include "CaptionHelpers.h"

#include "platform/Codepage.h"

namespace commands {

QString RemoveAll(const QString &text, const QString &part)
{
    if (part.isEmpty())
        return text;
    QString result = text;
    for (qsizetype at = result.indexOf(part); at >= 0; at = result.indexOf(part))
        result.remove(at, part.size());
    return result;
}

namespace {

// The length, in UTF-16 units, of the longest prefix of whole characters that fits
// into limit bytes of code page 936.
qsizetype prefixWithinBytes(const QString &text, int limit)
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
    return end;
}

} // namespace

QString ShortCaption(const QString &text, int limit)
{
    QString result = text;
    if (limit > 0 && platform::cp936Length(text) > limit)
        result = text.left(prefixWithinBytes(text, limit)) + QStringLiteral("...");
    return result.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace commands
