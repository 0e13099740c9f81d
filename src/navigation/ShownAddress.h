#pragma once

#include <QString>

namespace navigation {

// The address as the address box shows it: the host in Unicode, and percent-encoded text in
// the path, query and fragment decoded where that keeps the address the same. Characters that
// would change the address when decoded stay encoded (delimiters such as %2F, %3F, %23, %25,
// bytes that are no UTF-8 text, blanks at the end). Whatever is shown, navigating the shown
// text reaches the address itself; text that is no absolute address is shown unchanged.
QString shownAddress(const QString &address);

} // namespace navigation
