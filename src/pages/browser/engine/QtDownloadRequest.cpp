#include "QtDownloadRequest.h"

#include <QDir>
#include <QFile>
#include <QWebEngineDownloadRequest>

namespace {

// A server that closed the connection before the length it announced had arrived. The engine
// reports it with a reason its interface does not name.
constexpr int ServerContentLengthMismatch = 38;

// The engine writes a transfer to its file name with this ending until it is complete.
const QString EnginePartEnding = QStringLiteral(".download");

} // namespace

QtDownloadRequest::QtDownloadRequest(QWebEngineDownloadRequest *request)
    : m_suggestedFileName(request->suggestedFileName())
{
    follow(request);
}

QtDownloadRequest::~QtDownloadRequest()
{
    // Nobody follows the transfer any more: the engine must not write on unseen.
    if (m_request && (m_state == State::Requested || m_state == State::InProgress)) {
        disconnect(m_request, nullptr, this, nullptr);
        m_request->cancel();
    }
}

void QtDownloadRequest::follow(QWebEngineDownloadRequest *request)
{
    if (m_request)
        disconnect(m_request, nullptr, this, nullptr);
    m_request = request;
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this, &QtDownloadRequest::readProgress);
    connect(request, &QWebEngineDownloadRequest::totalBytesChanged, this, &QtDownloadRequest::readProgress);
    connect(request, &QWebEngineDownloadRequest::stateChanged, this, &QtDownloadRequest::handleStateChanged);
    // The engine deletes its requests with the profile, cancelled or not.
    connect(request, &QObject::destroyed, this, [this] { end(State::Cancelled); });
}

void QtDownloadRequest::resumeWith(QWebEngineDownloadRequest *request)
{
    if (m_state != State::InProgress) {
        request->cancel();
        return;
    }
    follow(request);
    // The new request already holds the folder and file name of this transfer.
    request->accept();
}

void QtDownloadRequest::accept(const QString &folder, const QString &fileName)
{
    if (!m_request || m_state != State::Requested)
        return;
    // The folder first: setting it renames a file name already set that is taken there.
    m_request->setDownloadDirectory(folder);
    m_request->setDownloadFileName(fileName);
    m_filePath = QDir(folder).filePath(fileName);
    m_state = State::InProgress;
    m_request->accept();
}

void QtDownloadRequest::cancel()
{
    if (m_state == State::Requested || m_state == State::InProgress) {
        if (m_request)
            m_request->cancel();
        end(State::Cancelled);
    }
}

void QtDownloadRequest::readProgress()
{
    m_receivedBytes = m_request->receivedBytes();
    m_totalBytes = m_request->totalBytes() > 0 ? m_request->totalBytes() : -1;
    emit progressChanged();
}

void QtDownloadRequest::handleStateChanged()
{
    switch (m_request->state()) {
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        return;
    case QWebEngineDownloadRequest::DownloadCompleted:
        readProgress();
        end(State::Completed);
        return;
    case QWebEngineDownloadRequest::DownloadCancelled:
        end(State::Cancelled);
        return;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        // The engine keeps the part of a transfer that broke off, to resume it, and no cancel
        // reaches it any more. Nothing here resumes a transfer: the part goes.
        m_failure = failureOf(m_request->interruptReason());
        QFile::remove(m_filePath + EnginePartEnding);
        end(State::Failed);
        return;
    }
}

void QtDownloadRequest::end(State state)
{
    if (m_state == State::Completed || m_state == State::Cancelled || m_state == State::Failed)
        return;
    m_state = state;
    emit finished();
}

DownloadRequest::Failure QtDownloadRequest::failureOf(int engineReason)
{
    switch (engineReason) {
    case QWebEngineDownloadRequest::NoReason:
        return Failure::None;
    case QWebEngineDownloadRequest::FileFailed:
    case QWebEngineDownloadRequest::FileTransientError:
    case QWebEngineDownloadRequest::FileTooShort:
    case QWebEngineDownloadRequest::FileHashMismatch:
        return Failure::FileFailed;
    case QWebEngineDownloadRequest::FileAccessDenied:
        return Failure::FileAccessDenied;
    case QWebEngineDownloadRequest::FileNoSpace:
        return Failure::FileNoSpace;
    case QWebEngineDownloadRequest::FileNameTooLong:
        return Failure::FileNameTooLong;
    case QWebEngineDownloadRequest::FileTooLarge:
        return Failure::FileTooLarge;
    case QWebEngineDownloadRequest::FileVirusInfected:
    case QWebEngineDownloadRequest::FileBlocked:
    case QWebEngineDownloadRequest::FileSecurityCheckFailed:
        return Failure::FileBlocked;
    case QWebEngineDownloadRequest::NetworkFailed:
    case QWebEngineDownloadRequest::NetworkInvalidRequest:
        return Failure::NetworkFailed;
    case QWebEngineDownloadRequest::NetworkTimeout:
        return Failure::NetworkTimeout;
    case QWebEngineDownloadRequest::NetworkDisconnected:
        return Failure::NetworkDisconnected;
    case QWebEngineDownloadRequest::NetworkServerDown:
    case QWebEngineDownloadRequest::ServerUnreachable:
        return Failure::ServerUnreachable;
    case QWebEngineDownloadRequest::ServerFailed:
        return Failure::ServerFailed;
    case ServerContentLengthMismatch:
        return Failure::ServerIncomplete;
    case QWebEngineDownloadRequest::ServerBadContent:
        return Failure::ServerNoFile;
    case QWebEngineDownloadRequest::ServerUnauthorized:
        return Failure::ServerUnauthorized;
    case QWebEngineDownloadRequest::ServerCertProblem:
        return Failure::ServerCertificate;
    case QWebEngineDownloadRequest::ServerForbidden:
        return Failure::ServerForbidden;
    default:
        return Failure::Unknown;
    }
}
