#include <csignal>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Codepage.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

// The real program killed while it asks to restore the saved pages, right after the answer,
// and while reopening them fails: pages.dat must still list the pages, and the next start
// must offer them again. The question is a real window on a private X display, found and
// answered with xdotool as a user would.
namespace {

constexpr int StartTimeoutMs = 60000;

QByteArray fileLines(const QStringList &addresses)
{
    QByteArray bytes;
    for (const QString &address : addresses)
        bytes += platform::toCp936(address) + "\r\n";
    return bytes;
}

} // namespace

class TestCrashRestore : public QObject
{
    Q_OBJECT

    TestHttpServer m_server;
    SilentServer m_silent;
    QTemporaryDir m_folder;
    QProcess m_xvfb;
    QString m_display;
    QByteArray m_ini; // the settings a first start leaves, every key in place

    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    QByteArray readFile(const QString &name) const
    {
        return QFile::exists(filePath(name)) ? ::readFile(filePath(name)) : QByteArray("<missing>");
    }
    void writeFile(const QString &name, const QByteArray &bytes) const { ::writeFile(filePath(name), bytes); }
    // The settings of a start after a run that ended `properly` or not.
    QByteArray settings(bool properly) const
    {
        QByteArray ini = m_ini;
        return ini.replace("ProperlyClosed=\xB7\xF1\r\n", properly ? "ProperlyClosed=yes\r\n" : "ProperlyClosed=\xB7\xF1\r\n");
    }

    QProcess *startPomelo(const QStringList &arguments = {})
    {
        auto *process = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        process->setProcessEnvironment(environment);
        process->setProgram(filePath(QStringLiteral("Pomelo")));
        process->setArguments(arguments);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start();
        return process;
    }
    static void kill(QProcess *process)
    {
        ::kill(pid_t(process->processId()), SIGKILL);
        QVERIFY(process->waitForFinished());
        QCOMPARE(process->exitStatus(), QProcess::CrashExit);
    }

    QString x11(const QString &tool, const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        process.waitForFinished();
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }
    // A message box of the program on screen: the restore question, or an error box.
    QString messageBoxWindow() const
    {
        const QStringList windows = x11(QStringLiteral("xdotool"),
                                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("^Pomelo 6\\.5$")})
                                        .split(u'\n', Qt::SkipEmptyParts);
        for (const QString &window : windows) {
            if (x11(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE")})
                    .contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")))
                return window;
        }
        return QString();
    }
    QString waitForMessageBox(QProcess *process) const
    {
        QString window;
        const bool ended = QTest::qWaitFor([&] {
            window = messageBoxWindow();
            return !window.isEmpty() || process->state() == QProcess::NotRunning;
        }, StartTimeoutMs);
        return ended ? window : QString();
    }
    // Enter presses Yes, the question's default button. The key goes to the focused question
    // as a real key press and release: sent to the window itself, its release would fail once
    // the press has closed it, and Enter would stay held down for the next start's question.
    void answerYes(const QString &window) const
    {
        x11(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window,
                                        QStringLiteral("key"), QStringLiteral("Return")});
    }

