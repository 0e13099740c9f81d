#include "platform/StoreLock.h"

#include "HeldLock.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <optional>
#include <thread>

using platform::StoreLock;
using Mode = platform::StoreLock::Mode;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(Mode)

namespace {

// What another program holds of the lock.
enum class Other { Nothing, Shared, Exclusive };

} // namespace

Q_DECLARE_METATYPE(Other)

class TestStoreLock : public QObject
{
    Q_OBJECT

private slots:
    void againstAnotherHolder_data();
    void againstAnotherHolder();
    void waitsForAHolderThatLetsGoInTime();
    void goesOnWithoutALockFile();
};

void TestStoreLock::againstAnotherHolder_data()
{
    QTest::addColumn<Other>("other");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("timedOut");

    QTest::newRow("shared, nobody else") << Other::Nothing << Mode::Shared << 50 << false;
    QTest::newRow("exclusive, nobody else") << Other::Nothing << Mode::Exclusive << 50 << false;
    QTest::newRow("shared beside another reader") << Other::Shared << Mode::Shared << 50 << false;
    QTest::newRow("exclusive against a reader") << Other::Shared << Mode::Exclusive << 50 << true;
    QTest::newRow("shared against a change") << Other::Exclusive << Mode::Shared << 50 << true;
    QTest::newRow("exclusive against a change") << Other::Exclusive << Mode::Exclusive << 50 << true;
    QTest::newRow("no wait against a change") << Other::Exclusive << Mode::Shared << 0 << true;
    QTest::newRow("no wait, nobody else") << Other::Nothing << Mode::Exclusive << 0 << false;
}

// The lock is had unless another holder's lock excludes it for the whole wait; while had, it
// keeps out what it excludes, and it is let go with the object.
void TestStoreLock::againstAnotherHolder()
{
    QFETCH(Other, other);
    QFETCH(Mode, mode);
    QFETCH(int, waitMs);
    QFETCH(bool, timedOut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.reg.lock"));
    std::optional<HeldLock> held;
    if (other != Other::Nothing) {
        held.emplace(path, other == Other::Shared ? LOCK_SH : LOCK_EX);
        QVERIFY(held->held());
    }
    {
        const StoreLock lock(path, mode, std::chrono::milliseconds(waitMs));
        QCOMPARE(lock.timedOut(), timedOut);
        if (!timedOut) {
            QVERIFY(!HeldLock(path, LOCK_EX).held());
            QCOMPARE(HeldLock(path, LOCK_SH).held(), mode == Mode::Shared);
        }
    }
    held.reset();
    QVERIFY(HeldLock(path, LOCK_EX).held());
}

// A holder that lets go before the wait is over does not make the lock time out.
void TestStoreLock::waitsForAHolderThatLetsGoInTime()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.reg.lock"));
    HeldLock held(path);
    QVERIFY(held.held());
    QSemaphore waiting;
    std::thread holder([&] {
        waiting.acquire();
        std::this_thread::sleep_for(100ms);
        held.release();
    });
    waiting.release();
    {
        const StoreLock lock(path, Mode::Exclusive, 60s);
        holder.join();
        QVERIFY(!lock.timedOut());
        QVERIFY(!HeldLock(path, LOCK_SH).held());
    }
    QVERIFY(HeldLock(path, LOCK_EX).held());
}

// Where no lock file can be made the work goes on: nothing held, nothing timed out.
void TestStoreLock::goesOnWithoutALockFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/store.reg.lock"));
    const StoreLock lock(path, Mode::Exclusive, 50ms);
    QVERIFY(!lock.timedOut());
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestStoreLock)
#include "tst_storelock.moc"
