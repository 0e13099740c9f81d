/*
 * Answers each request of the program's scheme with a redirect, the offline page's HTML or a
 * failure, depending on the address and the filter's state.
 */
#include "OfflinePageHandler.h"

#include "OfflinePage.h"
#include "OfflineRequestFilter.h"
#include "pages/browser/OfflineState.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

namespace browser {

OfflinePageHandler::OfflinePageHandler(OfflineRequestFilter &filter, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), m_filter(filter)
{
}

void OfflinePageHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (const std::optional<QUrl> wanted = goOnlineAddress(url)) {
        if (job->initiator() != PageOrigin) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        storeOffline(false);
        // Must come before the redirect, or the filter would send the wanted address back to the
        // offline page.
        m_filter.setOffline(false);
        job->redirect(*wanted);
        return;
    }
    const std::optional<QUrl> wanted = offlinePageAddress(url);
    if (!wanted) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (!m_filter.offline()) {
        job->redirect(*wanted);
        return;
    }
    // The job is the buffer's parent, which keeps it alive after this call for the engine to read.
    auto *page = new QBuffer(job);
    page->setData(offlinePageHtml(*wanted));
    page->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html"), page);
}

} // namespace browser
