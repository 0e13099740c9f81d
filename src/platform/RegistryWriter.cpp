/*
 * Queues changes per file and lets one thread write them in batches. enqueue adds a job and wakes
 * run, which copies a file's jobs, writes them with the mutex released, and calls finish to take
 * them off the queue and release the waiting callers. Jobs stay queued while they are written, so
 * withPending still shows them to readers.
 */
#include "RegistryWriter.h"


#include <algorithm>

namespace platform {

RegistryWriter::RegistryWriter(QMutex &mutex, WriteBatch write, BatchDone done)
    : m_mutex(mutex), m_write(std::move(write)), m_done(std::move(done))
{
}

RegistryWriter::~RegistryWriter()
{
    {
        const QMutexLocker locker(&m_mutex);
        // Set under the mutex, so that run cannot miss the wake between testing the flag and
        // starting to wait.
        m_stopping = true;
        m_work.wakeAll();
    }
    // Not joinable when no change was ever made. The mutex must be free by now, because run needs
    // it to finish the remaining jobs.
    if (m_thread.joinable())
        m_thread.join();
}

RegistryWriter::Told RegistryWriter::changeAndWait(const QString &root, const QString &path, HiveChange change)
{
    const auto result = std::make_shared<Result>();
    enqueue(path, {root, std::move(change), result});
    // The wait releases the mutex while it sleeps. finish wakes all waiters, whichever batch they
    // belong to, so each tests its own result again.
    while (!result->done)
        m_written.wait(&m_mutex);
    return result->told;
}

void RegistryWriter::changeLater(const QString &root, const QString &path, HiveChange change)
{
    enqueue(path, {root, std::move(change), nullptr});
}

RegistryHive RegistryWriter::withPending(const QString &path, RegistryHive hive) const
{
    for (const Job &job : m_queues.value(path).jobs)
        job.change(hive);
    return hive;
}

bool RegistryWriter::writing(const QString &path) const
{
    return m_queues.value(path).writing > 0;
}

void RegistryWriter::enqueue(const QString &path, Job job)
{
    if (!m_thread.joinable())
        m_thread = std::thread(&RegistryWriter::run, this);
    m_queues[path].jobs.append(std::move(job));
    m_work.wakeAll();
}

void RegistryWriter::run()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        const auto waiting = std::find_if(m_queues.cbegin(), m_queues.cend(),
                                          [](const Queue &queue) { return !queue.jobs.isEmpty(); });
        if (waiting == m_queues.cend()) {
            // Tested only when no queue holds a job, which is what gets the remaining changes
            // written before the thread ends.
            if (m_stopping)
                return;
            m_work.wait(&m_mutex);
            continue;
        }
        const QString path = waiting.key();
        const QList<Job> batch = waiting->jobs;
        // Marks how many jobs at the front belong to this batch. With 2 being written and a third
        // added meanwhile, finish removes the first 2 and the third starts the next batch.
        m_queues[path].writing = batch.size();
        QList<HiveChange> changes;
        changes.reserve(batch.size());
        for (const Job &job : batch)
            changes.append(job.change);
        // The write callback locks this same mutex to reach the cache, and would deadlock if it
        // were still held.
        locker.unlock();
        const Written written = m_write(batch.first().root, path, changes);
        locker.relock();
        finish(path, batch, written);
    }
}

// Takes the written batch off its queue and hands its outcome over: with its notice to the
// first thread that waits for one of its changes, or else to be told later.
void RegistryWriter::finish(const QString &path, const QList<Job> &batch, const Written &written)
{
    Queue &queue = m_queues[path];
    queue.jobs.remove(0, queue.writing);
    queue.writing = 0;
    if (queue.jobs.isEmpty())
        m_queues.remove(path);
    const auto waiter = std::find_if(batch.begin(), batch.end(), [](const Job &job) { return job.result; });
    // Called before the mutex is let go, so no reader finds the jobs gone and the cache not yet
    // updated.
    m_done(path, written, waiter != batch.end());
    for (const Job &job : batch) {
        if (job.result) {
            // With jobs of results none, A and B, both A and B get the outcome but only A gets the
            // notice.
            job.result->told = {written.outcome, job.result == waiter->result ? written.notice : QString()};
            job.result->done = true;
        }
    }
    m_written.wakeAll();
}

} // namespace platform
