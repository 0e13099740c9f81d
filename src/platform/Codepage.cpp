#include "Codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

QByteArray toCp936(const QString &text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QString fromCp936(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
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

} // namespace platform
