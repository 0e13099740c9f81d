#pragma once

#include <QString>

// Texts that several parts of the program show or compare, written once.
namespace texts {

// The program's name and version: the main window's caption and every message box's title.
inline const QString ApplicationTitle = QStringLiteral("Pomelo 6.5");
// The address of an empty page.
inline const QString BlankAddress = QStringLiteral("about:blank");

} // namespace texts
