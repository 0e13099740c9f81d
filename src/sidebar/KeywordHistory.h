#pragma once

#include <QString>
#include <QStringList>

// keywords.dat in the program's folder: every word list the user searched with, one per line
// in the order of first use, code page 936 with CR LF. The search band keeps no copy of its
// own: it reads the file again for every search and every clearing.
namespace sidebar {

inline constexpr char KeywordsFileName[] = "keywords.dat";

QString KeywordsFilePath(const QString &appFolder);

// The stored keywords in file order; none when there is no file. A line with bytes that are
// not code page 936 comes back with U+FFFD in their place.
QStringList LoadKeywords(const QString &path);

// Appends the text as the last line unless it is empty or a stored line equals it once the
// letters A to Z are folded to lower case on both sides; every other character must match
// exactly. The file is written only when the text is appended, and every line it held goes
// back byte for byte. A line break in the text becomes a blank, so that one keyword stays one
// line. A file that exists but cannot be read is left alone. A failed write is reported to the
// user. Returns whether the text was appended and written.
bool AddKeyword(const QString &path, const QString &text);

// Leaves the file empty; a failed write is reported to the user.
void ClearKeywords(const QString &path);

} // namespace sidebar
