#pragma once

#include <QString>

// Whether text typed into the address box is an address to load or words to search for.
namespace navigation {

// Typed text can be an address when it is empty, names an existing file or folder, names a
// scheme without a host ("about:blank", see namesSchemeWithoutHost), or names a scheme and a
// host that is a valid host name ("http://intranet/" can, "http://hello world" cannot). Text
// without a scheme can when it holds no blank and its host part is a valid host name with a dot
// in it, an IP address, or "localhost"; a port, path, query or fragment may follow. Blanks at
// either end do not count. Anything else is words: "hello world", "中文", "intranet", "3.14".
bool canBeAddress(const QString &typed);

// What Enter confirms, blanks at either end left out: an address completed by completeAddress,
// words as they were typed.
QString enteredText(const QString &typed);

} // namespace navigation
