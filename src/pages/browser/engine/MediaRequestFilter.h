#pragma once

#include <QWebEngineUrlRequestInterceptor>

#include <atomic>

// Refuses the audio and video resources of a page while playing videos is switched off.
class MediaRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setMediaAllowed(bool allowed) { m_mediaAllowed = allowed; }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    std::atomic<bool> m_mediaAllowed{true};
};
