#include <csignal>

#include <QFile>
#include <QProcess>
#include <QTest>

#include "tests/support/EngineTestMain.h"
#include "MainWindowStart.h"
#include "pages/browser/engine/QtEngineServices.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "pages/tabs/TabButton.h"
#include "pages/window/TfrmPage.h"
#include "platform/MessageBox.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestPaths.h"

// The real program with the real engine: pages load, survive a killed run, and come back.
class TestEngineLifecycle : public QObject
{
    Q_OBJECT

    TestHttpServer m_server;
    std::unique_ptr<MainWindowStart> m_start;

    QProcess *startPomelo(const QString &address)
    {
        auto *process = new QProcess(this);
        process->setProgram(m_start->folder.filePath(QStringLiteral("Pomelo")));
        process->setArguments({address});
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start();
        return process;
    }
    QByteArray readFile(const QString &name) const { return m_start->readFile(name); }
    // The pages file a run leaves with the second page in front of the first.
    QByteArray pagesFile() const
    {
        return (m_server.url(QStringLiteral("/b.html")) + QLatin1String("\r\n") + m_server.url(QStringLiteral("/a.html"))
                + QLatin1String("\r\n"))
            .toLatin1();
    }

private slots:
    void initTestCase()
    {
        m_server.route(QStringLiteral("/a.html"),
                       "<html><head><title>First &amp; A</title></head><body>A</body></html>");
        m_server.route(QStringLiteral("/b.html"),
                       "<html><head><title>\xe7\xac\xac\xe4\xba\x8c</title></head><body>B</body></html>");
    }
    // Every test has a program folder of its own.
    void init() { m_start = std::make_unique<MainWindowStart>(); }
    void cleanup() { m_start.reset(); }

    void killedRunLeavesItsPagesBehind()
    {
        // The program keeps its files beside itself: give it a folder of its own.
        QVERIFY(QFile::copy(inBuildTree(u"/src/Pomelo"),
                            m_start->folder.filePath(QStringLiteral("Pomelo"))));
        m_start->writeIni(MainWindowStart::QuietStart);
        QProcess *first = startPomelo(m_server.url(QStringLiteral("/a.html")));
        QVERIFY(first->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(readFile(QStringLiteral("pages.dat")).contains("a.html"), 30000);

        // A second start hands its address over and ends by itself with exit code 0.
        QProcess *second = startPomelo(m_server.url(QStringLiteral("/b.html")));
        QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 10000);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        const QByteArray expected = pagesFile();
        QTRY_COMPARE_WITH_TIMEOUT(readFile(QStringLiteral("pages.dat")), expected, 30000);
        ::kill(pid_t(first->processId()), SIGKILL);
        QVERIFY(first->waitForFinished());
        QVERIFY(readFile(QStringLiteral("pomelo.ini")).contains("ProperlyClosed=\xB7\xF1\r\n"));
        QCOMPARE(readFile(QStringLiteral("pages.dat")), expected);
    }

    // SIGTERM (a logout or shutdown sends it) ends the run as the exit command would, even with
    // the exit prompt on: nobody can answer it, so the pages are saved as its Yes saves them and
    // the prompt's setting stays as it was; the page joins the recent pages and the run counts as
    // properly ended.
    void terminatedRunEndsAsAnExit()
    {
        QVERIFY(QFile::copy(inBuildTree(u"/src/Pomelo"),
                            m_start->folder.filePath(QStringLiteral("Pomelo"))));
        m_start->writeIni(MainWindowStart::QuietStart + QStringList{QStringLiteral("ActionWhenExit=0")});
        QProcess *run = startPomelo(m_server.url(QStringLiteral("/a.html")));
        QVERIFY(run->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(readFile(QStringLiteral("pages.dat")).contains("a.html"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(readFile(QStringLiteral("pomelo.ini")).contains("ProperlyClosed=\xB7\xF1\r\n"), 30000);

        ::kill(pid_t(run->processId()), SIGTERM);
        QVERIFY(run->waitForFinished(30000));
        QCOMPARE(run->exitStatus(), QProcess::NormalExit);
        QCOMPARE(run->exitCode(), 0);
        const QByteArray ini = readFile(QStringLiteral("pomelo.ini"));
        QVERIFY(ini.contains("ProperlyClosed=yes\r\n"));
        QVERIFY(ini.contains("ActionWhenExit=0\r\n"));
        QCOMPARE(readFile(QStringLiteral("pages.dat")), (m_server.url(QStringLiteral("/a.html")) + QLatin1String("\r\n")).toLatin1());
        QVERIFY(readFile(QStringLiteral("recents.dat")).contains("a.html"));
    }

    void nextStartAsksAndRestoresWithTheActivePageInFront()
    {
        // What the killed run above leaves behind: its pages, and a start never ended properly.
        m_start->writeFile(QStringLiteral("pages.dat"), QString::fromLatin1(pagesFile()));
        platform::MessageBoxScript::answerNext(platform::MessageAnswer::Yes);
        QtEngineServices engine;
        const auto window = m_start->startWindow([] { return std::unique_ptr<WebBrowser>(createQtWebBrowser(nullptr)); }, engine,
                                                 {QStringLiteral("ProperlyClosed=否")});

        QCOMPARE(platform::MessageBoxScript::shown().size(), 1);
        QCOMPARE(platform::MessageBoxScript::shown().first().text,
                 QStringLiteral("Pomelo 上次非正常关闭。你是否要恢复所有打开的页面？"));
        QCOMPARE(window->services().pages.count(), 2);
        TfrmPage *front = window->services().pages.activePage();
        QCOMPARE(front->Url(), m_server.url(QStringLiteral("/b.html")));
        // The tabs show the titles once the pages have loaded.
        QTRY_COMPARE_WITH_TIMEOUT(front->TabButton()->Caption(), QStringLiteral("第二"), 30000);
        TfrmPage *back = window->services().pages.pages().at(1);
        QTRY_COMPARE_WITH_TIMEOUT(back->TabButton()->Caption(), QStringLiteral("First && A"), 30000);
        QCOMPARE(window->windowTitle(), QStringLiteral("第二 - Pomelo 6.5"));
        QTRY_COMPARE_WITH_TIMEOUT(front->IconIndex(), 9, 30000);
    }
};

POMELO_ENGINE_TEST_MAIN(TestEngineLifecycle)
#include "tst_engine_lifecycle.moc"
