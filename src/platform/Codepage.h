#pragma once

#include <QByteArray>
#include <QString>

// Code page 936 (GBK): the encoding of Pomelo's own files and of the single-instance hand-off.
namespace platform {

QByteArray toCp936(const QString &text);
// Bytes that are not valid code page 936 become U+FFFD; nothing else is lost.
QString fromCp936(const QByteArray &bytes);
// Length of the text in code page 936 bytes (a Chinese character counts two).
qsizetype cp936Length(const QString &text);
// The longest start of the text, in whole characters, that fits into limit code page 936 bytes.
QString cp936Left(const QString &text, qsizetype limit);

} // namespace platform
