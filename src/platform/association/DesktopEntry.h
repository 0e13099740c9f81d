#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The desktop entry that names Pomelo to the desktop, "pomelo.desktop".
namespace association {

inline const QString DesktopId = QStringLiteral("pomelo.desktop");

// The program path as the first word of an Exec line, as the desktop reads it back: quoted
// when it holds a blank or another reserved character, with "%" doubled, and with the string
// escapes of the entry format (a backslash written twice, a line break as "\n").
QString execProgram(const QString &programPath);

// The whole entry, UTF-8 with LF line ends: a web browser that opens the address or file it is
// given, for the MIME types and scheme handlers given (those of the classes it handles now).
QByteArray desktopEntry(const QString &programPath, const QStringList &types);

} // namespace association
