#include "QtEngineServices.h"

#include "BrowserEngine.h"
#include "OfflinePage.h"
#include "OfflinePageHandler.h"
#include "OfflineRequestFilter.h"

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

QtEngineServices::QtEngineServices()
    : m_filter(new browser::OfflineRequestFilter), m_offlinePages(new browser::OfflinePageHandler(*m_filter))
{
}

QtEngineServices::~QtEngineServices()
{
    // The profile outlives this object; it must not call a filter that is gone.
    if (m_filterInstalled) {
        BrowserEngine::shared().profile()->setUrlRequestInterceptor(nullptr);
        BrowserEngine::shared().profile()->removeUrlSchemeHandler(m_offlinePages);
    }
    delete m_offlinePages;
    delete m_filter;
}

void QtEngineServices::deleteAllCookies()
{
    BrowserEngine::shared().profile()->cookieStore()->deleteAllCookies();
}

void QtEngineServices::clearHttpCache()
{
    BrowserEngine::shared().profile()->clearHttpCache();
}

void QtEngineServices::clearHistory()
{
    BrowserEngine::shared().history().clear();
    BrowserEngine::shared().profile()->clearAllVisitedLinks();
}

void QtEngineServices::setOffline(bool offline)
{
    m_filter->setOffline(offline);
    // The engine is asked for only once there is something to refuse. The offline page comes
    // with the filter and stays, so that it leads on to its address once online.
    if (offline && !m_filterInstalled) {
        BrowserEngine::shared().profile()->setUrlRequestInterceptor(m_filter);
        BrowserEngine::shared().profile()->installUrlSchemeHandler(browser::PageScheme.toLatin1(), m_offlinePages);
        m_filterInstalled = true;
    }
}
