#include "VersionText.h"

#include <limits>

namespace help {

namespace {

bool isFiller(QChar c)
{
    return c.unicode() <= u' ';
}

} // namespace

VersionVerdict judgeVersionText(const QString &text, qint32 own)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isFiller(text.at(first)))
        ++first;
    while (end > first && isFiller(text.at(end - 1)))
        --end;
    if (first == end)
        return VersionVerdict::NotANumber;
    qint64 value = 0;
    for (qsizetype i = first; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return VersionVerdict::NotANumber;
        value = value * 10 + (c - u'0');
        // Checked on every digit, so that a long run can never wrap around.
        if (value > std::numeric_limits<qint32>::max())
            return VersionVerdict::NotANumber;
    }
    return value > own ? VersionVerdict::Newer : VersionVerdict::Current;
}

} // namespace help
