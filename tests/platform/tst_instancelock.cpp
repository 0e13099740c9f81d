/*
 * Checks who gets the instance lock, where its file is put, which folders and links are refused,
 * and that the lock ends with its holder. Locks are taken within this process and also by a child
 * process, which is this same program started with an environment variable that main() looks at
 * first. The location tests point the session's folder variables at temporary folders, then
 * examine the resulting entries directly with lstat. The hand-off socket is checked along with the
 * lock, as both must land in the same folder.
 */
#include "platform/HandOff.h"
#include "platform/HandOffClient.h"
#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using platform::InstanceLock;
using State = platform::InstanceLock::State;

namespace {

// The test program run again as a child: it takes the lock named in the environment, says so
// on its output and keeps the lock until it is killed.
constexpr char RoleVariable[] = "POMELO_TEST_HOLD_LOCK";

int holdLock(const QString &name)
{
    // The lock is held until this function returns, so the loop below is what keeps it.
    const InstanceLock lock(name);
    std::puts(lock.acquired() ? "held" : "refused");
    // Output to a pipe is buffered in blocks. Without the flush the parent would wait for a line
    // that never leaves this process.
    std::fflush(stdout);
    // Reading blocks without using the processor and ends when the parent closes the pipe or dies,
    // so the child does not outlive the test with the lock in hand.
    while (std::getchar() != EOF) {
    }
    return 0;
}

// Sets the runtime folder variable (unset when the value is empty) and the temporary folder
// for the object's life.
class SessionFolders
{
public:
    // The old values are saved in the initializers, before the body overwrites them. Create the
    // object after the temporary folders: it is then destroyed first, and the variables are back
    // before those folders are deleted.
    SessionFolders(const QString &runtime, const QString &temp)
        : m_runtime(qgetenv("XDG_RUNTIME_DIR")), m_temp(qgetenv("TMPDIR"))
    {
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        qputenv("TMPDIR", QFile::encodeName(temp));
    }
    ~SessionFolders()
    {
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        qputenv("TMPDIR", m_temp);
    }

private:
    QByteArray m_runtime, m_temp;
};

struct stat entryStatus(const QString &path)
{
    // lstat reports a link itself and not its target. If it fails, the zeroed struct gives mode 0,
    // which passes for neither a folder nor a file with the expected rights.
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

QString privateFolderIn(const QString &temp)
{
    return QDir(temp).filePath(QStringLiteral("pomelo-%1").arg(::getuid()));
}

} // namespace

class TestInstanceLock : public QObject
{
    Q_OBJECT

private slots:
    void heldForTheObjectsLife();
    void lockFileLocation_data();
    void lockFileLocation();
    void plantedPrivateFolderIsRefused_data();
    void plantedPrivateFolderIsRefused();
    void plantedLinkIsNotFollowed();
    void killedHolderReleasesTheLock();
};

void TestInstanceLock::heldForTheObjectsLife()
{
    const QString name = QStringLiteral("Pomelo.Test.Life");
    // The temporary object dies at the end of the statement, so the name is free again for the
    // block below.
    QCOMPARE(InstanceLock(name).state(), State::Acquired);
    {
        const InstanceLock first(name);
        QVERIFY(first.acquired());
        const InstanceLock second(name);
        // The refusal must work inside one process too. Classic fcntl record locks belong to the
        // process and would let this second object through.
        QCOMPARE(second.state(), State::HeldElsewhere);
        // A lock held by someone else is a normal outcome and carries no error text.
        QVERIFY(second.problem().isEmpty());
        // Probing does not take the lock away from its holder.
        QCOMPARE(InstanceLock(name).state(), State::HeldElsewhere);
        // The second probe shows that the end of the first one did not release the holder's lock.
        QCOMPARE(InstanceLock(name).state(), State::HeldElsewhere);
        QCOMPARE(InstanceLock(QStringLiteral("Pomelo.Test.Other")).state(), State::Acquired);
    }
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
    // A variable naming a folder that does not exist must lead to the private folder, just as an
    // unset one does.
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
    // A null QString makes SessionFolders unset the variable instead of setting it to an empty
    // value.
    const SessionFolders session(runtimeVariableSet ? runtimePath : QString(), temp.path());
    // The private folder is made 0700 even where new files would be open to everyone.
    const mode_t savedMask = ::umask(0);
    // With the mask at 0 the modes found below are those the lock asked for itself. The mask
    // belongs to the whole process, so it is put back before the first check, as a failing check
    // leaves the function at once.
    const InstanceLock lock(QStringLiteral("Pomelo.Test.Where"));
    ::umask(savedMask);

    const QString folder = inRuntimeFolder ? runtimePath : privateFolderIn(temp.path());
    const QString expected = QDir(folder).filePath("Pomelo.Test.Where.lock");
    QCOMPARE(QDir::cleanPath(InstanceLock::lockFilePath("Pomelo.Test.Where")), QDir::cleanPath(expected));
    // The socket has the bare name and the lock file adds ".lock", so the two can share a folder.
    QCOMPARE(QDir::cleanPath(platform::handoff::serverPath("Pomelo.Test.Where")),
             QDir::cleanPath(QDir(folder).filePath("Pomelo.Test.Where")));
    QVERIFY(lock.acquired());
    QVERIFY(QFileInfo(expected).isFile());
    QCOMPARE(entryStatus(expected).st_mode & 0777, mode_t(0600));
    if (!inRuntimeFolder) {
        const struct stat info = entryStatus(folder);
        QVERIFY(S_ISDIR(info.st_mode));
        // Four octal digits are compared, so a set-id or sticky bit would fail the check as well.
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
        QCOMPARE(info.st_uid, ::getuid());
    }
}

// Without a runtime folder the lock and the hand-off socket go to "pomelo-<uid>" in the shared
// temporary folder. Whatever another account may have put there first is refused and never
// used: no lock file is made in it, and no hand-off reaches a socket listening in it.
void TestInstanceLock::plantedPrivateFolderIsRefused_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("reason");

