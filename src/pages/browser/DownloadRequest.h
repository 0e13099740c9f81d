#pragma once

#include <QObject>
#include <QString>

// A file the engine was asked to download (a link it cannot show, a saved link), as the rest of
// the program sees it: first a request that is accepted into a file or cancelled, then the
// transfer until it ends.
class DownloadRequest : public QObject
{
    Q_OBJECT
public:
    enum class State { Requested, InProgress, Completed, Cancelled, Failed };

    // Why a transfer failed.
    enum class Failure {
        None,
        FileFailed,
        FileAccessDenied,
        FileNoSpace,
        FileNameTooLong,
        FileTooLarge,
        FileBlocked,
        NetworkFailed,
        NetworkTimeout,
        NetworkDisconnected,
        ServerFailed,
        ServerIncomplete,
        ServerNoFile,
        ServerUnauthorized,
        ServerCertificate,
        ServerForbidden,
        ServerUnreachable,
        Unknown,
    };

    using QObject::QObject;

    // The file name the server proposes, as it came: outside input, never to be trusted as a path.
    virtual QString suggestedFileName() const = 0;

    // Starts the transfer into `fileName` inside `folder`.
    virtual void accept(const QString &folder, const QString &fileName) = 0;
    // Refuses the request, or stops the transfer; the engine drops what it has written.
    virtual void cancel() = 0;

    virtual State state() const = 0;
    virtual Failure failure() const = 0;
    virtual qint64 receivedBytes() const = 0;
    // -1 while the size is not known.
    virtual qint64 totalBytes() const = 0;
    // Where the transfer writes; once completed, the whole file.
    virtual QString filePath() const = 0;

signals:
    void progressChanged();
    // The state became Completed, Cancelled or Failed; it changes no more.
    void finished();
};
