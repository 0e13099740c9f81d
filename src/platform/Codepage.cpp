#include "Codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace platform {

namespace {

// 1, or 2 for a whole surrogate pair: the code units of the character that starts at `at`.
qsizetype characterWidth(QStringView text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
}

char32_t codePoint(QStringView character)
{
    return character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                 : character.at(0).unicode();
}

// The converter's table also maps the user-defined areas and the lone byte 0xFF onto
// private-use characters. What those bytes mean is agreed nowhere beyond one machine and other
// readers of code page 936 refuse them, so private-use characters count as invalid both ways.
bool isPrivateUse(QStringView character)
{
    return QChar::category(codePoint(character)) == QChar::Other_PrivateUse;
}

bool hasPrivateUse(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); at += characterWidth(text, at)) {
        if (isPrivateUse(text.mid(at, characterWidth(text, at))))
            return true;
    }
    return false;
}

QString withoutPrivateUse(QStringView text)
{
    QString valid;
    valid.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); at += characterWidth(text, at)) {
        const QStringView character = text.mid(at, characterWidth(text, at));
        if (isPrivateUse(character))
            valid.append(QChar(QChar::ReplacementCharacter));
        else
            valid.append(character);
    }
    return valid;
}

// GB18030's 2022 edition moved these characters from four-byte codes onto two-byte ones that
// code page 936 calls private use: their four bytes mean different things to different readers.
bool hasDisputedFourByteCode(char32_t c)
{
    return (c >= 0x9FB4 && c <= 0x9FBB) || (c >= 0xFE10 && c <= 0xFE19);
}

// One character at a time: its code page 936 form where it has one, so that such text keeps
// its bytes; else its GB18030 four-byte form, which every two-byte code leaves free; else "?".
// GB18030's other two-byte codes stand for private-use characters in code page 936.
class CharacterWriter
{
public:
    QByteArray write(QStringView character)
    {
        if (isPrivateUse(character))
            return QByteArrayLiteral("?");
        // The encoder answers a character it cannot write with "?", or with nothing where the
        // character is one that may be left out unseen (a soft hyphen).
        const QByteArray cp936 = m_cp936.encode(character);
        if (!cp936.isEmpty() && (cp936 != "?" || character == u"?"))
            return cp936;
        // U+FFFD marks what was lost already; its four bytes would only carry the loss on.
        if (character.at(0) == QChar::ReplacementCharacter || hasDisputedFourByteCode(codePoint(character)))
            return QByteArrayLiteral("?");
        const QByteArray fourBytes = m_gb18030.encode(character);
        return fourBytes.size() == 4 ? fourBytes : QByteArrayLiteral("?");
    }

private:
    QStringEncoder m_cp936{"GBK", QStringConverter::Flag::Stateless};
    QStringEncoder m_gb18030{"GB18030", QStringConverter::Flag::Stateless};
};

bool isLeadByte(char byte)
{
    return uchar(byte) >= 0x81 && uchar(byte) <= 0xFE;
}

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

bool isTrailByte(char byte)
{
    return uchar(byte) >= 0x40 && uchar(byte) <= 0xFE && byte != '\x7f';
}

bool isFourByteCode(const QByteArray &bytes, qsizetype at)
{
    return at + 3 < bytes.size() && isLeadByte(bytes.at(at)) && isDigit(bytes.at(at + 1))
        && isLeadByte(bytes.at(at + 2)) && isDigit(bytes.at(at + 3));
}

// How many bytes the code page 936 character starting at `at` takes, as GB18030 parts them.
qsizetype cp936Width(const QByteArray &bytes, qsizetype at)
{
    return isLeadByte(bytes.at(at)) && at + 1 < bytes.size() && isTrailByte(bytes.at(at + 1)) ? 2 : 1;
}

QString decodeCp936(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    // A lead byte at the very end would wait for its trail byte and vanish; an ASCII byte
    // after the text makes it invalid like any other, and goes again.
    QString text = decoder.decode(bytes.toByteArray() + '\n');
    text.chop(1);
    return text;
}

} // namespace

QByteArray toCp936(const QString &text)
{
    QStringEncoder cp936("GBK", QStringConverter::Flag::Stateless);
    const QByteArray bytes = cp936.encode(text);
    // Bytes that read back as the text are the text's code page 936 form.
    if (!hasPrivateUse(text) && decodeCp936(bytes) == text)
        return bytes;
    QByteArray out;
    out.reserve(bytes.size());
    CharacterWriter writer;
    for (qsizetype at = 0; at < text.size(); at += characterWidth(text, at))
        out += writer.write(QStringView(text).mid(at, characterWidth(text, at)));
    return out;
}

QString fromCp936(const QByteArray &bytes)
{
    QString text;
    // Opened at the first four-byte code: most text has none.
    std::optional<QStringDecoder> gb18030;
    qsizetype runStart = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (isFourByteCode(bytes, at)) {
            text += decodeCp936(QByteArrayView(bytes).sliced(runStart, at - runStart));
            if (!gb18030)
                gb18030.emplace("GB18030", QStringConverter::Flag::Stateless);
            text += gb18030->decode(QByteArrayView(bytes).sliced(at, 4));
            at += 4;
            runStart = at;
        } else {
            at += cp936Width(bytes, at);
        }
    }
    text += decodeCp936(QByteArrayView(bytes).sliced(runStart));
    return hasPrivateUse(text) ? withoutPrivateUse(text) : text;
}

qsizetype cp936Length(const QString &text)
{
    return toCp936(text).size();
}

QString cp936Left(const QString &text, qsizetype limit)
{
    CharacterWriter writer;
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype width = characterWidth(text, end);
        bytes += writer.write(QStringView(text).mid(end, width)).size();
        if (bytes > limit)
            break;
        end += width;
    }
    return text.left(end);
}

QString utf8Left(const QString &text, qsizetype limit)
{
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype width = characterWidth(text, end);
        const qsizetype size = text.mid(end, width).toUtf8().size();
        if (used + size > limit)
            break;
        used += size;
        end += width;
    }
    return text.left(end);
}

} // namespace platform
