#pragma once

#include <QWebEngineUrlRequestInterceptor>

#include <atomic>

class QUrl;

namespace browser {

// Whether working offline refuses a request for this address: everything fetched over the
// network; local files and the engine's own pages stay available.
bool refusedOffline(const QUrl &url);

// Refuses every network request of every page while the program works offline.
class OfflineRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setOffline(bool offline) { m_offline = offline; }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    std::atomic<bool> m_offline{false};
};

} // namespace browser
