/*
 * Drives a real web engine against local HTTP servers and checks that erased cookies, cached pages
 * and visit history are gone. Each test first proves that the data was there, then calls one
 * erasure, then looks again from outside: at the headers and fetches a server saw, at what a
 * script reads, or at the bytes on disk. A new server, engine services and browser are built for
 * each test, while the application folder is set once and shared by the whole run.
 */
#include "tests/support/EngineTestMain.h"
#include "core/settings/Settings.h"
#include "pages/browser/engine/BrowserEngine.h"
#include "pages/browser/engine/QtEngineServices.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "platform/history/UrlHistoryStore.h"
#include "privacy/Erasing.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QHash>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <memory>

namespace {

// Milliseconds. This is an upper bound, not a delay: the waits that use it return as soon as their
// condition holds.
constexpr int LoadTimeout = 20000;
// Long enough for a page of this server under load; a load still going then has stalled.
constexpr int StallTimeout = 8000;

// Title and body go in unescaped, so a caller can pass a script element as the body, as the cookie
// test does.
QByteArray titledPage(const QByteArray &title, const QByteArray &body = {})
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// An HTTP server on 127.0.0.1 whose pages the engine may keep in its cache for an hour, and
// that counts how often each path was fetched.
class CachingServer : public QObject
{
public:
    CachingServer()
    {
        // Port 0 lets the system pick a free port, which url() reads back from the server.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }
    int fetched(const QString &path) const { return m_fetched.value(path); }

private:
    void serve(QTcpSocket *socket)
    {
        // A request may arrive in pieces, so the part received so far is kept on the socket itself
        // until the blank line that ends the head has come.
        const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        if (!head.contains("\r\n\r\n")) {
            socket->setProperty("head", head);
            return;
        }
        socket->setProperty("head", QByteArray());
        // The request line "GET /cached HTTP/1.1" splits into three parts, of which index 1 is
        // "/cached". A line without a second part gives an empty path.
        const QString path = QString::fromLatin1(head.left(head.indexOf("\r\n")).split(' ').value(1));
        ++m_fetched[path];
        const QByteArray body = titledPage(path.toLatin1());
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: max-age=3600\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // The socket closes only after the pending bytes are written, so the answer is not cut
        // off.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, int> m_fetched;
};

// Whether any file below the folder holds the bytes.
bool filesHold(const QString &folder, const QByteArray &bytes)
{
    // A missing folder counts as not holding the bytes, so a "no" means something only after an
    // earlier "yes".
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        if (readFile(files.next()).contains(bytes))
            return true;
    }
    return false;
}

} // namespace

// The engine erasures against the real engine profile: cookies a page set, cached pages and
// the history of visited pages are gone for the next page.
class TestErasingEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void erasedCookiesAreNotSentNorSeen();
    void erasedCacheFetchesAgain();
    void erasedHistoryLeavesNoAddressInTheFile();

private:
    bool navigate(const QString &address);
    bool navigateDespiteStalls(const QString &address);
    QVariant evaluate(const QString &script);

    QTemporaryDir m_appFolder;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QtEngineServices> m_services;
    std::unique_ptr<QtWebBrowser> m_browser;
};

void TestErasingEngine::initTestCase()
{
    QVERIFY(m_appFolder.isValid());
    settings::setAppFolder(m_appFolder.path());
}

void TestErasingEngine::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_services = std::make_unique<QtEngineServices>();
    // Ownership passes from the returned pointer to m_browser. The cast is unchecked and relies on
    // these services making a QtWebBrowser, whose page() evaluate() needs.
    m_browser.reset(static_cast<QtWebBrowser *>(m_services->createBrowser().release()));
    m_browser->resize(800, 600);
    m_browser->show();
}

void TestErasingEngine::cleanup()
{
    // Taken down in the reverse order of init(): the browser goes before the services that made
    // it.
    m_browser.reset();
    m_services.reset();
    m_server.reset();
}

bool TestErasingEngine::navigate(const QString &address)
{
    // Only the completion signal counts here; which address ended up shown is not checked.
    QSignalSpy done(m_browser.get(), &WebBrowser::OnDownloadComplete);
    m_browser->Navigate2(address);
    return done.wait(LoadTimeout);
}

// Right after its cache was cleared, the engine now and then leaves a load hanging for good;
// stopped and asked again, the page loads. Anything loaded counts only once it shows the address.
bool TestErasingEngine::navigateDespiteStalls(const QString &address)
{
    // At worst three rounds of two 8-second waits, 48 seconds in all. A load that completes on
    // another address fails at once and is not tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QSignalSpy done(m_browser.get(), &WebBrowser::OnDownloadComplete);
        m_browser->Navigate2(address);
        if (done.wait(StallTimeout))
            return m_browser->LocationURL() == address;
        // The completion caused by Stop() is waited for here, so that the next attempt does not
        // take it for its own.
        QSignalSpy stopped(m_browser.get(), &WebBrowser::OnDownloadComplete);
        m_browser->Stop();
        stopped.wait(StallTimeout);
    }
    return false;
}

