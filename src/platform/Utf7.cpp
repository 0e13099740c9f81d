#include "Utf7.h"

namespace platform {

namespace {

// The value of a base64 character; -1 for any other.
int base64Value(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    if (u == u'+')
        return 62;
    if (u == u'/')
        return 63;
    return -1;
}

// Appends the code units of the run that starts at text[pos]; pos ends after its last
// base64 character. False when the run is malformed.
bool appendRun(QStringView text, qsizetype &pos, QString &out)
{
    quint32 bits = 0;
    int bitCount = 0;
    qsizetype units = 0;
    char16_t highSurrogate = 0;
    for (; pos < text.size(); ++pos) {
        const int value = base64Value(text[pos]);
        if (value < 0)
            break;
        bits = bits << 6 | quint32(value);
        bitCount += 6;
        if (bitCount < 16)
            continue;
        bitCount -= 16;
        const char16_t unit = char16_t(bits >> bitCount);
        bits &= (1u << bitCount) - 1;
        ++units;
        if (QChar::isHighSurrogate(unit)) {
            if (highSurrogate)
                return false;
            highSurrogate = unit;
            continue;
        }
        if (QChar::isLowSurrogate(unit) != (highSurrogate != 0))
            return false;
        if (highSurrogate)
            out.append(QChar(highSurrogate));
        out.append(QChar(unit));
        highSurrogate = 0;
    }
    return units > 0 && bitCount < 6 && bits == 0 && !highSurrogate;
}

} // namespace

std::optional<QString> fromUtf7(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype pos = 0; pos < text.size();) {
        const QChar c = text[pos++];
        if (c != u'+') {
            out.append(c);
        } else if (pos < text.size() && text[pos] == u'-') {
            out.append(c);
            ++pos;
        } else if (!appendRun(text, pos, out)) {
            return std::nullopt;
        } else if (pos < text.size() && text[pos] == u'-') {
            ++pos;
        }
    }
    return out;
}

} // namespace platform
