/*
 * Carries one download from its acceptance to its final place. The request writes under a
 * temporary name in the final folder, its progress is passed on as changed, and its finished
 * signal leads to finish(), which places the file or records why there is none. The outcome
 * governs the rest: cancelling and the cleanup on destruction apply only while it is Running, and
 * both texts are chosen by it.
 */
#include "DownloadTransfer.h"

#include "DownloadFiles.h"
#include "DownloadTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace downloads {

DownloadTransfer::DownloadTransfer(std::unique_ptr<DownloadRequest> request, const QString &finalPath,
                                   const QString &temporaryName, bool replace, QObject *parent)
    : QObject(parent),
      m_request(std::move(request)),
      m_finalPath(finalPath),
      m_temporaryPath(QFileInfo(finalPath).dir().filePath(temporaryName)),
      m_replace(replace)
{
    connect(m_request.get(), &DownloadRequest::progressChanged, this, &DownloadTransfer::changed);
    connect(m_request.get(), &DownloadRequest::finished, this, &DownloadTransfer::finish);
    // Accepted only after both connections are made, so a signal sent during the call is not lost.
    m_request->accept(folder(), temporaryName);
}

DownloadTransfer::~DownloadTransfer()
{
    // Comes first, because cancelling may report the end at once and would run finish() on an
    // object being destroyed.
    disconnect(m_request.get(), nullptr, this, nullptr);
    if (m_outcome == Outcome::Running) {
        m_request->cancel();
        QFile::remove(m_temporaryPath);
    }
}

QString DownloadTransfer::fileName() const
{
    return QFileInfo(m_finalPath).fileName();
}

QString DownloadTransfer::folder() const
{
    return QFileInfo(m_finalPath).absolutePath();
}

void DownloadTransfer::cancel()
{
    // The outcome is not set here; it changes when the request reports its end.
    if (m_outcome == Outcome::Running)
        m_request->cancel();
}

void DownloadTransfer::finish()
{
    switch (m_request->state()) {
    case DownloadRequest::State::Completed: {
        const Placement placed = placeFinishedFile(m_request->filePath(), m_finalPath, m_replace);
        if (placed.error.isEmpty()) {
            // Without replacing, the file may have become "a (2).zip" instead of "a.zip"; the name
            // shown follows it.
            m_finalPath = placed.path;
            m_outcome = Outcome::Finished;
        } else {
            // The request's state is still Completed, so the removal below spares the whole file
            // under its temporary name.
            m_error = placed.error;
            m_outcome = Outcome::Failed;
        }
        break;
    }
    case DownloadRequest::State::Failed:
        m_error = failureText(m_request->failure());
        m_outcome = Outcome::Failed;
        break;
    case DownloadRequest::State::Requested:
    case DownloadRequest::State::InProgress:
    case DownloadRequest::State::Cancelled:
        m_outcome = Outcome::Cancelled;
        break;
    }
    // What did not arrive whole goes; the engine drops its own parts itself.
    if (m_request->state() != DownloadRequest::State::Completed)
        QFile::remove(m_request->filePath());
    // Sent last, so listeners read the final outcome, path and error.
    emit changed();
}

QString DownloadTransfer::stateText() const
{
    switch (m_outcome) {
    case Outcome::Running:
        return progressText(receivedBytes(), totalBytes());
    case Outcome::Finished:
        // The size is read from the disk on each call, so a file deleted since then counts as 0
        // bytes.
        return QStringLiteral("已完成，%1").arg(sizeText(QFileInfo(m_finalPath).size()));
    case Outcome::Failed:
        return QStringLiteral("下载失败：%1").arg(m_error);
    case Outcome::Cancelled:
        break;
    }
    return QStringLiteral("已取消");
}

QString DownloadTransfer::statusText() const
{
    switch (m_outcome) {
    case Outcome::Running:
        return QStringLiteral("正在下载 %1：%2").arg(fileName(), stateText());
    case Outcome::Finished:
        return QStringLiteral("%1 下载完成").arg(fileName());
    case Outcome::Failed:
        return QStringLiteral("%1 %2").arg(fileName(), stateText());
    case Outcome::Cancelled:
        break;
    }
    return QStringLiteral("%1 下载已取消").arg(fileName());
}

} // namespace downloads
