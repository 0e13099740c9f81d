#include "SiteAddresses.h"

namespace help {

QString versionPageAddress(const QString &site)
{
    return QStringLiteral("http://") + site + QStringLiteral("/update/version.htm");
}

QString downloadPageAddress(const QString &site)
{
    return QStringLiteral("http://") + site + QStringLiteral("/download.htm");
}

QString homePageAddress(const QString &site)
{
    return QStringLiteral("http://") + site + QLatin1Char('/');
}

QString paymentPageAddress(int productId)
{
    return QStringLiteral("https://") + PaymentServiceHost + QStringLiteral("/cporder/buynow.asp?ProductID=")
           + QString::number(productId);
}

QString commentsMailText()
{
    return QStringLiteral("mailto:") + CommentsMailAddress + QStringLiteral("?SUBJECT=COMMENTS");
}

} // namespace help
