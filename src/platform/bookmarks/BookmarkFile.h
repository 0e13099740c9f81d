#pragma once

#include "BookmarkItem.h"

#include <QByteArray>

#include <optional>

// The bookmark file every browser reads and writes: an HTML text that starts with
// "<!DOCTYPE NETSCAPE-Bookmark-file-1>", folders as <H3> headings each followed by a <DL> list
// of their entries, favorites as <A HREF> links.
namespace bookmarks {

// The entries of the file's outer list, folders with theirs. Nothing when the bytes are not a
// bookmark file. A file cut short gives what it held up to the cut; links without an address
// and attributes other than the address and the date added are left out. The text is read in
// the character set the file names, else as UTF-8 when it is valid UTF-8, else as code page 936.
std::optional<QList<BookmarkItem>> ParseBookmarkFile(const QByteArray &bytes);

// The file for the entries, in UTF-8.
QByteArray WriteBookmarkFile(const QList<BookmarkItem> &items);

} // namespace bookmarks
