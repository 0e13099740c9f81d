/*
 * Drives the main window with the real web engine against a local HTTP server and checks what the
 * address box, the travel lists and the lock show. init builds a new window before each test and
 * cleanup destroys it, while the server and its routes are set up once and shared. Pages are
 * reached by typing an address, by clicking links through script or by navigating directly.
 * Loading is asynchronous, so the tests poll or wait up to LoadTimeout before they rely on its
 * result. The four served pages link in a ring, which gives the travel lists a known order.
 */
#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolBar>

#include "tests/support/EngineTestMain.h"
#include "EngineWindowFixture.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "navigation/SecurityIndicator.h"
#include "navigation/TypedUrls.h"
#include "platform/RegistryStore.h"
#include "tests/support/TestHttpServer.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"
#include "tests/support/WindowPart.h"

namespace {

QByteArray linkedPage(const QByteArray &title, const QByteArray &next)
{
    return "<html><head><title>" + title + "</title></head><body><a id='next' href='" + next
           + "'>next</a></body></html>";
}

// An https address on 127.0.0.1 where nothing listens: its load fails at once.
QString refusedHttpsAddress()
{
    // Listening without naming a port makes the system pick a free one. Closing the probe frees it
    // again, so a connection to the returned port is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("https://127.0.0.1:%1/").arg(port);
}

// Takes connections and never answers them: a load there goes on until it is stopped.
class SilentServer : public QTcpServer
{
public:
    SilentServer()
    {
        listen(QHostAddress::LocalHost);
        // The loop drains the queue, because several connections may be waiting by the time the
        // signal is handled. The sockets belong to the server and are held, unanswered, until it
        // is destroyed.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                socket->setParent(this);
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/slow.html").arg(serverPort()); }
};

} // namespace

// The address bar with the real engine: typed addresses load, the travel lists follow links.
class TestNavigationEngine : public QObject
{
    Q_OBJECT

    TestHttpServer m_server;
    // Exists only between init and cleanup; window() and activeControl() must not be called
    // outside that span.
    std::unique_ptr<EngineWindow> m_started;

    TfrmPomeloMain *window() const { return m_started->window.get(); }
    // The cast is unchecked: there must be an active page, and its control must be a QtWebBrowser.
    QtWebBrowser *activeControl() const
    {
        return static_cast<QtWebBrowser *>(window()->services().pages.activePage()->WB());
    }

private slots:
    void initTestCase()
    {
        m_server.route(QStringLiteral("/a.html"), linkedPage("Page A", "/b.html"));
        m_server.route(QStringLiteral("/b.html"), linkedPage("Page B", "/c.html"));
        m_server.route(QStringLiteral("/c.html"), linkedPage("Page C", "/d.html"));
        m_server.route(QStringLiteral("/d.html"), linkedPage("Page D", "/a.html"));
    }
    void init() { m_started = std::make_unique<EngineWindow>(); }
    void cleanup() { m_started.reset(); }

