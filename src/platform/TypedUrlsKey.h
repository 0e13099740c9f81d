#pragma once

#include <QString>

namespace platform {

// The typed-address list as the system browser keeps it: string values "Url1" (the newest) to
// "Url25" of one key of the current user's registry. The address box reads and writes it; the
// privacy commands erase it.
inline const QString TypedUrlsKey = QStringLiteral("Software\\Microsoft\\Internet Explorer\\TypedURLs");
inline constexpr int MaxTypedUrls = 25;

} // namespace platform
