#pragma once

#include "pages/browser/DownloadRequest.h"

#include <QPointer>

class QWebEngineDownloadRequest;

// A download request over the engine's. A transfer that fails ends as Failed with the engine's
// reason, and the part the engine has written goes. The engine retries a transfer that broke
// off with a new request object of the same id; resumeWith follows that one instead.
class QtDownloadRequest : public DownloadRequest
{
    Q_OBJECT
public:
    explicit QtDownloadRequest(QWebEngineDownloadRequest *request);
    ~QtDownloadRequest() override;

    // Carries the transfer on in the engine's new request, or refuses that one when this
    // transfer has already ended.
    void resumeWith(QWebEngineDownloadRequest *request);

    QString suggestedFileName() const override { return m_suggestedFileName; }
    void accept(const QString &folder, const QString &fileName) override;
    void cancel() override;
    State state() const override { return m_state; }
    Failure failure() const override { return m_failure; }
    qint64 receivedBytes() const override { return m_receivedBytes; }
    qint64 totalBytes() const override { return m_totalBytes; }
    QString filePath() const override { return m_filePath; }

    // What a reason the engine gives for an interrupted transfer means here.
    static Failure failureOf(int engineReason);

private:
    void follow(QWebEngineDownloadRequest *request);
    void readProgress();
    void handleStateChanged();
    void end(State state);

    QPointer<QWebEngineDownloadRequest> m_request;
    const QString m_suggestedFileName;
    State m_state = State::Requested;
    Failure m_failure = Failure::None;
    qint64 m_receivedBytes = 0;
    qint64 m_totalBytes = -1;
    QString m_filePath;
};