    void typedAddressLoadsInTheActivePage()
    {
        TfrmPage *page = window()->services().pages.OpenPage(false, true);
        navigation::AddressBox *box = windowPart<navigation::AddressBar>(*window()).cbAddress();
        const QString typed = QStringLiteral("127.0.0.1:%1/a.html").arg(m_server.port());
        const QString expected = QStringLiteral("http://") + typed;
        // Selecting the old text first makes the typed keys replace it instead of adding to it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);

        QCOMPARE(window()->services().pages.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page->WB()->LocationURL(), expected, LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(page->windowTitle(), QStringLiteral("Page A"), LoadTimeout);
        QVERIFY(m_server.wasRequested(QStringLiteral("/a.html")));
        QCOMPARE(page->Url(), expected);
        QCOMPARE(box->currentText(), expected);
        // The completed address is what gets recorded, not the text as it was typed.
        QCOMPARE(platform::RegistryStore(platform::Hive::CurrentUser)
                     .readValue(navigation::TypedUrlsKey, QStringLiteral("Url1")),
                 std::optional<QString>(expected));
    }

    void threeLinksFillTheBackListAndTravelBack()
    {
        TfrmPage *page = m_started->open(m_server.url(QStringLiteral("/a.html")));
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->WB()->LocationURL(), m_server.url(QStringLiteral("/a.html")), LoadTimeout);
        // The script looks up the link in the document shown at that moment, so the address must
        // have changed before the next click.
        for (const char *next : {"/b.html", "/c.html", "/d.html"}) {
            activeControl()->page()->runJavaScript(QStringLiteral("document.getElementById('next').click()"));
            QTRY_COMPARE_WITH_TIMEOUT(page->Url(), m_server.url(QLatin1String(next)), LoadTimeout);
        }
        // Newest first: after a, b, c and d, the page shown is D and the list runs from C back to
        // A.
        QTRY_COMPARE_WITH_TIMEOUT(page->BackTitles(), (QStringList{"Page C", "Page B", "Page A"}), LoadTimeout);

        QToolBar *bar = window()->services().actions.MainToolBar();
        const int back = commands::FindItemByCaption(bar, QStringLiteral("后退"));
        QVERIFY(back >= 0);
        QMenu *menu = bar->actions().at(back)->menu();
        QTRY_COMPARE_WITH_TIMEOUT(menu->actions().size(), 3, LoadTimeout);
        // The menu follows the same order as the list, so index 2 of three is the oldest page.
        QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("Page A"));

        // One choice goes back three steps at once. The whole back list moves over to the forward
        // list, nearest page first: B, C, D.
        menu->actions().at(2)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(page->Url(), m_server.url(QStringLiteral("/a.html")), LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(page->ForwardTitles(), (QStringList{"Page B", "Page C", "Page D"}), LoadTimeout);
        QVERIFY(page->BackTitles().isEmpty());
        const int forward = commands::FindItemByCaption(bar, QStringLiteral("前进"));
        QTRY_COMPARE_WITH_TIMEOUT(bar->actions().at(forward)->menu()->actions().size(), 3, LoadTimeout);
    }

    // The closed lock stands for an https page whose certificate was accepted, nothing else:
    // an error page under an https address is not one, nor a plain http page after it.
    void lockFollowsTheShownPage()
    {
        const navigation::SecurityIndicator &lock = windowPart<navigation::AddressBar>(*window()).securityIndicator();
        TfrmPage *page = m_started->open(refusedHttpsAddress());
        QVERIFY(page);
        QCOMPARE(page->SecureLockIcon(), 0);
        QVERIFY(lock.ImgSecure()->isHidden());
        QVERIFY(!lock.ImgUnSecure()->isHidden());

        // The spy must exist before the navigation starts, or an early completion would be missed.
        QSignalSpy done(page->WB(), &WebBrowser::OnDocumentComplete);
        window()->services().pages.NavigatePage(page, m_server.url(QStringLiteral("/a.html")));
        QVERIFY(done.wait(LoadTimeout));
        QCOMPARE(page->Url(), m_server.url(QStringLiteral("/a.html")));
        QCOMPARE(page->SecureLockIcon(), 0);
        QVERIFY(lock.ImgSecure()->isHidden());
        QVERIFY(!lock.ImgUnSecure()->isHidden());
    }

    void stoppedLoadShowsNoLock()
    {
        const navigation::SecurityIndicator &lock = windowPart<navigation::AddressBar>(*window()).securityIndicator();
        TfrmPage *page = m_started->open(refusedHttpsAddress());
        QVERIFY(page);
        // Has to outlive the stop: destroying the server would drop the connection and end the
        // load by itself.
        SilentServer silent;
        window()->services().pages.NavigatePage(page, silent.url());
        // The stop command is triggered only once the load is known to be running; earlier there
        // might be nothing to stop.
        QTRY_VERIFY_WITH_TIMEOUT(page->WB()->Busy(), LoadTimeout);
        window()->services().actions.action(QStringLiteral("actStop"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!page->WB()->Busy(), LoadTimeout);
        QVERIFY(page->SecureLockIcon() != 6);
        QVERIFY(lock.ImgSecure()->isHidden());
    }
};

POMELO_ENGINE_TEST_MAIN(TestNavigationEngine)

#include "tst_navigation_engine.moc"
