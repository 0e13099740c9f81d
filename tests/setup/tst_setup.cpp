/*
 * Tests the setup program at two levels: its functions called in process, and the built program
 * started as a process in temporary folders. The function tests hand upgrade() a probe and a
 * warning as callbacks, and give uninstall() a set of places below a temporary desktop folder, so
 * results can be read back from files and the registry store. The process tests steer the program
 * through environment variables and judge it by exit code, standard error and the files it leaves.
 * The classes root store is wiped before each test, because in-process tests write to the same
 * one.
 */
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "platform/association/Association.h"
#include "setup/RestoreSet.h"
#include "setup/SetupJob.h"
#include "setup/Upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using platform::MessageBoxScript;
using setup::PomeloProbe;
using setup::SetupJob;

namespace {

// The process tests copy this program next to the files it shall work on instead of running it
// from here.
const QString kSetupProgram = inBuildTree(u"/src/setup");



// Lists plain files only, sorted by name, so that results can be compared with a literal list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// An empty name stands for the key's default value.
struct RestoreValue
{
    const char *key, *name, *data;
};

// Ten values under eight top-level keys. The order here is not the order of writing, which
// uninstallWritesRestoreSet() checks separately.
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
    void upgradeStops_data();
    void upgradeStops();
    void uninstallWritesRestoreSet_data();
    void uninstallWritesRestoreSet();
    void uninstallLeavesPomeloVerbInPlace();
    void uninstallRemovesDesktopDefault();
    void programRunsItsJobs();
    void programTellsFailures_data();
    void programTellsFailures();

private:
    association::Places places(platform::RegistryStore &classesRoot) const;

    // Replaced in init(). Giving up the old object also deletes its folder, so no desktop file is
    // carried from one test to the next.
    std::unique_ptr<QTemporaryDir> m_desktop;
};

void TestSetup::initTestCase()
{
    // Must come before init(), which deletes the registry folder: in test mode the standard paths
    // lead to Qt's test locations and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    MessageBoxScript::reset();
}

void TestSetup::init()
{
    MessageBoxScript::reset();
    const platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    // Removes the whole folder that holds the hive file, so each test and each data row begins
    // with an empty classes root.
    QDir(QFileInfo(classesRoot.filePath()).absolutePath()).removeRecursively();
    m_desktop = std::make_unique<QTemporaryDir>();
}

association::Places TestSetup::places(platform::RegistryStore &classesRoot) const
{
    // Only paths are composed. None of these files or folders is created here, so a test makes
    // those it needs.
    return {classesRoot, QString(), m_desktop->filePath(QStringLiteral("applications")),
            m_desktop->filePath(QStringLiteral("icons")), m_desktop->filePath(QStringLiteral("mimeapps.list"))};
}

// The rows fix the rule: the first argument alone decides, it needs a slash, letter case does not
// matter and blanks are not trimmed. An unknown first argument means no job, even when a valid one
// follows.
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

// Each file in "before" is written with its own name as content. Afterwards the content of Pomelo
// tells where it came from: "upgrade" means the new program took its place, "Pomelo" that the old
// one stayed.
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
    // Setup's own file lies in the same folder and must come through unchanged.
    writeFile(dir.filePath(QStringLiteral("setup")), "setup");
    int probes = 0;
    bool warned = false;

    // The first callback tells whether Pomelo runs, the second shows the warning and returns
    // whether it could be shown. With a default probe the upgrade goes ahead without a warning.
    const std::optional<QString> failure = setup::upgrade(
        dir.path(),
        [&] {
            ++probes;
            return PomeloProbe{};
        },
        [&] {
            warned = true;
            return true;
        });

    // An empty result means success. Otherwise the string is the text to tell the user.
    QCOMPARE(failure, std::nullopt);
    QVERIFY(!warned);
    // The same two files are expected in all rows, so the new program was moved and not copied: no
    // "upgrade" file is left.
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
    // This test holds the lock itself and so plays the running Pomelo. The optional allows it to
    // be released in the middle of the upgrade.
    auto running = std::make_optional<platform::InstanceLock>(QLatin1String(setup::PomeloLockName));
    QVERIFY(running->acquired());
    int warnings = 0;
    bool replacedWhileRunning = false;

    // The real probe and the real warning are used here, so the lock and the message text are
    // tested along with the loop.
    const std::optional<QString> failure = setup::upgrade(dir.path(), setup::probePomelo, [&] {
        const bool shown = setup::showRunningWarning();
        // Looked at during each warning, since a replacement made too early could no longer be
        // told from a proper one at the end.
        replacedWhileRunning |= readFile(dir.filePath(QStringLiteral("Pomelo"))) != "old";
        // The lock is held through warnings one and two and let go during the third. The probe
        // that follows finds it free, so the count ends at exactly three.
        if (++warnings == 3)
            running.reset(); // the user ends Pomelo
        return shown;
    });

    QCOMPARE(failure, std::nullopt);
    QVERIFY(!replacedWhileRunning);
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

