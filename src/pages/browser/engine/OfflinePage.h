#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The page shown in place of a web address while the program works offline, and the address
// its link to go online leads to. Both are addresses of the program's own scheme that carry
// the address the user wanted: "pomelo:offline?url=…" and "pomelo:online?url=…".
namespace browser {

inline const QString PageScheme = QStringLiteral("pomelo");

QUrl offlinePageUrl(const QUrl &wanted);
QUrl goOnlineUrl(const QUrl &wanted);

// The address the offline page stands for, when url is the offline page.
std::optional<QUrl> offlinePageAddress(const QUrl &url);
// The address to open once online, when url is the offline page's link.
std::optional<QUrl> goOnlineAddress(const QUrl &url);

// The offline page for the wanted address, UTF-8 HTML.
QByteArray offlinePageHtml(const QUrl &wanted);

// The origin that the engine reports for a request made by the offline page itself.
inline const QUrl PageOrigin = QUrl(QStringLiteral("pomelo:"));

} // namespace browser
