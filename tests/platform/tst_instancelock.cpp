#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>

#include <unistd.h>

using platform::InstanceLock;

namespace {

// The test program run again as a child: it takes the lock named in the environment, says so
// on its output and keeps the lock until it is killed.
constexpr char RoleVariable[] = "POMELO_TEST_HOLD_LOCK";

int holdLock(const QString &name)
{
    const InstanceLock lock(name);
    std::puts(lock.acquired() ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

} // namespace

class TestInstanceLock : public QObject
{
    Q_OBJECT

private slots:
    void heldForTheObjectsLife();
    void lockFileLocation_data();
    void lockFileLocation();
    void plantedLinkIsNotFollowed();
    void killedHolderReleasesTheLock();
};

void TestInstanceLock::heldForTheObjectsLife()
{
    const QString name = QStringLiteral("Pomelo.Test.Life");
    QVERIFY(!InstanceLock::isHeldElsewhere(name));
    {
        const InstanceLock first(name);
        QVERIFY(first.acquired());
        QVERIFY(InstanceLock::isHeldElsewhere(name));
        const InstanceLock second(name);
        QVERIFY(!second.acquired());
        // Probing does not take the lock away from its holder.
        QVERIFY(InstanceLock::isHeldElsewhere(name));
        QVERIFY(InstanceLock::isHeldElsewhere(name));
        QVERIFY(!InstanceLock::isHeldElsewhere(QStringLiteral("Pomelo.Test.Other")));
    }
    QVERIFY(!InstanceLock::isHeldElsewhere(name));
    const InstanceLock again(name);
    QVERIFY(again.acquired());
}

void TestInstanceLock::lockFileLocation_data()
{
    QTest::addColumn<bool>("runtimeFolderExists");
    QTest::addColumn<bool>("runtimeVariableSet");
    QTest::addColumn<bool>("inRuntimeFolder");

    QTest::newRow("runtime folder") << true << true << true;
    QTest::newRow("no runtime variable") << true << false << false;
    QTest::newRow("runtime folder missing") << false << true << false;
}

void TestInstanceLock::lockFileLocation()
{
    QFETCH(bool, runtimeFolderExists);
    QFETCH(bool, runtimeVariableSet);
    QFETCH(bool, inRuntimeFolder);

    QTemporaryDir runtime, temp;
    QVERIFY(runtime.isValid() && temp.isValid());
    const QString runtimePath = runtime.filePath(runtimeFolderExists ? "" : "gone");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    if (runtimeVariableSet)
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimePath));
    else
        qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemp);
    });

    const QString name = QStringLiteral("Pomelo.Test.Where");
    const QString expected = inRuntimeFolder
        ? QDir(runtimePath).filePath(name + ".lock")
        : QDir(temp.path()).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(::getuid()));
    QCOMPARE(QDir::cleanPath(InstanceLock::lockFilePath(name)), QDir::cleanPath(expected));

    const InstanceLock lock(name);
    QVERIFY(lock.acquired());
    const QFileInfo file(expected);
    QVERIFY(file.isFile());
    QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
}

// In a shared temporary folder another account could plant a link where the lock file goes.
void TestInstanceLock::plantedLinkIsNotFollowed()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString name = QStringLiteral("Pomelo.Test.Planted");
    const QString target = elsewhere.filePath("target");
    QVERIFY(QFile::link(target, InstanceLock::lockFilePath(name)));

    const InstanceLock lock(name);
    QVERIFY(!lock.acquired());
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!InstanceLock::isHeldElsewhere(name));
    QVERIFY(QFile::remove(InstanceLock::lockFilePath(name)));
}

void TestInstanceLock::killedHolderReleasesTheLock()
{
    const QString name = QStringLiteral("Pomelo.Test.Killed");
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(RoleVariable, name);
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(holder.waitForStarted());
    QTRY_VERIFY(holder.canReadLine());
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

    QVERIFY(InstanceLock::isHeldElsewhere(name));
    QVERIFY(!InstanceLock(name).acquired());

    holder.kill();
    QVERIFY(holder.waitForFinished());
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
    QVERIFY(!InstanceLock::isHeldElsewhere(name));
    QVERIFY(InstanceLock(name).acquired());
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(RoleVariable))
        return holdLock(qEnvironmentVariable(RoleVariable));
    QCoreApplication app(argc, argv);
    TestInstanceLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock.moc"
