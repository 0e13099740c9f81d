#pragma once

#include <QByteArray>
#include <QString>

// Code page 936 (GBK): the encoding of Pomelo's own files and of the single-instance hand-off.
// Valid text in it is ASCII, the euro sign 0x80 and the assigned double-byte characters; the
// user-defined areas and 0xFF are not. Characters it cannot hold travel as GB18030's four-byte
// codes, which code page 936 leaves unused: its own text keeps its bytes, and a reader that
// knows only code page 936 sees unknown characters there.
namespace platform {

// Text code page 936 holds keeps its code page 936 bytes; any other character takes its
// GB18030 four-byte code. A character with neither (private use, U+FFFD, a lone surrogate, one
// that GB18030 puts on a code that code page 936 calls private, or whose code GB18030's
// editions dispute) becomes "?".
QByteArray toCp936(const QString &text);
// Reads what toCp936 writes. Bytes that are neither valid code page 936 nor a GB18030 four-byte
// code of a character that is not private use become U+FFFD; nothing else is lost.
QString fromCp936(const QByteArray &bytes);
// Length of the text in the bytes toCp936 writes (a Chinese character counts two, a
// four-byte code four).
qsizetype cp936Length(const QString &text);
// The longest start of the text, in whole characters, whose toCp936 bytes fit into limit.
QString cp936Left(const QString &text, qsizetype limit);
// The longest start of the text, in whole characters, that fits into limit bytes of UTF-8, as
// file names are counted.
QString utf8Left(const QString &text, qsizetype limit);

} // namespace platform
