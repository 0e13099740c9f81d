#pragma once

#include "LineFile.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <thread>
#include <utility>

namespace saved {

// Rewrites line files on a thread of its own, one after the other in the order asked, so that
// the window does not wait for the disk. Each rewrite is WriteLineFile's: the file is replaced
// whole or stays as it was.
class FileWriteQueue : public QObject
{
    Q_OBJECT
public:
    explicit FileWriteQueue(QObject *parent = nullptr);
    // Writes what is still queued first.
    ~FileWriteQueue() override;

    void writeLater(const QString &path, const QList<QByteArray> &lines);
    // Returns once everything queued so far is written: a write made after it comes after them.
    void waitUntilWritten();

signals:
    // On this object's thread, once for every queued rewrite, after it is done.
    void written(const saved::WriteResult &result);

private:
    void run();

    QMutex m_mutex;
    QWaitCondition m_wake; // the thread waits here for work
    QWaitCondition m_idle; // waitUntilWritten waits here for the thread
    QList<std::pair<QString, QList<QByteArray>>> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once the rest is made
};

} // namespace saved
