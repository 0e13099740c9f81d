/*
 * Tests how a second start of the browser finds the first, hands over its target and ends, and
 * which folder the lock may use. Most tests let this process play the first copy by taking the
 * lock, and the cases that expect a hand-off also need a listening server. The second copy is
 * either this test program started again or the built Pomelo program. The tests wait on the event
 * loop, so the server in this process can answer while the child runs. What arrives is then
 * compared as text, and for the built program also replayed through a recording opener.
 */
#include "app/startup/CommandLineTail.h"
#include "app/startup/CommandTarget.h"
#include "app/startup/PageOpener.h"
#include "app/startup/SingleInstance.h"
#include "platform/HandOffClient.h"
#include "platform/HandOffServer.h"
#include "platform/InstanceLock.h"
#include "tests/support/TestPaths.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using platform::HandOffServer;

namespace {

// The test program run again as a second copy of the browser: the name it competes for comes
// from the environment, its target from its own command line.
constexpr char SecondCopyVariable[] = "POMELO_TEST_SECOND_COPY";

// Turns the outcome of the check into an exit code the parent can read: 0 when another copy was
// found, RefusedStartExitCode when the lock folder was refused. The 3 is for a copy that found
// itself first, so a test expecting 0 fails if the child did not see the parent's lock.
int runSecondCopy(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::optional<platform::InstanceLock> lock;
    switch (IsAnotherInstanceRunning(lock, CommandLineTail(), qEnvironmentVariable(SecondCopyVariable)).outcome) {
    case InstanceCheck::AnotherCopy:
        return 0;
    case InstanceCheck::Refused:
        return RefusedStartExitCode;
    case InstanceCheck::FirstCopy:
        break;
    }
    return 3;
}

const QString kPomeloProgram = inBuildTree(u"/src/Pomelo");

// Records what a received target opens, as the main window's pages would.
class RecordingOpener : public PageOpener
{
public:
    // The pointer is made up and has no object behind it; it is only non-null, so a caller that
    // checks it goes on to navigate. NavigatePage ignores it, and nothing may dereference it.
    TfrmPage *OpenPage(bool, bool) override
    {
        calls << QStringLiteral("open");
        return reinterpret_cast<TfrmPage *>(quintptr(0x1000));
    }
    void NavigatePage(TfrmPage *, const QString &address) override
    {
        calls << QStringLiteral("navigate ") + address;
    }

    QStringList calls;
};

// No runtime folder, and a temporary folder of the test's own, for the object's life.
class SessionWithoutRuntimeFolder
{
public:
    // The initialisers read both variables before the body changes them, so the destructor has the
    // old values to put back. The change affects this whole process and whatever it starts with
    // its own environment. An object of this class should be declared after the temporary folder
    // it names, so that the variables are restored before that folder is deleted.
    explicit SessionWithoutRuntimeFolder(const QString &temp)
        : m_runtime(qgetenv("XDG_RUNTIME_DIR")), m_temp(qgetenv("TMPDIR"))
    {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp));
    }
    ~SessionWithoutRuntimeFolder()
    {
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        qputenv("TMPDIR", m_temp);
    }

private:
    QByteArray m_runtime, m_temp;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondCopyHandsOffAndEnds_data();
    void secondCopyHandsOffAndEnds();
    void secondCopyBeforeMainWindowEnds();
    void refusedLockFolderHandsNothingOver();
    void secondPomelo_data();
    void secondPomelo();
    void runtimeFolderChoice_data();
    void runtimeFolderChoice();

private:
    QString m_name;
    int m_serial = 0;
};

// Qt Test calls this before each test function and again for each data row, so each row competes
// for a name of its own: the first gets Pomelo.Test.SingleInstance.1, the next ends in 2. A lock
// or server of one row cannot answer for another.
void TestSingleInstance::init()
{
    m_name = QStringLiteral("Pomelo.Test.SingleInstance.%1").arg(++m_serial);
}

void TestSingleInstance::secondCopyHandsOffAndEnds_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");

    const QFileInfo self(QCoreApplication::applicationFilePath());
    // The blank inside the folder name must arrive unchanged, with no quotes around the target.
    QTest::newRow("target with Chinese and blanks")
        << self.filePath() << QStringList{"/tmp/我的 网页/a b.htm"} << "/tmp/我的 网页/a b.htm";
    // A start without arguments still hands something over: the test expects one message, and that
    // message is empty.
    QTest::newRow("no target") << self.filePath() << QStringList{} << "";
    // "./" and the file name resolve only because the test sets the child's working folder to the
    // program's own. The two arguments arrive as one text joined by a blank.
    QTest::newRow("started by relative path")
        << "./" + self.fileName() << QStringList{"http://example.com/", "x"} << "http://example.com/ x";
}

