#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "setup/RestoreSet.h"
#include "setup/SetupJob.h"
#include "setup/Upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using platform::MessageBoxScript;
using setup::SetupJob;

namespace {

const QString kSetupProgram = QStringLiteral(POMELO_BINARY_DIR "/src/setup");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

struct RestoreValue
{
    const char *key, *name, *data;
};

constexpr RestoreValue kRestoreSet[] = {
    {".htm", "", "htmlfile"},           {".htm", "Content Type", "text/html"},
    {".html", "", "htmlfile"},          {".html", "Content Type", "text/html"},
    {"htmlfile\\shell", "", "open"},    {".url", "", "InternetShortcut"},
    {"InternetShortcut\\shell", "", "open"}, {"http\\shell", "", "open"},
    {"https\\shell", "", "open"},       {"ftp\\shell", "", "open"},
};

} // namespace

class TestSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void jobFromArguments_data();
    void jobFromArguments();
    void upgradeSwapsFiles_data();
    void upgradeSwapsFiles();
    void upgradeWaitsWhilePomeloRuns();
    void uninstallWritesRestoreSet_data();
    void uninstallWritesRestoreSet();
    void uninstallLeavesPomeloVerbInPlace();
    void programRunsItsJobs();
};

void TestSetup::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    MessageBoxScript::reset();
}

void TestSetup::init()
{
    MessageBoxScript::reset();
    const platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    QDir(QFileInfo(classesRoot.filePath()).absolutePath()).removeRecursively();
}

void TestSetup::jobFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<SetupJob>("expected");
    QTest::newRow("upgrade") << QStringList{"/upgrade"} << SetupJob::Upgrade;
    QTest::newRow("upper case") << QStringList{"/UPGRADE"} << SetupJob::Upgrade;
    QTest::newRow("mixed case uninstall") << QStringList{"/UnInstall"} << SetupJob::Uninstall;
    QTest::newRow("dash") << QStringList{"-upgrade"} << SetupJob::Nothing;
    QTest::newRow("no slash") << QStringList{"upgrade"} << SetupJob::Nothing;
    QTest::newRow("trailing blank") << QStringList{"/upgrade "} << SetupJob::Nothing;
    QTest::newRow("none") << QStringList{} << SetupJob::Nothing;
    QTest::newRow("first counts") << QStringList{"/uninstall", "/upgrade"} << SetupJob::Uninstall;
    QTest::newRow("only the first") << QStringList{"/x", "/upgrade"} << SetupJob::Nothing;
}

void TestSetup::jobFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(SetupJob, expected);
    QCOMPARE(setup::setupJob(arguments), expected);
}

void TestSetup::upgradeSwapsFiles_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QByteArray>("pomeloAfter");
    QTest::newRow("new and old") << QStringList{"Pomelo", "upgrade"} << QByteArray("upgrade");
    QTest::newRow("no old program") << QStringList{"upgrade"} << QByteArray("upgrade");
    QTest::newRow("no new program") << QStringList{"Pomelo"} << QByteArray("Pomelo");
}

void TestSetup::upgradeSwapsFiles()
{
    QFETCH(QStringList, before);
    QFETCH(QByteArray, pomeloAfter);
    QTemporaryDir dir;
    for (const QString &name : before)
        writeFile(dir.filePath(name), name.toUtf8());
    writeFile(dir.filePath(QStringLiteral("setup")), "setup");
    int probes = 0;

    setup::upgrade(dir.path(), [&] { return ++probes > 99; }, [] { QFAIL("warned"); });

    QCOMPARE(filesIn(dir.path()), QStringList({"Pomelo", "setup"}));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Pomelo"))), pomeloAfter);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("setup"))), QByteArray("setup"));
    // Without a new program file nothing is probed.
    QCOMPARE(probes, before.contains(QLatin1String("upgrade")) ? 1 : 0);
}

void TestSetup::upgradeWaitsWhilePomeloRuns()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("Pomelo")), "old");
    writeFile(dir.filePath(QStringLiteral("upgrade")), "new");
    auto running = std::make_optional<platform::InstanceLock>(QLatin1String(setup::PomeloLockName));
    QVERIFY(running->acquired());
    int warnings = 0;

    setup::upgrade(
        dir.path(),
        [] { return platform::InstanceLock::isHeldElsewhere(QLatin1String(setup::PomeloLockName)); },
        [&] {
            setup::showRunningWarning();
            QCOMPARE(readFile(dir.filePath(QStringLiteral("Pomelo"))), QByteArray("old"));
            if (++warnings == 3)
                running.reset(); // the user ends Pomelo
        });

    QCOMPARE(warnings, 3);
    QCOMPARE(filesIn(dir.path()), QStringList{"Pomelo"});
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Pomelo"))), QByteArray("new"));
    const QList<MessageBoxScript::Shown> shown = MessageBoxScript::shown();
    QCOMPARE(shown.size(), 3);
    for (const MessageBoxScript::Shown &box : shown) {
        QCOMPARE(box.caption, QStringLiteral("Pomelo Setup"));
        QCOMPARE(box.text, QStringLiteral("Pomelo is currently running. In order to install a new "
                                          "copy, the running copy must be closed.\n\nPlease close "
                                          "the copy of Pomelo that is running, including the copy "
                                          "in the system tray."));
        QCOMPARE(box.icon, platform::MessageIcon::Warning);
        QCOMPARE(box.buttons, platform::MessageButtons::Ok);
    }
}