void TestSetup::upgradeStops_data()
{
    QTest::addColumn<PomeloProbe::State>("probed");
    QTest::addColumn<bool>("pomeloIsFolder");
    QTest::addColumn<QString>("failure"); // "%dir%" stands for the folder

    // The text after the blank line is the reason the probe gave, passed on to the user unchanged.
    QTest::newRow("probe cannot tell") << PomeloProbe::Unknown << false
                                       << "Setup cannot tell whether Pomelo is running, so the new copy "
                                          "was not installed.\n\nThe folder /x cannot be used: it is a file.";
    // When the warning cannot be shown, nobody can be asked to close Pomelo, so the upgrade gives
    // up after one try instead of looping.
    QTest::newRow("warning cannot be shown") << PomeloProbe::Running << false
                                             << "Pomelo is running, so the new copy was not installed.";
    QTest::newRow("old program cannot be deleted") << PomeloProbe::NotRunning << true
                                                   << "Unable to write to %dir%/Pomelo";
}

// The new program stays where it is, and the user learns why.
void TestSetup::upgradeStops()
{
    QFETCH(PomeloProbe::State, probed);
    QFETCH(bool, pomeloIsFolder);
    QFETCH(QString, failure);

    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("upgrade")), "new");
    if (pomeloIsFolder) {
        // The inner folder makes Pomelo a folder that is not empty, which neither deleting a file
        // nor removing an empty folder can clear away.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Pomelo/kept")));
    } else {
        writeFile(dir.filePath(QStringLiteral("Pomelo")), "old");
    }
    int warnings = 0;

    // The warning callback returns false, meaning it could not be shown. Only the Running row gets
    // that far: an unknown state ends the upgrade before any warning.
    const std::optional<QString> result = setup::upgrade(
        dir.path(),
        [&] {
            return PomeloProbe{probed, probed == PomeloProbe::Unknown
                                           ? QStringLiteral("The folder /x cannot be used: it is a file.")
                                           : QString()};
        },
        [&] {
            ++warnings;
            return false;
        });

    // The folder's name is known only at run time, so the placeholder is filled in here.
    QCOMPARE(result, std::make_optional(failure.replace("%dir%", dir.path())));
    QCOMPARE(warnings, probed == PomeloProbe::Running ? 1 : 0);
    // A stopped upgrade leaves both sides as they were, so it can be run again later.
    QCOMPARE(readFile(dir.filePath(QStringLiteral("upgrade"))), QByteArray("new"));
    if (pomeloIsFolder)
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Pomelo/kept"))).isDir());
    else
        QCOMPARE(readFile(dir.filePath(QStringLiteral("Pomelo"))), QByteArray("old"));
}

void TestSetup::uninstallWritesRestoreSet_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("data");
    // One row per value, labelled for example ".htm default" or ".htm Content Type".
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
    // Each row runs a whole uninstall over an empty hive and then checks its one value.
    QCOMPARE(setup::uninstall(places(classesRoot)), std::nullopt);
    QCOMPARE(classesRoot.readValue(key, name), data);
    // An ordered comparison: there are exactly these eight top-level keys, with .html ahead of
    // .htm.
    QCOMPARE(classesRoot.subKeys(QString()),
             QStringList({".html", ".htm", "htmlfile", ".url", "InternetShortcut", "http", "https", "ftp"}));
}

