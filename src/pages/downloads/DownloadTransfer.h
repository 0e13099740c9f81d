#pragma once

#include "pages/browser/DownloadRequest.h"

#include <QObject>
#include <QString>

#include <memory>

namespace downloads {

// One file being downloaded. The engine writes it under a temporary name beside its final
// one; only a whole file takes the final name, and a transfer that does not finish leaves
// nothing behind.
class DownloadTransfer : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Running, Finished, Failed, Cancelled };

    // Starts the transfer of `request` into `temporaryName` beside `finalPath`. `replace`: the
    // user agreed to replace the file at `finalPath`.
    DownloadTransfer(std::unique_ptr<DownloadRequest> request, const QString &finalPath,
                     const QString &temporaryName, bool replace, QObject *parent = nullptr);
    // A transfer still running is cancelled.
    ~DownloadTransfer() override;

    Outcome outcome() const { return m_outcome; }
    // The final file's path, and its name, which may have changed when the transfer ended.
    QString filePath() const { return m_finalPath; }
    QString fileName() const;
    QString folder() const;
    QString temporaryPath() const { return m_temporaryPath; }
    qint64 receivedBytes() const { return m_request->receivedBytes(); }
    // -1 while not known.
    qint64 totalBytes() const { return m_request->totalBytes(); }

    // How far it has come, or how it ended: for the list.
    QString stateText() const;
    // The same with the file's name: for the status bar.
    QString statusText() const;

    void cancel();

signals:
    void changed();

private:
    void finish();

    std::unique_ptr<DownloadRequest> m_request;
    QString m_finalPath;
    const QString m_temporaryPath;
    const bool m_replace;
    Outcome m_outcome = Outcome::Running;
    QString m_error;
};

} // namespace downloads
