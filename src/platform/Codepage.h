#pragma once

#include <QByteArray>
#include <QString>

// Code page 936 (GBK): the encoding of Pomelo's own files and of the single-instance hand-off.
// Valid text in it is ASCII, the euro sign 0x80 and the assigned double-byte characters; the
// user-defined areas and 0xFF are not.
namespace platform {

// Always valid code page 936: a character without a form in it (also a private-use one)
// becomes "?".
QByteArray toCp936(const QString &text);
// Bytes that are not valid code page 936 become U+FFFD; nothing else is lost.
QString fromCp936(const QByteArray &bytes);
// Length of the text in code page 936 bytes (a Chinese character counts two).
qsizetype cp936Length(const QString &text);
// The longest start of the text, in whole characters, that fits into limit code page 936 bytes.
QString cp936Left(const QString &text, qsizetype limit);
// The longest start of the text, in whole characters, that fits into limit bytes of UTF-8, as
// file names are counted.
QString utf8Left(const QString &text, qsizetype limit);

} // namespace platform