void TestSingleInstance::secondCopyHandsOffAndEnds()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);

    // Declared here so that the lock is held until the test returns; were it released earlier, the
    // child would become the first copy and exit with 3.
    std::optional<platform::InstanceLock> lock;
    QCOMPARE(IsAnotherInstanceRunning(lock, "unused", m_name).outcome, InstanceCheck::FirstCopy);
    HandOffServer server;
    QVERIFY(server.listen(m_name));
    // The spy has to be connected before the child starts, or its message could arrive uncounted.
    QSignalSpy received(&server, &HandOffServer::received);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(SecondCopyVariable, m_name);
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(QCoreApplication::applicationDirPath());
    second.start(program, arguments);
    QVERIFY(second.waitForStarted());
    // This wait keeps the event loop turning, which lets the server in this thread take the
    // message. A blocking waitForFinished would give it no such chance.
    QTRY_COMPARE(second.state(), QProcess::NotRunning);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // Exactly one message is expected, so a hand-off delivered twice fails as well as one that is
    // missing.
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), text);
}

// The lock is held but no server listens, as when the first copy has not yet got its main window.
// The second copy must still end with 0 rather than start; its target is lost, and the test
// expects no more than that.
void TestSingleInstance::secondCopyBeforeMainWindowEnds()
{
    std::optional<platform::InstanceLock> lock;
    QCOMPARE(IsAnotherInstanceRunning(lock, QString(), m_name).outcome, InstanceCheck::FirstCopy);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(SecondCopyVariable, m_name);
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationFilePath(), {"http://lost/"});
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE(second.state(), QProcess::NotRunning);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

// A lock folder that is not the user's own may hold anyone's socket: the target is not even
// asked for.
void TestSingleInstance::refusedLockFolderHandsNothingOver()
{
    QTemporaryDir temp, elsewhere;
    QVERIFY(temp.isValid() && elsewhere.isValid());
    const SessionWithoutRuntimeFolder session(temp.path());
    // With XDG_RUNTIME_DIR gone, the lock folder is looked for under TMPDIR by user id, for
    // example pomelo-1000. A link planted under that very name therefore stands where the folder
    // should be.
    const QString planted = temp.filePath(QStringLiteral("pomelo-%1").arg(::getuid()));
    QVERIFY(QFile::link(elsewhere.path(), planted));

    bool asked = false;
    std::optional<platform::InstanceLock> lock;
    // The target is passed as a function here, not as text, so the test can see whether it was
    // called at all. The flag must stay false when the folder is refused.
    const InstanceCheck check = IsAnotherInstanceRunning(
        lock,
        [&] {
            asked = true;
            return QStringLiteral("http://example.com/");
        },
        m_name);

    QCOMPARE(check.outcome, InstanceCheck::Refused);
    QCOMPARE(check.refusal, QStringLiteral("Pomelo 无法确定是否已有一份正在运行，所以没有启动。\n\n"
                                           "The folder %1 cannot be used: it is a symbolic link.")
                                .arg(planted));
    QVERIFY(!asked);
    // The folder behind the link must still be empty, so nothing was created through it.
    // QDir::System is needed because sockets are not listed without it.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList{});
}

