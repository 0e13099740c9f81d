/*
 * Passes rewrites to one worker thread through a list guarded by m_mutex. The lock is released
 * during the disk work, so callers can queue more meanwhile.
 */
#include "FileWriteQueue.h"

namespace saved {

FileWriteQueue::FileWriteQueue(QObject *parent) : QObject(parent), m_thread([this] { run(); }) {}

FileWriteQueue::~FileWriteQueue()
{
    {
        const QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_wake.wakeAll();
    }
    m_thread.join();
}

void FileWriteQueue::writeLater(const QString &path, const QList<QByteArray> &lines)
{
    const QMutexLocker locker(&m_mutex);
    m_queue.append({path, lines});
    m_wake.wakeAll();
}

void FileWriteQueue::waitUntilWritten()
{
    const QMutexLocker locker(&m_mutex);
    while (m_writing || !m_queue.isEmpty())
        m_idle.wait(&m_mutex);
}

void FileWriteQueue::run()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        while (m_queue.isEmpty() && !m_stopping)
            m_wake.wait(&m_mutex);
        // Stopping counts only once the queue is empty, so the destructor's join waits for every
        // write.
        if (m_queue.isEmpty())
            return;
        const auto [path, lines] = m_queue.takeFirst();
        // The job has already left the queue; without this flag waitUntilWritten would return in
        // the middle of its write.
        m_writing = true;
        locker.unlock();
        const WriteResult result = WriteLineFile(path, lines);
        // Queued, so that the signal is emitted on this object's thread and not on the worker.
        QMetaObject::invokeMethod(this, [this, result] { emit written(result); }, Qt::QueuedConnection);
        locker.relock();
        m_writing = false;
        m_idle.wakeAll();
    }
}

} // namespace saved
