#include <QSignalSpy>
#include <QTest>

#include "CommandLineFixture.h"
#include "EngineWindowFixture.h"
#include "app/EarlyStart.h"
#include "platform/history/UrlHistoryStore.h"
#include "tests/support/TestHttpServer.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "tests/support/WindowPart.h"

#include <QComboBox>

namespace {

// How often the server was asked for the path.
int requestsFor(const TestHttpServer &server, const QString &path)
{
    return int(server.requests().count(path));
}

// The command-line target asked for early, as the program asks for it.
std::unique_ptr<WebBrowser> startTargetEarly(QtEngineServices &engine)
{
    return StartTargetEarly(engine, std::bind_front(&QtEngineServices::startBrowserEarly, &engine));
}

// The main window, shown, whose first page window takes `early` and every later one a new
// control; then, as the program does once its window is built, the target asked for early into
// `early`. The window's start has not run yet.
std::unique_ptr<TfrmPomeloMain> windowThenEarlyTarget(std::unique_ptr<WebBrowser> &early, QtEngineServices &engine)
{
    auto window = MainWindowStart::showWindow(
        [&early, &engine] { return early ? std::move(early) : engine.createBrowser(); }, engine);
    window->resize(1000, 700);
    early = startTargetEarly(engine);
    return window;
}

} // namespace

// A start whose command line names a web address asks the engine for it once the window is
// built, before the start opens its pages; the page window the start opens for the target takes
// that load over.
class TestEarlyStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_server.route(QStringLiteral("/early.html"),
                       "<html><head><title>\xe6\x97\xa9 Early</title></head><body>early</body></html>");
        m_server.route(QStringLiteral("/other.html"), "<html><head><title>Other</title></head><body>other</body></html>");
    }
    void init()
    {
        m_start = std::make_unique<MainWindowStart>();
        m_start->writeIni(MainWindowStart::QuietStart);
        m_server.clearRequests();
    }
    void cleanup() { m_start.reset(); }

    // The load may even end before the start opens the target's page window: what it reported
    // reaches the page window all the same, and the page is not loaded twice.
    void theTargetsPageWindowTakesTheLoadOver()
    {
        const QString address = m_server.url(QStringLiteral("/early.html"));
        CommandLine commandLine(address);
        QtEngineServices engine;
        std::unique_ptr<WebBrowser> early;
        auto window = windowThenEarlyTarget(early, engine);
        QVERIFY(early);
        QSignalSpy navigated(early.get(), &WebBrowser::OnNavigateComplete2);
        QTRY_VERIFY_WITH_TIMEOUT(early->Document() && !early->Busy(), LoadTimeout);
        QCOMPARE(navigated.count(), 0);
        QCOMPARE(window->services().pages.count(), 0);

        MainWindowStart::finishStart(*window);

        QCOMPARE(window->services().pages.count(), 1);
        TfrmPage *page = window->services().pages.activePage();
        QTRY_COMPARE(page->TabCaption(), QStringLiteral("早 Early"));
        QCOMPARE(page->Url(), address);
        QCOMPARE(windowPart<navigation::AddressBar>(*window).cbAddress()->currentText(), address);
        QCOMPARE(navigated.count(), 1);
        QCOMPARE(requestsFor(m_server, QStringLiteral("/early.html")), 1);
        engine.history().flush();
        const QList<UrlHistoryEntry> visits = engine.history().enumerate();
        QVERIFY(std::any_of(visits.cbegin(), visits.cend(), [&](const UrlHistoryEntry &entry) {
            return entry.url == address && entry.title == QStringLiteral("早 Early");
        }));
    }

    // A second start's page that comes before the start's own gets the early control: it shows
    // its own address and nothing of the early load, and the target still opens in its turn.
    void aPageHandedOverFirstShowsOnlyItsOwn()
    {
        const QString target = m_server.url(QStringLiteral("/early.html"));
        const QString handed = m_server.url(QStringLiteral("/other.html"));
        CommandLine commandLine(target);
        QtEngineServices engine;
        std::unique_ptr<WebBrowser> early;
        auto window = windowThenEarlyTarget(early, engine);
        QVERIFY(early);
        QTRY_VERIFY_WITH_TIMEOUT(early->Document() && !early->Busy(), LoadTimeout);

        window->WMCopyData(handed);
        MainWindowStart::finishStart(*window);

        QCOMPARE(window->services().pages.count(), 2);
        const auto captionAt = [&window](const QString &address) {
            const QList<TfrmPage *> pages = window->services().pages.pages();
            const auto page = std::find_if(pages.cbegin(), pages.cend(),
                                           [&](const TfrmPage *each) { return each->Url() == address; });
            return page == pages.cend() ? QStringLiteral("(no page)") : (*page)->TabCaption();
        };
        QTRY_COMPARE(captionAt(handed), QStringLiteral("Other"));
        QTRY_COMPARE(captionAt(target), QStringLiteral("早 Early"));
        // The handed page's control is the early one; the target came in a control of its own.
        QCOMPARE(requestsFor(m_server, QStringLiteral("/early.html")), 2);
    }

    // Settings the page must load under are in force from the first request: here, no pictures.
    void theEarlyLoadFollowsTheContentSettings()
    {
        m_start->writeIni(MainWindowStart::QuietStart + QStringList{QStringLiteral("ShowPictures=否")});
        CommandLine commandLine(m_server.url(QStringLiteral("/early.html")));
        QtEngineServices engine;
        std::unique_ptr<WebBrowser> early = startTargetEarly(engine);
        QVERIFY(early);
        QVERIFY(!early->downloadOptions().testFlag(WebBrowser::DLCTL_DLIMAGES));
    }

    // Only a target a page window loads as it stands is asked for early.
    void aScriptTargetWaitsForItsTurn()
    {
        CommandLine commandLine(QStringLiteral("javascript:alert(1)"));
        QtEngineServices engine;
        QVERIFY(!startTargetEarly(engine));
    }

private:
    TestHttpServer m_server;
    std::unique_ptr<MainWindowStart> m_start;
};

POMELO_WINDOW_TEST_MAIN(TestEarlyStart)
#include "tst_earlystart_engine.moc"