    // The placeholder %uid is filled in by the test function, as the number depends on who runs
    // it.
    QTest::newRow("folder of another owner") << "other owner"
                                             << "it belongs to user id 4242, not to this user (%uid)";
    QTest::newRow("open to everyone") << "mode 0755" << "its mode is 0755, not 0700";
    QTest::newRow("open to the group") << "mode 0770" << "its mode is 0770, not 0700";
    QTest::newRow("link to a private folder") << "link" << "it is a symbolic link";
    QTest::newRow("file") << "file" << "it is not a folder";
}

void TestInstanceLock::plantedPrivateFolderIsRefused()
{
    QFETCH(QString, planted);
    QFETCH(QString, reason);

    QTemporaryDir temp, elsewhere;
    QVERIFY(temp.isValid() && elsewhere.isValid());
    const SessionFolders session(QString(), temp.path());
    const QString path = privateFolderIn(temp.path());
    const QByteArray native = QFile::encodeName(path);
    // The folder whose contents would be used: the planted one, or the one the link points to.
    QString usedFolder = path;
    if (planted == "link") {
        usedFolder = elsewhere.path();
        // The link's target has the owner-only mode asked of a private folder, so the link itself
        // is the one thing left to refuse.
        QVERIFY(QFile::setPermissions(usedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(usedFolder, path));
    } else if (planted == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        // Made 0700 first, so the row with another owner differs from an acceptable folder by its
        // owner alone.
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
        if (planted == "other owner") {
            if (::chown(native.constData(), 4242, 4242) != 0)
                QSKIP("Giving a folder to another account needs root");
        } else {
            // chmod is not subject to the umask. With mkdir alone, a mask of 022 would turn 0770
            // into 0750.
            QCOMPARE(::chmod(native.constData(), planted == "mode 0755" ? 0755 : 0770), 0);
        }
    }
    const struct stat before = entryStatus(path);

    // The row with a plain file gets no server, since a socket cannot be created beneath a file.
    std::optional<QLocalServer> plantedServer;
    if (planted != "file") {
        plantedServer.emplace();
        // The listener sits at the very path the hand-off would use if it accepted this folder.
        QVERIFY(plantedServer->listen(QDir(usedFolder).filePath("Pomelo.Test.Planted")));
    }

    const platform::InstanceFolder folder = platform::instanceFolder();
    QVERIFY(folder.path.isEmpty());
    QCOMPARE(folder.problem, QStringLiteral("The folder %1 cannot be used: %2.")
                                 .arg(path, reason.replace("%uid", QString::number(::getuid()))));
    const InstanceLock lock(QStringLiteral("Pomelo.Test.Planted"));
    QCOMPARE(lock.state(), State::Unavailable);
    QCOMPARE(lock.problem(), folder.problem);
    QVERIFY(InstanceLock::lockFilePath("Pomelo.Test.Planted").isEmpty());
    QVERIFY(platform::handoff::serverPath("Pomelo.Test.Planted").isEmpty());
    // A listener does exist in all rows but the file one, so this result means that the sender
    // refused the path.
    QCOMPARE(platform::sendHandOff("Pomelo.Test.Planted", "secret"), platform::HandOffResult::NoReceiver);

    if (plantedServer) {
        // Waiting zero milliseconds looks for a connection already queued, without running the
        // event loop.
        QVERIFY(!plantedServer->waitForNewConnection(0));
        QVERIFY(!QFileInfo::exists(QDir(usedFolder).filePath("Pomelo.Test.Planted.lock")));
    }
    const struct stat after = entryStatus(path);
    // The refused folder must also be left as it was: correcting its mode or owner would show up
    // here.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
}

// A link planted where the lock file goes is not followed, in whatever folder.
void TestInstanceLock::plantedLinkIsNotFollowed()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString name = QStringLiteral("Pomelo.Test.Planted");
    const QString target = elsewhere.filePath("target");
    // The target does not exist. An open that follows the link and creates missing files would
    // make it, which the check on the target would reveal.
    QVERIFY(QFile::link(target, InstanceLock::lockFilePath(name)));

    const InstanceLock lock(name);
    QCOMPARE(lock.state(), State::Unavailable);
    QVERIFY(lock.problem().contains(InstanceLock::lockFilePath(name)));
    QVERIFY(!QFileInfo::exists(target));
    // A refused link stays in place, so a second attempt must fail in the same way.
    QCOMPARE(InstanceLock(name).state(), State::Unavailable);
    // This removes the link and not its target. It lies in the session's real folder, where no
    // QTemporaryDir cleans up, and would make the next run's QFile::link fail.
    QVERIFY(QFile::remove(InstanceLock::lockFilePath(name)));
}

void TestInstanceLock::killedHolderReleasesTheLock()
{
    const QString name = QStringLiteral("Pomelo.Test.Killed");
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is added to a copy of the current environment, so the child works out the same
    // lock folder as this process.
    environment.insert(RoleVariable, name);
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(holder.waitForStarted());
    // The child writes its line after trying for the lock, so waiting for it rules out probing too
    // early.
    QTRY_VERIFY(holder.canReadLine());
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

    QCOMPARE(InstanceLock(name).state(), State::HeldElsewhere);

    // kill() ends the child without running its destructors, so the lock has to be freed by the
    // system when the process is gone.
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
    QCOMPARE(InstanceLock(name).state(), State::Acquired);
}

int main(int argc, char **argv)
{
    // The role is decided before any test object exists, so the child takes the lock and never
    // runs the tests.
    if (qEnvironmentVariableIsSet(RoleVariable))
        return holdLock(qEnvironmentVariable(RoleVariable));
    QCoreApplication app(argc, argv);
    TestInstanceLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock.moc"
