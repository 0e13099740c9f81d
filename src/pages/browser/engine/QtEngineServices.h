#pragma once

#include "pages/browser/EngineServices.h"
#include "pages/browser/WebBrowser.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>

class QTimer;
class QtDownloadRequest;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
namespace browser {
class OfflinePageHandler;
class OfflineRequestFilter;
} // namespace browser

// The engine services over the process's one profile. The profile is asked for only when a
// service or a page first needs it, so building a window starts nothing of the engine.
class QtEngineServices : public EngineServices
{
public:
    QtEngineServices();
    // Takes the filter and the handler off the profile, which outlives this object.
    ~QtEngineServices() override;

    void deleteAllCookies() override;
    void clearHttpCache() override;
    void clearHistory() override;
    UrlHistoryStore &history() override;
    void setOffline(bool offline) override;
    void setDownloadHandler(DownloadHandler handler) override;

    // Starts the engine (creates its profile) ahead of the first page, which would else start
    // it: its processes then start while the window is built.
    void start();
    // A page's web browser control over the profile; the first one starts the engine.
    std::unique_ptr<WebBrowser> createBrowser();
    // A control that already loads `address`, with the content options given, before a page
    // window exists; the page window that asks it for that address takes the load over.
    std::unique_ptr<WebBrowser> startBrowserEarly(const QString &address, WebBrowser::DownloadOptions options);

    // The program's last step before it quits, taken on its event loop. A page closed while the
    // engine lays it out for print lives on until the engine answers, and the engine ends the
    // whole program at once when the profile goes before such a page, before the profile has
    // written its data out and the engine's processes have ended. So `done` runs once every
    // such page has gone, or after a few seconds at most; at once when none is left.
    void shutDown(std::function<void()> done);

    QtEngineServices(const QtEngineServices &) = delete;
    QtEngineServices &operator=(const QtEngineServices &) = delete;

private:
    // The profile, its downloads followed from the first time it is asked for here.
    QWebEngineProfile *profile();
    void handleDownloadRequested(QWebEngineDownloadRequest *request);

    std::unique_ptr<browser::OfflineRequestFilter> m_filter;
    std::unique_ptr<browser::OfflinePageHandler> m_offlinePages;
    bool m_filterInstalled = false;
    DownloadHandler m_downloadHandler;
    QMetaObject::Connection m_downloadsFollowed;
    // The transfers handed over and still followed, by the engine's id, for the engine's retries.
    QHash<quint32, QPointer<QtDownloadRequest>> m_downloads;
    // Looks for the end of the last print while the shutdown waits.
    std::unique_ptr<QTimer> m_shutdownCheck;
};
