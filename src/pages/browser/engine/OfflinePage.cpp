#include "OfflinePage.h"

#include "OfflineRequestFilter.h"

namespace browser {

namespace {

const QString OfflinePath = QStringLiteral("offline");
const QString OnlinePath = QStringLiteral("online");
const QString AddressPrefix = QStringLiteral("url=");

QUrl pageUrl(const QString &path, const QUrl &wanted)
{
    QUrl url;
    url.setScheme(PageScheme);
    url.setPath(path);
    // Encoded as a whole, so that the wanted address's own "&", "#" and "%" come back unchanged.
    url.setQuery(AddressPrefix + QString::fromLatin1(QUrl::toPercentEncoding(wanted.toString(QUrl::FullyEncoded))),
                 QUrl::StrictMode);
    return url;
}

// Only a web address that working offline refuses is carried: the page never leads anywhere
// else, whatever a crafted address asks for.
std::optional<QUrl> carriedAddress(const QString &path, const QUrl &url)
{
    if (url.scheme().compare(PageScheme, Qt::CaseInsensitive) != 0 || url.path() != path)
        return std::nullopt;
    const QString query = url.query(QUrl::FullyEncoded);
    if (!query.startsWith(AddressPrefix))
        return std::nullopt;
    const QUrl wanted(QUrl::fromPercentEncoding(query.mid(AddressPrefix.size()).toLatin1()), QUrl::StrictMode);
    if (!wanted.isValid() || wanted.host().isEmpty() || !refusedOffline(wanted))
        return std::nullopt;
    return wanted;
}

} // namespace

QUrl offlinePageUrl(const QUrl &wanted)
{
    return pageUrl(OfflinePath, wanted);
}

QUrl goOnlineUrl(const QUrl &wanted)
{
    return pageUrl(OnlinePath, wanted);
}

std::optional<QUrl> offlinePageAddress(const QUrl &url)
{
    return carriedAddress(OfflinePath, url);
}

std::optional<QUrl> goOnlineAddress(const QUrl &url)
{
    return carriedAddress(OnlinePath, url);
}

QByteArray offlinePageHtml(const QUrl &wanted)
{
    const QString address = wanted.toDisplayString().toHtmlEscaped();
    const QString link = goOnlineUrl(wanted).toString(QUrl::FullyEncoded).toHtmlEscaped();
    // The link replaces this page in the travel log, so that going back after going online
    // does not land here again; without scripts it is an ordinary link.
    return QStringLiteral(
               "<!DOCTYPE html>\n"
               "<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>脱机工作</title>\n"
               "<style>body{font-family:sans-serif;margin:3em;color:#333}"
               "#address{font-family:monospace;word-break:break-all;color:#000}</style></head>\n"
               "<body><h1>Pomelo 正在脱机工作</h1>\n"
               "<p>脱机工作时，Pomelo 不从网络获取网页，所以无法打开下面的网页：</p>\n"
               "<p id=\"address\">%1</p>\n"
               "<p><a id=\"go-online\" href=\"%2\" onclick=\"location.replace(this.href); return false;\">"
               "联机工作并打开这个网页</a></p>\n"
               "</body></html>\n")
        .arg(address, link)
        .toUtf8();
}

} // namespace browser