void TestSetup::uninstallLeavesPomeloVerbInPlace()
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    // Sets up each class as if Pomelo were its default verb, with a menu text and a command below
    // it.
    for (const char *cls : {"htmlfile", "InternetShortcut", "http", "https", "ftp"}) {
        const QString shell = QLatin1String(cls) + QStringLiteral("\\shell");
        QVERIFY(classesRoot.writeValue(shell, QString(), QStringLiteral("POMELO")));
        QVERIFY(classesRoot.writeValue(shell + QStringLiteral("\\POMELO"), QString(), QStringLiteral("Pomelo")));
        QVERIFY(classesRoot.writeValue(shell + QStringLiteral("\\POMELO\\command"), QString(),
                                       QStringLiteral("\"/opt/pomelo/Pomelo\" %1")));
    }
    // A claim by another browser, which the restore set overwrites like any other value.
    QVERIFY(classesRoot.writeValue(QStringLiteral(".html"), QString(), QStringLiteral("OtherBrowser.html")));

    QCOMPARE(setup::uninstall(places(classesRoot)), std::nullopt);

    QCOMPARE(classesRoot.readValue(QStringLiteral(".html"), QString()), QStringLiteral("htmlfile"));
    // Only the default verb goes back to "open". The POMELO keys below the shell key stay as they
    // were.
    for (const char *cls : {"htmlfile", "InternetShortcut", "http", "https", "ftp"}) {
        const QString shell = QLatin1String(cls) + QStringLiteral("\\shell");
        QCOMPARE(classesRoot.readValue(shell, QString()), QStringLiteral("open"));
        QCOMPARE(classesRoot.readValue(shell + QStringLiteral("\\POMELO"), QString()), QStringLiteral("Pomelo"));
        QCOMPARE(classesRoot.readValue(shell + QStringLiteral("\\POMELO\\command"), QString()),
                 QStringLiteral("\"/opt/pomelo/Pomelo\" %1"));
    }
}

// Pomelo is no longer the desktop's default for any type, the defaults of other programs stay,
// and neither a desktop entry nor an icon is left for a program that is gone.
void TestSetup::uninstallRemovesDesktopDefault()
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    const association::Places desktop = places(classesRoot);
    // Covers each case: Pomelo ahead of another program, another program alone, and Pomelo alone.
    // The entry under Added Associations must stay, since only the defaults are to change.
    writeFile(desktop.mimeAppsList, "[Added Associations]\ntext/html=pomelo.desktop;\n[Default Applications]\n"
                                    "text/html=pomelo.desktop;firefox.desktop;\ntext/plain=gedit.desktop;\n"
                                    "x-scheme-handler/http=pomelo.desktop;\napplication/x-mswinurl=pomelo.desktop;\n");
    QVERIFY(QDir().mkpath(desktop.applicationsFolder));
    writeFile(desktop.applicationsFolder + QStringLiteral("/pomelo.desktop"), "[Desktop Entry]\n");
    writeFile(desktop.applicationsFolder + QStringLiteral("/firefox.desktop"), "[Desktop Entry]\n");
    QVERIFY(QDir().mkpath(desktop.iconsFolder + QStringLiteral("/32x32/apps")));
    writeFile(desktop.iconsFolder + QStringLiteral("/32x32/apps/pomelo.png"), "picture");
    writeFile(desktop.iconsFolder + QStringLiteral("/32x32/apps/firefox.png"), "picture");

    QCOMPARE(setup::uninstall(desktop), std::nullopt);

    // Firefox moves up for text/html, and the two lines that named nothing but Pomelo are gone
    // altogether rather than left empty.
    QCOMPARE(readFile(desktop.mimeAppsList),
             QByteArray("[Added Associations]\ntext/html=pomelo.desktop;\n[Default Applications]\n"
                        "text/html=firefox.desktop;\ntext/plain=gedit.desktop;\n"));
    // Only Pomelo's own entry and icon are deleted. Those of the other program in the same folders
    // remain.
    QCOMPARE(filesIn(desktop.applicationsFolder), QStringList{"firefox.desktop"});
    QCOMPARE(filesIn(desktop.iconsFolder + QStringLiteral("/32x32/apps")), QStringList{"firefox.png"});
}

