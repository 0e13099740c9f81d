#include "Codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace platform {

namespace {

// The converter's table also maps the user-defined areas and the lone byte 0xFF onto
// private-use characters. What those bytes mean is agreed nowhere beyond one machine and other
// readers of code page 936 refuse them, so they count as invalid both ways.
bool isPrivateUse(QChar c)
{
    return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF;
}

void replacePrivateUse(QString &text)
{
    std::replace_if(text.begin(), text.end(), isPrivateUse, QChar(QChar::ReplacementCharacter));
}

} // namespace

QByteArray toCp936(const QString &text)
{
    QStringEncoder encoder("GBK");
    if (std::none_of(text.cbegin(), text.cend(), isPrivateUse))
        return encoder.encode(text);
    QString valid = text;
    replacePrivateUse(valid);
    return encoder.encode(valid);
}

QString fromCp936(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    // A lead byte at the very end would wait for its trail byte and vanish; an ASCII byte
    // after the text makes it invalid like any other, and goes again.
    QString text = decoder.decode(bytes + '\n');
    text.chop(1);
    replacePrivateUse(text);
    return text;
}

qsizetype cp936Length(const QString &text)
{
    return toCp936(text).size();
}

QString cp936Left(const QString &text, qsizetype limit)
{
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype width = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        bytes += cp936Length(text.mid(end, width));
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
        const qsizetype width = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const qsizetype size = text.mid(end, width).toUtf8().size();
        if (used + size > limit)
            break;
        used += size;
        end += width;
    }
    return text.left(end);
}

} // namespace platform
