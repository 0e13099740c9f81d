#include "platform/RegistryWriter.h"

#include <QMutex>
#include <QSemaphore>
#include <QTest>

#include <map>
#include <optional>
#include <thread>
#include <utility>

using platform::HiveChange;
using platform::RegistryHive;
using platform::RegistryWriter;
using platform::WriteOutcome;

namespace {

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
const QString kUser = QStringLiteral("/store/HKEY_CURRENT_USER.reg");
const QString kClasses = QStringLiteral("/store/HKEY_CLASSES_ROOT.reg");

// A change that adds its mark to value "a" of key "S": the value shows the order changes ran in.
HiveChange mark(const QString &text)
{
    return [text](RegistryHive &hive) {
        const RegistryHive::Value *value = hive.value(QStringLiteral("S"), QStringLiteral("a"));
        return hive.setValue(QStringLiteral("S"), QStringLiteral("a"), (value ? value->data : QString()) + text);
    };
}

QString marks(const RegistryHive &hive)
{
    const RegistryHive::Value *value = hive.value(QStringLiteral("S"), QStringLiteral("a"));
    return value ? value->data : QString();
}

// Stands in for the disk: keeps each file's hive and the batches written to it. The first
// batch can be held on the writer's thread, as a slow disk or a lock held elsewhere would.
// Read by the test once the writer has ended or handed the outcome over.
class Disk
{
public:
    explicit Disk(bool holdFirstBatch = false) : m_hold(holdFirstBatch) {}

    RegistryWriter::Written write(const QString &path, const QList<HiveChange> &changes)
    {
        batches[path].append(changes.size());
        if (m_hold && std::exchange(m_hold, false)) {
            m_writing.release();
            m_go.acquire();
        }
        RegistryHive &hive = files.try_emplace(path, kRoot).first->second;
        for (const HiveChange &change : changes)
            change(hive);
        return {outcome, notice, std::nullopt};
    }
    // The marks the file holds; none when nothing was written to it.
    QString marksOf(const QString &path) const
    {
        const auto file = files.find(path);
        return file != files.end() ? marks(file->second) : QStringLiteral("<not written>");
    }
    void waitForFirstBatch() { m_writing.acquire(); }
    void letFirstBatchEnd() { m_go.release(); }

    WriteOutcome outcome = WriteOutcome::Written;
    QString notice;
    std::map<QString, RegistryHive> files;
    QHash<QString, QList<qsizetype>> batches;
    QList<bool> waited; // for each batch handed over

private:
    bool m_hold;
    QSemaphore m_writing, m_go;
};

// A writer that writes to the disk and notes whether each batch was waited for.
RegistryWriter writerOn(Disk &disk, QMutex &mutex)
{
    return RegistryWriter(
        mutex, [&disk](const QString &, const QString &path, const QList<HiveChange> &changes) { return disk.write(path, changes); },
        [&disk](const QString &, const RegistryWriter::Written &, bool waited) { disk.waited.append(waited); });
}

} // namespace

class TestRegistryWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesChangesMadeMeanwhileTogether_data();
    void writesChangesMadeMeanwhileTogether();
    void tellsTheNoticeToTheFirstWaiterOnly();
    void writesWhatIsQueuedBeforeItEnds();
};

void TestRegistryWriter::writesChangesMadeMeanwhileTogether_data()
{
    QTest::addColumn<int>("meanwhile");
    QTest::addColumn<QList<qsizetype>>("batches");
    QTest::newRow("none") << 0 << QList<qsizetype>{1};
    QTest::newRow("one") << 1 << QList<qsizetype>{1, 1};
    QTest::newRow("three") << 3 << QList<qsizetype>{1, 3};
}