// The program finds Pomelo's files beside itself, ends with 0 whatever it is asked, and
// shares the registry store with Pomelo through the user's data folder.
void TestSetup::programRunsItsJobs()
{
    QTemporaryDir install;
    QTemporaryDir data;
    QTemporaryDir config;
    // The program works on the folder it lies in, so it needs a copy beside the Pomelo and upgrade
    // files.
    QVERIFY(QFile::copy(kSetupProgram, install.filePath(QStringLiteral("setup"))));
    writeFile(install.filePath(QStringLiteral("Pomelo")), "old");
    writeFile(install.filePath(QStringLiteral("upgrade")), "new");
    const QByteArray defaults = "[Default Applications]\nx-scheme-handler/http=pomelo.desktop;other.desktop;\n";
    writeFile(config.filePath(QStringLiteral("mimeapps.list")), defaults);
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("applications")));
    writeFile(data.filePath(QStringLiteral("applications/pomelo.desktop")), "[Desktop Entry]\n");
    // The XDG variables send the registry store and the desktop files to the temporary folders.
    // The working directory is deliberately not the install folder, so a program that searched
    // there would miss its files. True needs a normal end with exit code 0.
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(data.path());
        process.start(install.filePath(QStringLiteral("setup")), arguments);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    };

    // Neither a missing argument nor one with a dash starts a job, yet both end with 0 and the old
    // program stays.
    QVERIFY(run({}));
    QVERIFY(run({QStringLiteral("-upgrade")}));
    QCOMPARE(readFile(install.filePath(QStringLiteral("Pomelo"))), QByteArray("old"));
    // Two valid jobs are given and only the first runs. The missing hive file and the unchanged
    // mimeapps.list below prove that the uninstall was skipped.
    QVERIFY(run({QStringLiteral("/Upgrade"), QStringLiteral("/uninstall")}));
    QCOMPARE(readFile(install.filePath(QStringLiteral("Pomelo"))), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(install.filePath(QStringLiteral("upgrade"))));
    QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("pomelo/registry/HKEY_CLASSES_ROOT.reg"))));
    QCOMPARE(readFile(config.filePath(QStringLiteral("mimeapps.list"))), defaults);

    QVERIFY(run({QStringLiteral("/UNINSTALL")}));
    // The hive is a text file with CRLF line ends, in which "@" stands for a key's default value.
    const QByteArray written = readFile(data.filePath(QStringLiteral("pomelo/registry/HKEY_CLASSES_ROOT.reg")));
    QVERIFY(written.contains("[HKEY_CLASSES_ROOT\\ftp\\shell]\r\n@=\"open\"\r\n"));
    QVERIFY(written.contains("[HKEY_CLASSES_ROOT\\.htm]\r\n@=\"htmlfile\"\r\n\"Content Type\"=\"text/html\"\r\n"));
    QCOMPARE(readFile(config.filePath(QStringLiteral("mimeapps.list"))),
             QByteArray("[Default Applications]\nx-scheme-handler/http=other.desktop;\n"));
    QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("applications/pomelo.desktop"))));
}

void TestSetup::programTellsFailures_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("told"); // "%install%", "%data%", "%config%" and "%temp%" stand for the folders

    const QString runningWarning = "Pomelo Setup: Pomelo is currently running. In order to install a new "
                                   "copy, the running copy must be closed.\n\nPlease close the copy of "
                                   "Pomelo that is running, including the copy in the system tray.\n"
                                   "Pomelo Setup: Pomelo is running, so the new copy was not installed.\n";
    // The registry store names the file it could not write; setup adds nothing to that.
    const QString hiveUnwritable = "Unable to write to %data%/pomelo/registry/HKEY_CLASSES_ROOT.reg\n";
    // A hive that cannot be read is kept aside under a dated name ("*" stands for the rest) and
    // a new one written.
    const QString hiveKeptAside = QStringLiteral("注册表文件“%data%/pomelo/registry/HKEY_CLASSES_ROOT.reg”无法读取，"
                                                 "其中的设置不再生效。原文件已保留为“%data%/pomelo/registry/"
                                                 "HKEY_CLASSES_ROOT.reg.damaged-*");

    QTest::newRow("uninstall") << "/uninstall" << "" << 0 << "";
    // The one row with a message but exit code 0: the unreadable hive is moved aside, a new one is
    // written, and so the job still succeeds.
    QTest::newRow("uninstall, hive is a folder") << "/uninstall" << "hive is a folder" << 0 << hiveKeptAside;
    QTest::newRow("uninstall, registry folder is a file") << "/uninstall" << "registry is a file" << 1 << hiveUnwritable;
    QTest::newRow("uninstall, mimeapps.list is a folder")
        << "/uninstall" << "mimeapps.list is a folder" << 1
        << QStringLiteral("Pomelo Setup: 无法写入“%config%/mimeapps.list”，桌面的默认浏览器设置未能更改。\n");
    QTest::newRow("upgrade") << "/upgrade" << "" << 0 << "";
    // Two messages are expected. The warning goes to standard error, and because no box could be
    // shown, the upgrade then stops with its own reason.
    QTest::newRow("upgrade while Pomelo runs, no display") << "/upgrade" << "running" << 1 << runningWarning;
    QTest::newRow("upgrade while Pomelo runs, no runtime folder")
        << "/upgrade" << "running, no runtime folder" << 1 << runningWarning;
    // The lock's folder must be private to the user. With any other mode the probe cannot give an
    // answer, and the upgrade does not go ahead on a guess.
    QTest::newRow("upgrade, private folder planted")
        << "/upgrade" << "planted" << 1
        << "Pomelo Setup: Setup cannot tell whether Pomelo is running, so the new copy was not installed."
           "\n\nThe folder %temp%/pomelo-%uid% cannot be used: its mode is 0755, not 0700.\n";
    QTest::newRow("upgrade, old program cannot be deleted")
        << "/upgrade" << "Pomelo is a folder" << 1
        << "Pomelo Setup: Unable to write to %install%/Pomelo\n";
}

