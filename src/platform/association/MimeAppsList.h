#pragma once

#include <QByteArray>
#include <QList>

// Edits of the desktop's mimeapps.list text ("[Default Applications]" group, one line per type
// naming desktop entries in order of preference, ";" separated). Every other line, comment and
// group is kept byte for byte, and so are the line ends (LF) and a missing last line end.
namespace association {

// `desktopId` first among the defaults of each type, the entries named there before kept after
// it. A type without an entry gets one at the end of the group; a text without the group gets
// the group at its end.
QByteArray withDefaultApplication(const QByteArray &text, const QList<QByteArray> &types,
                                  const QByteArray &desktopId);

// `desktopId` taken out of the defaults of each type; an entry left naming nothing goes, and
// so does the group when that leaves it without a line. So a text that did not name
// `desktopId` comes back from withDefaultApplication as it was.
QByteArray withoutDefaultApplication(const QByteArray &text, const QList<QByteArray> &types,
                                     const QByteArray &desktopId);

} // namespace association
