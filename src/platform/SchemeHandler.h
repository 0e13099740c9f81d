#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The name of the program the desktop opens addresses of the scheme with ("thunder" → the
// download program's name), as the desktop's default for "x-scheme-handler/<scheme>" says;
// empty when the desktop has none. Only a well-formed scheme name is looked up.
QString schemeHandlerName(const QString &scheme);

// The name a desktop entry shows, in the user's language where the entry has it: "Name[zh_CN]",
// then "Name[zh]", then "Name", from the "[Desktop Entry]" group.
QString desktopEntryName(const QByteArray &entry, const QString &locale);

} // namespace platform
