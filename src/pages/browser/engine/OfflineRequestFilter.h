#pragma once

#include <QWebEngineUrlRequestInterceptor>

#include <atomic>

class QUrl;

namespace browser {

// Whether working offline refuses a request for this address: everything fetched over the
// network; local files and the engine's own pages stay available.
bool refusedOffline(const QUrl &url);

// Refuses every network request of every page while the program works offline. A page's
// own document is not refused bare: the page shows the offline page for that address
// instead, which offers to go online.
class OfflineRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    bool offline() const { return m_offline; }
    void setOffline(bool offline) { m_offline = offline; }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    std::atomic<bool> m_offline{false};
};

} // namespace browser
