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

} // namespace platform
