#pragma once

#include <QString>

// Caption rewriting shared by every menu and bar. Pure text functions, no widgets.
namespace commands {

// The text with every occurrence of part removed, again and again from the left,
// until none is left (so removing "ab" from "aabb" leaves nothing). An empty part
// removes nothing.
QString RemoveAll(const QString &text, const QString &part);

// A caption that shows the text literally: when limit is above 0 and the text is
// longer than limit bytes of code page 936, it is cut to its first limit bytes and
// "..." follows; then every "&" is doubled so that none marks an accelerator.
// The cut keeps whole characters: a double-byte character that would straddle the
// limit is left out rather than split into a broken byte.
QString ShortCaption(const QString &text, int limit);

} // namespace commands
