#pragma once

#include <QString>

// Where the help menu's commands and dialogs go on the web: the product's own site (version
// page, download page, home page), the payment service that takes donations, and the address
// that receives the users' comments. Commands take the site as a parameter so that tests can
// put a local server in its place.
namespace help {

inline const QString ProductSiteHost = QStringLiteral("www.pomelo-browser.cn");
inline const QString PaymentServiceHost = QStringLiteral("pay.pomelo-browser.cn");
inline const QString CommentsMailAddress = QStringLiteral("comments@pomelo-browser.cn");

// The site's pages, over HTTP; `site` is a host name, with a port where it needs one.
QString versionPageAddress(const QString &site);
QString downloadPageAddress(const QString &site);
QString homePageAddress(const QString &site);
// The payment service's page for one donation amount, over HTTPS.
QString paymentPageAddress(int productId);
// The text handed to the desktop to start a comments mail.
QString commentsMailText();

} // namespace help