// The program itself started as a second copy, from a working folder of its own, without a
// display: what it hands over, what it tells and how it ends.
void TestSingleInstance::secondPomelo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("told");         // on standard error; "%temp%" and "%uid%" stand for themselves
    QTest::addColumn<QStringList>("received"); // by the first copy; "%folder%" is the working folder
    QTest::addColumn<QStringList>("opened");   // by the first copy from what it received

    // The name is made absolute before it is handed over, because the first copy runs in another
    // working folder. The first copy then reads the file and opens the address inside it.
    QTest::newRow("relative shortcut")
        << QStringList{"site.url"} << "" << 0 << "" << QStringList{"%folder%/site.url"}
        << QStringList{"open", "navigate http://example.com/页面"};
    // The trailing blank stays in the text that is handed over, and the ending is recognised in
    // capitals too. Opening must cope with both.
    QTest::newRow("relative shortcut in a sub-folder, trailing blank")
        << QStringList{"sub/SITE.URL "} << "" << 0 << "" << QStringList{"%folder%/sub/SITE.URL "}
        << QStringList{"open", "navigate http://example.org/"};
    // The joined text ends in .url but gets no folder in front. The first copy still opens a page
    // for it, with an empty address.
    QTest::newRow("address as it stands")
        << QStringList{"example.com/a", "b.url"} << "" << 0 << "" << QStringList{"example.com/a b.url"}
        << QStringList{"open", "navigate "};
    QTest::newRow("relative page file as it stands")
        << QStringList{"page.htm"} << "" << 0 << "" << QStringList{"page.htm"}
        << QStringList{"open", "navigate page.htm"};
    // Beyond code page 936, as GB18030 four-byte codes.
    QTest::newRow("address with Korean and emoji")
        << QStringList{"http://127.0.0.1:8080/search?q=柚子&k=한국어&e=😀"} << "" << 0 << ""
        << QStringList{"http://127.0.0.1:8080/search?q=柚子&k=한국어&e=😀"}
        << QStringList{"open", "navigate http://127.0.0.1:8080/search?q=柚子&k=한국어&e=😀"};
    QTest::newRow("page file with Korean and a no-break space")
        << QStringList{"한국\u00A0page.html"} << "" << 0 << "" << QStringList{"한국\u00A0page.html"}
        << QStringList{"open", "navigate 한국\u00A0page.html"};
    QTest::newRow("Korean shortcut holding an emoji address")
        << QStringList{"한국 사이트.url"} << "" << 0 << "" << QStringList{"%folder%/한국 사이트.url"}
        << QStringList{"open", "navigate http://127.0.0.1/?e=😀"};
    // The limit counts bytes, not characters: an emoji takes four, so 16384 of them make 65536,
    // one more than the 65535 allowed. The second copy tells so, exits with 1 and sends nothing.
    QTest::newRow("16 384 emoji")
        << QStringList{QStringLiteral("😀").repeated(16384)} << "" << 1
        << "Pomelo 6.5: 要打开的目标太长，无法交给正在运行的 Pomelo：它有 65536 字节，最多只能有 65535 字节。\n"
        << QStringList{} << QStringList{};
    QTest::newRow("target of 100 000 characters")
        << QStringList{QString(100000, u'x')} << "" << 1
        << "Pomelo 6.5: 要打开的目标太长，无法交给正在运行的 Pomelo：它有 100000 字节，最多只能有 65535 字节。\n"
        << QStringList{} << QStringList{};
    QTest::newRow("lock folder planted")
        << QStringList{"site.url"} << "planted" << 1
        << "Pomelo 6.5: Pomelo 无法确定是否已有一份正在运行，所以没有启动。\n\n"
           "The folder %temp%/pomelo-%uid% cannot be used: its mode is 0777, not 0700.\n"
        << QStringList{} << QStringList{};
}

