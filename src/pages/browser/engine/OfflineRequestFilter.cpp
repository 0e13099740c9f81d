/*
 * Redirects a page's main document to the offline page and blocks its other network requests while
 * offline.
 */
#include "OfflineRequestFilter.h"

#include "OfflinePage.h"

#include <QUrl>

namespace browser {

bool refusedOffline(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    for (const char *network : {"http", "https", "ftp", "ws", "wss"}) {
        if (scheme == QLatin1String(network))
            return true;
    }
    return false;
}

void OfflineRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!m_offline || !refusedOffline(info.requestUrl()))
        return;
    // A frame inside a page has the type ResourceTypeSubFrame, so it is blocked, not redirected.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        info.redirect(offlinePageUrl(info.requestUrl()));
    else
        info.block(true);
}

} // namespace browser