QVariant TestErasingEngine::evaluate(const QString &script)
{
    QVariant result;
    bool answered = false;
    m_browser->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        answered = true;
    });
    // The script's answer comes through the event loop, which must keep running meanwhile. A
    // timeout gives a text of its own because an empty string is a valid answer, the very one
    // expected after the erasure.
    if (!QTest::qWaitFor([&] { return answered; }, LoadTimeout))
        return QStringLiteral("(no answer)");
    return result;
}

void TestErasingEngine::erasedCookiesAreNotSentNorSeen()
{
    // The max-age makes this a persistent cookie rather than a session one, and path=/ makes it
    // apply to /before and /after too.
    m_server->route(QStringLiteral("/set"),
                    titledPage("Set", "<script>document.cookie = 'secret=kept; max-age=3600; path=/';</script>"));
    m_server->route(QStringLiteral("/before"), titledPage("Before"));
    m_server->route(QStringLiteral("/after"), titledPage("After"));
    QVERIFY(navigate(m_server->url(QStringLiteral("/set"))));
    QCOMPARE(evaluate(QStringLiteral("document.cookie")).toString(), QStringLiteral("secret=kept"));
    QVERIFY(navigate(m_server->url(QStringLiteral("/before"))));
    // Pairs the two lists by position: the index of the first request for the path picks its
    // Cookie header. A path never requested gives an empty value, the same as no cookie, hence the
    // separate wasRequested() check below.
    const auto cookieSentWith = [this](const QString &path) {
        return m_server->headerValues("Cookie").value(m_server->requests().indexOf(path));
    };
    QCOMPARE(cookieSentWith(QStringLiteral("/before")), QByteArray("secret=kept"));

    privacy::EraseCookies(*m_services);
    // The next page asks at once, without waiting for anything.
    QVERIFY(navigate(m_server->url(QStringLiteral("/after"))));

    QVERIFY(m_server->wasRequested(QStringLiteral("/after")));
    QCOMPARE(cookieSentWith(QStringLiteral("/after")), QByteArray());
    QCOMPARE(evaluate(QStringLiteral("document.cookie")).toString(), QString());
}

void TestErasingEngine::erasedCacheFetchesAgain()
{
    CachingServer server;
    const QString cached = server.url(QStringLiteral("/cached"));
    const QByteArray key = cached.toLatin1();
    QVERIFY(navigate(cached));
    QVERIFY(navigate(server.url(QStringLiteral("/elsewhere"))));
    QVERIFY(navigate(cached));
    // The engine kept the page: the second visit did not fetch it.
    QCOMPARE(server.fetched(QStringLiteral("/cached")), 1);
    // The cache may reach the disk later than the page is shown. Without this wait the search
    // after the erasure could succeed merely because nothing had been written yet.
    QTRY_VERIFY_WITH_TIMEOUT(filesHold(BrowserEngine::cachePath(), key), LoadTimeout);

    privacy::EraseTemporaryFiles(*m_services);

    // The cache's files let go of the page, and the next visit fetches it again.
    QTRY_VERIFY_WITH_TIMEOUT(!filesHold(BrowserEngine::cachePath(), key), LoadTimeout);
    QVERIFY(navigateDespiteStalls(server.url(QStringLiteral("/elsewhere-again"))));
    QVERIFY(navigateDespiteStalls(cached));
    // At least two, not exactly two, because a stalled load that is asked again may fetch the page
    // once more.
    QCOMPARE_GE(server.fetched(QStringLiteral("/cached")), 2);
}

void TestErasingEngine::erasedHistoryLeavesNoAddressInTheFile()
{
    const QByteArray secret = "/secret-visit-address";
    m_server->route(QString::fromLatin1(secret), titledPage("Secret visit"));
    UrlHistoryStore &history = m_services->history();
    QVERIFY(navigate(m_server->url(QString::fromLatin1(secret))));
    QTRY_VERIFY_WITH_TIMEOUT(!history.search(QString::fromLatin1(secret)).isEmpty(), LoadTimeout);
    QVERIFY(history.flush());
    // SQLite may still hold a new row in its write-ahead log, so the address may be in either
    // file. After the erasure it must be in neither.
    QVERIFY(readFile(history.filePath()).contains(secret) || readFile(history.filePath() + "-wal").contains(secret));

    QVERIFY(privacy::EraseHistory(*m_services));

    QVERIFY(history.enumerate().isEmpty());
    for (const QString &suffix : {QString(), QStringLiteral("-wal")})
        QVERIFY2(!readFile(history.filePath() + suffix).contains(secret), qPrintable(suffix));
}

POMELO_ENGINE_TEST_MAIN(TestErasingEngine)
#include "tst_erasing_engine.moc"
