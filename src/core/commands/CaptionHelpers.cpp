/*
 * Works on copies of the text and returns the rewritten result.
 */
#include "CaptionHelpers.h"

#include "platform/Codepage.h"

namespace commands {

QString RemoveAll(const QString &text, const QString &part)
{
    if (part.isEmpty())
        return text;
    QString result = text;
    // Starts over from the beginning, as a removal can form a match that begins further left.
    for (qsizetype at = result.indexOf(part); at >= 0; at = result.indexOf(part))
        result.remove(at, part.size());
    return result;
}

QString ShortCaption(const QString &text, int limit)
{
    QString result = text;
    // Cut before doubling, so that the limit counts the original text and no "&&" is split.
    if (limit > 0 && platform::cp936Length(text) > limit)
        result = platform::cp936Left(text, limit) + QStringLiteral("...");
    return result.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace commands
