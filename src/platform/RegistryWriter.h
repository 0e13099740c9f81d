#pragma once

#include "RegistryCache.h"
#include "RegistryHive.h"
#include "RegistryNotices.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace platform {

// A change of a hive: true when it changed the hive.
using HiveChange = std::function<bool(RegistryHive &)>;

// The one thread that writes the store files of a process, so that no change waits for a lock
// or the disk on the thread that made it unless that thread asks to, and the changes of a file
// reach it in the order made: those made while a batch of the file is written go together into
// the next one. The thread starts with the first change; the writer ends once it has written
// every change made before its end.
//
// The writer's queues are guarded by the mutex it is given: its owner holds the mutex around
// every call below but the destructor, and the writer holds it while it hands a written batch
// over, so that the owner sees the batch leave the queue and its outcome arrive at once.
class RegistryWriter
{
public:
    // What writing a batch came to.
    struct Written
    {
        WriteOutcome outcome = WriteOutcome::Failed;
        QString notice;                 // what the user is to be told of the file
        std::optional<CachedHive> hive; // what the file holds now, when it was replaced
    };
    // What a thread that waited for its change tells.
    struct Told
    {
        WriteOutcome outcome = WriteOutcome::Unchanged;
        QString notice;
    };
    // Writes a batch of changes to the store file of the hive `root` at `path`; runs on the
    // writer's thread, without the mutex.
    using WriteBatch = std::function<Written(const QString &root, const QString &path, const QList<HiveChange> &changes)>;
    // A batch was written; `waited`: a thread waits for one of its changes and tells the
    // outcome. Runs on the writer's thread, with the mutex held.
    using BatchDone = std::function<void(const QString &path, const Written &written, bool waited)>;

    RegistryWriter(QMutex &mutex, WriteBatch write, BatchDone done);
    ~RegistryWriter();
    RegistryWriter(const RegistryWriter &) = delete;
    RegistryWriter &operator=(const RegistryWriter &) = delete;

    // Queues the change and waits until its batch is written. The notice goes to the first
    // change of the batch that is waited for: it is told once.
    Told changeAndWait(const QString &root, const QString &path, HiveChange change);
    void changeLater(const QString &root, const QString &path, HiveChange change);
    // The hive with the changes of its file not written yet, in the order made; those being
    // written among them.
    RegistryHive withPending(const QString &path, RegistryHive hive) const;
    // A batch of the file is being written.
    bool writing(const QString &path) const;

private:
    struct Result
    {
        bool done = false;
        Told told;
    };
    struct Job
    {
        QString root;
        HiveChange change;
        std::shared_ptr<Result> result; // none: nobody waits, the outcome is told later
    };
    // The changes of one store file in the order made; the first `writing` of them are being
    // written.
    struct Queue
    {
        QList<Job> jobs;
        qsizetype writing = 0;
    };

    void enqueue(const QString &path, Job job);
    void run();
    void finish(const QString &path, const QList<Job> &batch, const Written &written);

    QMutex &m_mutex;
    const WriteBatch m_write;
    const BatchDone m_done;
    QHash<QString, Queue> m_queues; // by file path
    QWaitCondition m_work;          // the thread waits here for changes
    QWaitCondition m_written;       // a thread waits here for its change
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
