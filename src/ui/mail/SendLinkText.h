#pragma once

#include <QString>

namespace mail {

// The "mailto:" text that sends a page's link: its address as the body, its title as the
// subject. Each is percent-encoded as a mailto field value, its characters as UTF-8, so that
// "&", "?", "#", "%", blanks or Chinese in either stay whole.
QString SendLinkText(const QString &address, const QString &title);

} // namespace mail