// While a batch is written the changes made meanwhile wait together for the next one; they are
// seen at once in this process, in the order made, and reach the file in that order.
void TestRegistryWriter::writesChangesMadeMeanwhileTogether()
{
    QFETCH(int, meanwhile);
    QFETCH(QList<qsizetype>, batches);
    Disk disk(true);
    QMutex mutex;
    {
        RegistryWriter writer = writerOn(disk, mutex);
        {
            const QMutexLocker locker(&mutex);
            QVERIFY(!writer.writing(kUser));
            writer.changeLater(kRoot, kUser, mark(QStringLiteral("0")));
        }
        disk.waitForFirstBatch();
        {
            const QMutexLocker locker(&mutex);
            QVERIFY(writer.writing(kUser));
            QVERIFY(!writer.writing(kClasses));
            for (int n = 1; n <= meanwhile; ++n)
                writer.changeLater(kRoot, kUser, mark(QString::number(n)));
            QCOMPARE(marks(writer.withPending(kUser, RegistryHive(kRoot))),
                     QStringLiteral("0123").left(meanwhile + 1));
            QCOMPARE(marks(writer.withPending(kClasses, RegistryHive(kRoot))), QString());
        }
        disk.letFirstBatchEnd();
    }
    QCOMPARE(disk.batches.value(kUser), batches);
    QCOMPARE(disk.marksOf(kUser), QStringLiteral("0123").left(meanwhile + 1));
    QCOMPARE(disk.waited, QList<bool>(batches.size(), false));
}

// Of the changes written in one batch, the first one waited for hears the notice and the
// others only the outcome, so that the user is told once; a batch nobody waits for is left to
// be told later.
void TestRegistryWriter::tellsTheNoticeToTheFirstWaiterOnly()
{
    Disk disk(true);
    disk.outcome = WriteOutcome::Failed;
    disk.notice = QStringLiteral("notice");
    QMutex mutex;
    RegistryWriter writer = writerOn(disk, mutex);
    {
        const QMutexLocker locker(&mutex);
        writer.changeLater(kRoot, kUser, mark(QStringLiteral("0")));
    }
    disk.waitForFirstBatch();
    RegistryWriter::Told told[2];
    const auto wait = [&](int n) {
        const QMutexLocker locker(&mutex);
        told[n] = writer.changeAndWait(kRoot, kUser, mark(QString::number(n + 1)));
    };
    std::thread first(wait, 0);
    std::thread second(wait, 1);
    const auto pending = [&] {
        const QMutexLocker locker(&mutex);
        return marks(writer.withPending(kUser, RegistryHive(kRoot))).size();
    };
    QTRY_COMPARE(pending(), 3);
    disk.letFirstBatchEnd();
    first.join();
    second.join();

    QCOMPARE(disk.batches.value(kUser), (QList<qsizetype>{1, 2}));
    QCOMPARE(disk.waited, (QList<bool>{false, true}));
    QCOMPARE(told[0].outcome, WriteOutcome::Failed);
    QCOMPARE(told[1].outcome, WriteOutcome::Failed);
    // The first waiter is the one whose change was made first.
    const int firstWaiter = disk.marksOf(kUser).at(1) == QLatin1Char('1') ? 0 : 1;
    QCOMPARE(told[firstWaiter].notice, disk.notice);
    QVERIFY(told[1 - firstWaiter].notice.isEmpty());
}

// Changes queued for several files just before the end are all written, each file's in order.
void TestRegistryWriter::writesWhatIsQueuedBeforeItEnds()
{
    Disk disk;
    QMutex mutex;
    {
        RegistryWriter writer = writerOn(disk, mutex);
        const QMutexLocker locker(&mutex);
        for (const char *text : {"a", "b", "c"}) {
            writer.changeLater(kRoot, kUser, mark(QLatin1String(text)));
            writer.changeLater(kRoot, kClasses, mark(QString::fromLatin1(text).toUpper()));
        }
    }
    QCOMPARE(disk.marksOf(kUser), QStringLiteral("abc"));
    QCOMPARE(disk.marksOf(kClasses), QStringLiteral("ABC"));
    QVERIFY(!disk.waited.contains(true));
}

QTEST_GUILESS_MAIN(TestRegistryWriter)
#include "tst_registrywriter.moc"