    // The next start offers the pages: it asks (after a crash) and, answered Yes, opens each
    // of `paths`, on the silent server or the answering one.
    void nextStartOffers(const QStringList &paths, bool silent, bool asks)
    {
        m_server.clearRequests();
        m_silent.requests.clear();
        QProcess *next = startPomelo();
        if (asks) {
            const QString question = waitForMessageBox(next);
            QVERIFY2(!question.isEmpty(), "the restore question did not come");
            answerYes(question);
        }
        for (const QString &path : paths)
            QTRY_VERIFY2_WITH_TIMEOUT(silent ? m_silent.requests.contains(path) : m_server.wasRequested(path),
                                      qPrintable(path), StartTimeoutMs);
        kill(next);
    }

private slots:
    void initTestCase()
    {
        for (const char *tool : {"Xvfb", "xdotool", "xprop"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     "scripts/install-deps.sh installs it");
        // -noreset: between two starts no client is connected, and a server that resets then
        // refuses the next start's connection for a moment.
        m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                              QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                              QStringLiteral("-noreset")});
        QVERIFY(m_xvfb.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine(), 10000);
        m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());

        for (const char *page : {"/a.html", "/b.html", "/c.html", "/d.html"})
            m_server.route(QLatin1String(page), QByteArray("<html><head><title>") + page + "</title></head><body>"
                                                    + page + "</body></html>");

        // The program keeps its files beside itself: a folder of its own, with the settings a
        // first start leaves (a start after that writes no setting before it asks).
        QVERIFY(QFile::copy(inBuildTree(u"/src/Pomelo"), filePath(QStringLiteral("Pomelo"))));
        writeFile(QStringLiteral("pomelo.ini"),
                  platform::toCp936(QStringLiteral("[Pomelo Settings]\r\nShowTips=否\r\nStartsWithHomePage=否\r\n"
                                                   "CheckDefault=否\r\n")));
        QProcess *first = startPomelo();
        QTRY_VERIFY_WITH_TIMEOUT(readFile(QStringLiteral("pomelo.ini")).contains("ProperlyClosed="), StartTimeoutMs);
        kill(first);
        m_ini = readFile(QStringLiteral("pomelo.ini"));
        QVERIFY(m_ini.contains("ProperlyClosed=\xB7\xF1\r\n"));
        QVERIFY(m_ini.contains("OpenMax=yes\r\n"));
    }

    void cleanupTestCase()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished();
    }

    void init()
    {
        QFile::setPermissions(filePath(QStringLiteral("pomelo.ini")), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(filePath(QStringLiteral("recents.dat")));
        m_server.clearRequests();
        m_silent.requests.clear();
    }

    void killedWhileTheQuestionIsOpen_data()
    {
        QTest::addColumn<QString>("startedWith"); // the first start's address, if any
        QTest::addColumn<QString>("handedOver");  // a second start's address while asking
        QTest::newRow("nothing else happens") << QString() << QString();
        QTest::newRow("a page handed over loads meanwhile") << QString() << QStringLiteral("/d.html");
        QTest::newRow("started with an address that loads meanwhile") << QStringLiteral("/d.html") << QString();
    }
    void killedWhileTheQuestionIsOpen()
    {
        QFETCH(QString, startedWith);
        QFETCH(QString, handedOver);
        QStringList saved{QStringLiteral("/a.html"), QStringLiteral("/b.html"), QStringLiteral("/c.html")};
        const auto urls = [this](const QStringList &paths) {
            QStringList addresses;
            for (const QString &path : paths)
                addresses.append(m_server.url(path));
            return addresses;
        };
        writeFile(QStringLiteral("pomelo.ini"), settings(false));
        writeFile(QStringLiteral("pages.dat"), fileLines(urls(saved)));

        QProcess *pomelo = startPomelo(startedWith.isEmpty() ? QStringList() : urls({startedWith}));
        const QString question = waitForMessageBox(pomelo);
        QVERIFY2(!question.isEmpty(), "the restore question did not come");
        const QString extra = startedWith + handedOver;
        if (!handedOver.isEmpty()) {
            QProcess *second = startPomelo(urls({handedOver}));
            QVERIFY(second->waitForFinished(StartTimeoutMs));
            QCOMPARE(second->exitCode(), 0);
        }
        if (!extra.isEmpty()) {
            // The page saved the page list as it loaded; the saved pages stay in front of it.
            QTRY_VERIFY_WITH_TIMEOUT(readFile(QStringLiteral("pages.dat")).contains(extra.toLatin1()), StartTimeoutMs);
            saved.append(extra);
        }
        QVERIFY(!messageBoxWindow().isEmpty());
        kill(pomelo);

        QCOMPARE(readFile(QStringLiteral("pages.dat")), fileLines(urls(saved)));
        QVERIFY(readFile(QStringLiteral("pomelo.ini")).contains("ProperlyClosed=\xB7\xF1\r\n"));
        nextStartOffers(saved, false, true);
    }

    void killedRightAfterYes_data()
    {
        QTest::addColumn<bool>("waitForPages");
        QTest::newRow("at once") << false;
        QTest::newRow("pages reopened, none loaded") << true;
    }
    void killedRightAfterYes()
    {
        QFETCH(bool, waitForPages);
        // The saved pages never finish loading: only the restore itself can list them.
        const QStringList paths{QStringLiteral("/x.html"), QStringLiteral("/y.html"), QStringLiteral("/z.html")};
        QStringList saved;
        for (const QString &path : paths)
            saved.append(m_silent.url(path));
        writeFile(QStringLiteral("pomelo.ini"), settings(false));
        writeFile(QStringLiteral("pages.dat"), fileLines(saved));

        QProcess *pomelo = startPomelo();
        const QString question = waitForMessageBox(pomelo);
        QVERIFY2(!question.isEmpty(), "the restore question did not come");
        answerYes(question);
        if (waitForPages) {
            for (const QString &path : paths)
                QTRY_VERIFY_WITH_TIMEOUT(m_silent.requests.contains(path), StartTimeoutMs);
        }
        kill(pomelo);

        QCOMPARE(readFile(QStringLiteral("pages.dat")), fileLines(saved));
        QVERIFY(readFile(QStringLiteral("pomelo.ini")).contains("ProperlyClosed=\xB7\xF1\r\n"));
        nextStartOffers(paths, true, true);
    }

    void failedReopenKeepsThePages()
    {
        // A settings file nobody may write: the first page reopened stores its maximized state
        // and fails, and the error is shown.
        const QStringList paths{QStringLiteral("/a.html"), QStringLiteral("/b.html")};
        QStringList saved;
        for (const QString &path : paths)
            saved.append(m_server.url(path));
        writeFile(QStringLiteral("pomelo.ini"), settings(true));
        writeFile(QStringLiteral("pages.dat"), fileLines(saved));
        QVERIFY(QFile::setPermissions(filePath(QStringLiteral("pomelo.ini")), QFile::ReadOwner | QFile::ReadGroup));

        QProcess *pomelo = startPomelo();
        QVERIFY2(!waitForMessageBox(pomelo).isEmpty(), "no error was shown");
        kill(pomelo);
        QCOMPARE(readFile(QStringLiteral("pages.dat")), fileLines(saved));

        QVERIFY(QFile::setPermissions(filePath(QStringLiteral("pomelo.ini")), QFile::ReadOwner | QFile::WriteOwner));
        nextStartOffers(paths, false, false);
    }
};

QTEST_GUILESS_MAIN(TestCrashRestore)
#include "tst_crashrestore.moc"
