/*
 * Gives the program its access to the engine's shared profile: browsers, downloads, cookies,
 * cache, history and working offline. Methods that use the profile go through profile(), whose
 * first call also subscribes to download requests. A new download is wrapped and handed to the
 * stored handler, while a retry goes to the wrapper already following its id. The offline filter
 * and page handler are owned here and reach the profile once working offline is first switched on.
 */
#include "QtEngineServices.h"

#include "BrowserEngine.h"
#include "OfflinePage.h"
#include "OfflinePageHandler.h"
#include "OfflineRequestFilter.h"
#include "QtDownloadRequest.h"
#include "QtWebBrowser.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

// The page handler keeps a reference to the filter, so m_filter must be declared before
// m_offlinePages: members are initialised in the order of their declaration.
QtEngineServices::QtEngineServices()
    : m_filter(std::make_unique<browser::OfflineRequestFilter>()),
      m_offlinePages(std::make_unique<browser::OfflinePageHandler>(*m_filter))
{
}

QtEngineServices::~QtEngineServices()
{
    // The profile must not call a filter or a handler that is gone.
    QObject::disconnect(m_downloadsFollowed);
    if (m_filterInstalled) {
        BrowserEngine::shared().profile()->setUrlRequestInterceptor(nullptr);
        BrowserEngine::shared().profile()->removeUrlSchemeHandler(m_offlinePages.get());
    }
}

void QtEngineServices::shutDown(std::function<void()> done)
{
    // With no print pending, done runs before shutDown() returns.
    if (!QtWebBrowser::printsPending()) {
        done();
        return;
    }
    constexpr int LongestWaitMs = 5000;
    constexpr int CheckMs = 20;
    m_shutdownCheck = std::make_unique<QTimer>();
    QTimer *check = m_shutdownCheck.get();
    // Checks about every 20 ms for at most 5 s: prints that end after 130 ms are noticed at about
    // 140 ms. Past the limit done runs even if prints are still pending.
    QObject::connect(check, &QTimer::timeout, check,
                     [check, limit = QDeadlineTimer(LongestWaitMs), done = std::move(done)] {
                         if (QtWebBrowser::printsPending() && !limit.hasExpired())
                             return;
                         // Stopped first, so that no later timeout calls done again.
                         check->stop();
                         done();
                     });
    check->start(CheckMs);
}

QWebEngineProfile *QtEngineServices::profile()
{
    QWebEngineProfile *profile = BrowserEngine::shared().profile();
    // The connection tests as false until it is made, so repeated calls do not subscribe twice and
    // a download is not announced twice.
    if (!m_downloadsFollowed) {
        m_downloadsFollowed = QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                                               [this](QWebEngineDownloadRequest *request) {
                                                   handleDownloadRequested(request);
                                               });
    }
    return profile;
}

void QtEngineServices::deleteAllCookies()
{
    profile()->cookieStore()->deleteAllCookies();
}

void QtEngineServices::clearHttpCache()
{
    profile()->clearHttpCache();
}

void QtEngineServices::clearHistory()
{
    BrowserEngine::history().clear();
    // The engine keeps visited links apart from the history store; without this, pages would go on
    // showing them as visited.
    profile()->clearAllVisitedLinks();
}

void QtEngineServices::setOffline(bool offline)
{
    m_filter->setOffline(offline);
    // The engine is asked for only once there is something to refuse. The offline page comes
    // with the filter and stays, so that it leads on to its address once online.
    if (offline && !m_filterInstalled) {
        profile()->setUrlRequestInterceptor(m_filter.get());
        profile()->installUrlSchemeHandler(browser::PageScheme.toLatin1(), m_offlinePages.get());
        // Also tells the destructor that there is something to detach.
        m_filterInstalled = true;
    }
}

void QtEngineServices::setDownloadHandler(DownloadHandler handler)
{
    m_downloadHandler = std::move(handler);
}

void QtEngineServices::start()
{
    profile();
}

std::unique_ptr<WebBrowser> QtEngineServices::createBrowser()
{
    std::unique_ptr<WebBrowser> browser(createQtWebBrowser(nullptr));
    // Makes sure downloads are followed even if start() was not called before.
    profile();
    return browser;
}

std::unique_ptr<WebBrowser> QtEngineServices::startBrowserEarly(const QString &address,
                                                               WebBrowser::DownloadOptions options)
{
    std::unique_ptr<WebBrowser> browser = createBrowser();
    // The cast is unchecked: it holds only as long as createBrowser() returns a QtWebBrowser.
    auto &early = static_cast<QtWebBrowser &>(*browser);
    early.setDownloadOptions(options);
    early.startEarly(address);
    return browser;
}

void QtEngineServices::handleDownloadRequested(QWebEngineDownloadRequest *request)
{
    // Saving a page is the document commands' own transfer, accepted before it is announced.
    if (request->isSavePageDownload() || request->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    // The map does not own the downloads; entries whose download has been deleted are dropped
    // here.
    m_downloads.removeIf([](const auto &entry) { return entry.value().isNull(); });
    if (QtDownloadRequest *followed = m_downloads.value(request->id())) {
        followed->resumeWith(request);
        return;
    }
    if (!m_downloadHandler) {
        request->cancel();
        return;
    }
    auto download = std::make_unique<QtDownloadRequest>(request);
    // Recorded before the handler takes ownership, since the move leaves download empty.
    m_downloads.insert(request->id(), download.get());
    m_downloadHandler(std::move(download));
}

UrlHistoryStore &QtEngineServices::history()
{
    return BrowserEngine::history();
}