// Where no box can be shown the program writes what it would show to standard error; a job that
// failed ends with exit code 1.
void TestSetup::programTellsFailures()
{
    QFETCH(QString, argument);
    QFETCH(QString, situation);
    QFETCH(int, exitCode);
    QFETCH(QString, told);

    QTemporaryDir install, data, config, temp;
    QVERIFY(QFile::copy(kSetupProgram, install.filePath(QStringLiteral("setup"))));
    writeFile(install.filePath(QStringLiteral("upgrade")), "new");
    if (situation == "Pomelo is a folder")
        QVERIFY(QDir(install.path()).mkpath(QStringLiteral("Pomelo/kept")));
    else
        writeFile(install.filePath(QStringLiteral("Pomelo")), "old");
    const QString registry = data.filePath(QStringLiteral("pomelo/registry"));
    if (situation == "hive is a folder")
        QVERIFY(QDir().mkpath(registry + QStringLiteral("/HKEY_CLASSES_ROOT.reg")));
    if (situation == "mimeapps.list is a folder")
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("mimeapps.list")));
    if (situation == "registry is a file") {
        QVERIFY(QDir().mkpath(data.filePath(QStringLiteral("pomelo"))));
        writeFile(registry, "not a folder");
    }

    // A session without a runtime folder keeps the lock in the temporary folder, here as there.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This process takes the lock itself in some rows, so its own environment has to change as
    // well, not just the one passed to the program.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    // Runs even when a check leaves the function early, so later rows do not inherit the changed
    // folders. The lock is declared after it and is thus released first.
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemp);
    });
    // The same change is made for this process and for the program. If the two disagreed on the
    // folder, the program would look for the lock in another place and not find it.
    if (situation == "running, no runtime folder" || situation == "planted") {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
    }
    if (situation == "planted") {
        const QByteArray planted = QFile::encodeName(temp.filePath(QStringLiteral("pomelo-%1").arg(::getuid())));
        // The mode given to mkdir is narrowed by the umask, so chmod then sets exactly the 0755
        // that the expected message quotes.
        QCOMPARE(::mkdir(planted.constData(), 0700), 0);
        QCOMPARE(::chmod(planted.constData(), 0755), 0);
    }
    std::optional<platform::InstanceLock> running;
    // Matches both "running" and "running, no runtime folder".
    if (situation.startsWith("running")) {
        running.emplace(QLatin1String(setup::PomeloLockName));
        QVERIFY(running->acquired());
    }

    // With no display and no platform chosen the program cannot show a box, which is what sends
    // its messages to standard error.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(variable));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(install.filePath(QStringLiteral("setup")), {argument});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Fills in the folders of this run. Texts without placeholders pass through unchanged.
    told.replace("%install%", install.path())
        .replace("%data%", data.path())
        .replace("%config%", config.path())
        .replace("%temp%", temp.path())
        .replace("%uid%", QString::number(::getuid()));
    const QString stderrText = QString::fromLocal8Bit(process.readAllStandardError());
    // A trailing "*" marks a text whose end varies, here the date in the file name, so only the
    // part before it is compared.
    if (told.endsWith(QLatin1Char('*')))
        QVERIFY2(stderrText.startsWith(told.chopped(1)), qPrintable(stderrText));
    else
        QCOMPARE(stderrText, told);
    QCOMPARE(process.exitCode(), exitCode);
    // The new program takes the old one's place only in an upgrade that succeeded. After an
    // uninstall or a failure the upgrade file must still be there.
    const bool replaced = argument == "/upgrade" && exitCode == 0;
    QCOMPARE(QFileInfo::exists(install.filePath(QStringLiteral("upgrade"))), !replaced);
    // In the folder case there is no Pomelo file to read.
    if (situation != "Pomelo is a folder")
        QCOMPARE(readFile(install.filePath(QStringLiteral("Pomelo"))), QByteArray(replaced ? "new" : "old"));
}

// Runs without a GUI application, so the tests themselves need no display; the message boxes of
// the in-process tests are only recorded.
QTEST_GUILESS_MAIN(TestSetup)
#include "tst_setup.moc"