void TestSetup::uninstallWritesRestoreSet_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("data");
    for (const RestoreValue &value : kRestoreSet) {
        QTest::addRow("%s %s", value.key, *value.name ? value.name : "default")
            << QString::fromLatin1(value.key) << QString::fromLatin1(value.name)
            << QString::fromLatin1(value.data);
    }
}

void TestSetup::uninstallWritesRestoreSet()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, data);
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    setup::writeRestoreSet(classesRoot);
    QCOMPARE(classesRoot.readValue(key, name), data);
    QCOMPARE(classesRoot.subKeys(QString()),
             QStringList({".htm", ".html", "htmlfile", ".url", "InternetShortcut", "http", "https", "ftp"}));
}

void TestSetup::uninstallLeavesPomeloVerbInPlace()
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    for (const char *cls : {"htmlfile", "InternetShortcut", "http", "https", "ftp"}) {
        const QString shell = QLatin1String(cls) + QStringLiteral("\\shell");
        QVERIFY(classesRoot.writeValue(shell, QString(), QStringLiteral("POMELO")));
        QVERIFY(classesRoot.writeValue(shell + QStringLiteral("\\POMELO"), QString(), QStringLiteral("Pomelo")));
        QVERIFY(classesRoot.writeValue(shell + QStringLiteral("\\POMELO\\command"), QString(),
                                       QStringLiteral("\"/opt/pomelo/Pomelo\" %1")));
    }
    QVERIFY(classesRoot.writeValue(QStringLiteral(".html"), QString(), QStringLiteral("OtherBrowser.html")));

    setup::writeRestoreSet(classesRoot);

    QCOMPARE(classesRoot.readValue(QStringLiteral(".html"), QString()), QStringLiteral("htmlfile"));
    for (const char *cls : {"htmlfile", "InternetShortcut", "http", "https", "ftp"}) {
        const QString shell = QLatin1String(cls) + QStringLiteral("\\shell");
        QCOMPARE(classesRoot.readValue(shell, QString()), QStringLiteral("open"));
        QCOMPARE(classesRoot.readValue(shell + QStringLiteral("\\POMELO"), QString()), QStringLiteral("Pomelo"));
        QCOMPARE(classesRoot.readValue(shell + QStringLiteral("\\POMELO\\command"), QString()),
                 QStringLiteral("\"/opt/pomelo/Pomelo\" %1"));
    }
}

// The program finds Pomelo's files beside itself, ends with 0 whatever it is asked, and
// shares the registry store with Pomelo through the user's data folder.
void TestSetup::programRunsItsJobs()
{
    QTemporaryDir install;
    QTemporaryDir data;
    QVERIFY(QFile::copy(kSetupProgram, install.filePath(QStringLiteral("setup"))));
    writeFile(install.filePath(QStringLiteral("Pomelo")), "old");
    writeFile(install.filePath(QStringLiteral("upgrade")), "new");
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(data.path());
        process.start(install.filePath(QStringLiteral("setup")), arguments);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    };

    QVERIFY(run({}));
    QVERIFY(run({QStringLiteral("-upgrade")}));
    QCOMPARE(readFile(install.filePath(QStringLiteral("Pomelo"))), QByteArray("old"));
    QVERIFY(run({QStringLiteral("/Upgrade"), QStringLiteral("/uninstall")}));
    QCOMPARE(readFile(install.filePath(QStringLiteral("Pomelo"))), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(install.filePath(QStringLiteral("upgrade"))));
    QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("pomelo/registry/HKEY_CLASSES_ROOT.reg"))));

    QVERIFY(run({QStringLiteral("/UNINSTALL")}));
    const QByteArray written = readFile(data.filePath(QStringLiteral("pomelo/registry/HKEY_CLASSES_ROOT.reg")));
    QVERIFY(written.contains("[HKEY_CLASSES_ROOT\\ftp\\shell]\r\n@=\"open\"\r\n"));
    QVERIFY(written.contains("[HKEY_CLASSES_ROOT\\.htm]\r\n@=\"htmlfile\"\r\n\"Content Type\"=\"text/html\"\r\n"));
}

QTEST_GUILESS_MAIN(TestSetup)
#include "tst_setup.moc"