void TestSingleInstance::secondPomelo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, situation);
    QFETCH(int, exitCode);
    QFETCH(QString, told);
    QFETCH(QStringList, received);
    QFETCH(QStringList, opened);

    QTemporaryDir folder, temp;
    QVERIFY(folder.isValid() && temp.isValid());
    // The address ends in bytes that are not UTF-8; the row for this shortcut expects them back as
    // 页面.
    writeFile(folder.filePath("site.url"), "[InternetShortcut]\r\nURL=http://example.com/\xd2\xb3\xc3\xe6\r\n");
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    writeFile(folder.filePath("sub/SITE.URL"), "[InternetShortcut]\r\nURL=http://example.org/\r\n");
    writeFile(folder.filePath("page.htm"), "<p>page</p>");
    // The literal is cut into pieces because a hex escape swallows each hex digit after it:
    // written together, \x949 would be read as one escape instead of a byte and the digit 9.
    writeFile(folder.filePath("한국 사이트.url"), "[InternetShortcut]\r\nURL=http://127.0.0.1/?e=\x94" "9\xFC" "6\r\n");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, or a platform plugin chosen for the test run could stand in for
    // the missing display.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(variable));
    // Only the planted row changes this process's variables. The child's environment was copied
    // before that, so the same two changes are made to it by hand below.
    std::optional<SessionWithoutRuntimeFolder> session;
    if (situation == "planted") {
        session.emplace(temp.path());
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
        const QString planted = temp.filePath(QStringLiteral("pomelo-%1").arg(::getuid()));
        QCOMPARE(::mkdir(QFile::encodeName(planted).constData(), 0700), 0);
        // mkdir's mode is cut down by the umask, so chmod is needed to get exactly the 0777 that
        // the expected message names.
        QCOMPARE(::chmod(QFile::encodeName(planted).constData(), 0777), 0);
    }

    // This process plays the first copy; a refused lock folder leaves it without one.
    std::optional<platform::InstanceLock> lock;
    HandOffServer server;
    QStringList texts;
    connect(&server, &HandOffServer::received, this, [&](const QString &text) { texts << text; });
    // No name is given, so the check competes for the same one as the real program. A Pomelo
    // already running in the session makes this false and fails the comparison below.
    const bool firstCopy = IsAnotherInstanceRunning(lock, QString()).outcome == InstanceCheck::FirstCopy;
    QCOMPARE(firstCopy, situation != "planted");
    if (firstCopy)
        QVERIFY(server.listen(OneInstanceName));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(folder.path());
    second.start(kPomeloProgram, arguments);
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromLocal8Bit(second.readAllStandardError()),
             told.replace("%temp%", temp.path()).replace("%uid%", QString::number(::getuid())));
    QCOMPARE(second.exitCode(), exitCode);

    if (firstCopy) {
        // Whatever the second copy sent has been served once a later hand-off has.
        auto next = std::async(std::launch::async, [] { return platform::sendHandOff(OneInstanceName, "next"); });
        // The sender waits for its answer on another thread, while this loop polls the future
        // without blocking and keeps the server served.
        QTRY_VERIFY(next.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QCOMPARE(next.get(), platform::HandOffResult::Delivered);
        // Exactly one marker must have come, and taking it out leaves only what the second copy
        // sent.
        QCOMPARE(texts.removeAll(QStringLiteral("next")), 1);
    }
    QCOMPARE(texts, received.replaceInStrings("%folder%", folder.path()));
    RecordingOpener pages;
    // Shortcuts are read only now, in this process, so the working folder must still exist. For
    // refused or overlong targets the list is empty and no page may open.
    for (const QString &text : texts)
        OpenCommandTarget(text, pages);
    QCOMPARE(pages.calls, opened);
}

// The columns hold folder names inside a temporary folder. An empty variable or system means that
// none is given, and an empty chosen means that no folder is accepted.
void TestSingleInstance::runtimeFolderChoice_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("the variable's folder") << "given" << "private" << "given";
    // A variable that is set but names no folder is not made good by the system's folder, even
    // though that one would pass.
    QTest::newRow("the variable names no folder") << "missing" << "private" << "";
    QTest::newRow("no variable: the system's private folder") << "" << "private" << "private";
    QTest::newRow("no variable, the system's folder open to others") << "" << "open" << "";
    QTest::newRow("no variable, the system's folder a link") << "" << "link" << "";
    QTest::newRow("no variable, no system folder") << "" << "missing" << "";
}

// Without the variable a session still finds the folder of the desktop session's copy, but only
// where nobody else can have planted it.
void TestSingleInstance::runtimeFolderChoice()
{
    QFETCH(QString, variable);
    QFETCH(QString, system);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    // An empty name stays an empty path; filePath would otherwise turn it into the temporary
    // folder itself.
    const auto folder = [&dir](const QString &name) { return name.isEmpty() ? QString() : dir.filePath(name); };
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("given")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("private")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("open")));
    QVERIFY(QFile::setPermissions(folder(QStringLiteral("private")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // This gives mode 0705, private but for reading and entering by others, which is enough to be
    // refused.
    QVERIFY(QFile::setPermissions(folder(QStringLiteral("open")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                    | QFile::ReadOther | QFile::ExeOther));
    // The link points to the folder that is accepted under its own name, so only its being a link
    // can be the reason for refusal.
    QVERIFY(QFile::link(folder(QStringLiteral("private")), folder(QStringLiteral("link"))));
    QCOMPARE(platform::runtimeFolder(folder(variable), folder(system)), folder(chosen));
}

int main(int argc, char **argv)
{
    // This must come before Qt Test sees the command line: in a second copy the arguments are the
    // target, and qExec would take them for test names or options.
    if (qEnvironmentVariableIsSet(SecondCopyVariable))
        return runSecondCopy(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
