#pragma once

#include <QWebEnginePage>

// A page that asks before every navigation: navigationAsked is emitted from the engine's
// navigation check, and a directly connected handler may refuse by clearing *accept.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

signals:
    void navigationAsked(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame,
                         bool *accept);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
