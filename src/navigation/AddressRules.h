#pragma once

#include <QString>

// Decisions of the address bar that need no window: how typed text becomes an address and
// where a chosen address is loaded.
namespace navigation {

// Put in front of typed text that names no scheme, file or folder.
inline const QString DefaultProtocol = QStringLiteral("http://");
// Clipboard text longer than this many code page 936 bytes is cut.
inline constexpr int ClipboardAddressLimit = 254;

// Whether the text begins with a scheme that names no host, so no "//" follows it: "about:",
// "data:", "file:", "javascript:", "mailto:", "view-source:".
bool namesSchemeWithoutHost(const QString &text);
// The address Enter confirms: the text itself when it holds "://", names a scheme without a
// host or names an existing file or folder, otherwise "http://" followed by the text (so an
// empty text gives "http://").
QString completeAddress(const QString &text);
// The address Ctrl+Enter makes of a word: "http://www." + word + ".com".
QString ctrlEnterAddress(const QString &text);
// A chosen address goes to a new page when typed addresses open in new pages, when no page
// is open, or when Shift is held; otherwise it replaces the active page.
bool opensNewPage(bool newAddressSetting, bool pageOpen, bool shiftHeld);

} // namespace navigation
