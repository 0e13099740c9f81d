/*
 * Drives a real web engine widget against a local HTTP server and checks the signals, history,
 * travel log, download options and input handling it offers to the rest of the program. A test
 * registers pages on the server, starts a navigation or sends input, waits in the event loop for
 * the outcome, then compares the recorded events, the browser's state and the server's list of
 * requests. The settings folder is chosen once, before the first browser exists, while server and
 * browser are made anew for each test row. Checks that something was not requested come after a
 * later step has finished, so that a wrong request would have had time to show.
 */
#include "tests/support/EngineTestMain.h"
#include "tests/support/EventLoopWait.h"
#include "core/settings/Settings.h"
#include "pages/browser/engine/BrowserEngine.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "platform/RegistryStore.h"
#include "tests/support/PageInput.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/browser/BrowserEventLog.h"
#include "tests/support/browser/FakeWebBrowser.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <functional>
#include <memory>

namespace {

// In milliseconds, as QSignalSpy::wait() takes it. It is a ceiling and not a delay: a wait ends as
// soon as its signal arrives.
constexpr int LoadTimeout = 20000;

// Keeps the order of the entries, so comparing the result checks the travel log's order as well as
// its content.
QStringList titles(const QList<WebBrowser::TravelLogEntry> &entries)
{
    QStringList result;
    for (const WebBrowser::TravelLogEntry &entry : entries)
        result.append(entry.title);
    return result;
}

// Both parts go in unescaped: markup in the body becomes real elements, and the title must hold
// none.
QByteArray titledPage(const QByteArray &title, const QByteArray &body = {})
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

} // namespace

// State kept outside m_server and m_browser outlasts a test: the settings folder, the shared
// engine's history and the stored start page. A test that depends on one of these sets it first or
// compares it with a value taken beforehand.
class TestWebBrowserEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadRaisesEventsInOrder();
    void fakeRaisesANavigationLikeTheEngine();
    void completedNavigationIsRecordedWithItsTitle();
    void backForwardStateAndTravelLog();
    void stoppedPageReportsTheHistory();
    void moveInsideTheDocumentReportsTheAddress();
    void cancelledNavigationIsNotRequested_data();
    void cancelledNavigationIsNotRequested();
    void downloadOptionsApplyAtTheNextNavigation_data();
    void downloadOptionsApplyAtTheNextNavigation();
    void refreshAppliesChangedOptions();
    void scriptWindowRefusedOpensNothing();
    void scriptWindowPermittedLoadsInTheTarget();
    void goHomeOpensTheStartPage_data();
    void goHomeOpensTheStartPage();
    void loadFromStringsReplacesTheDocument_data();
    void loadFromStringsReplacesTheDocument();
    void hoveringALinkShowsItsAddress();
    void contextMenuIsOfferedFirst_data();
    void contextMenuIsOfferedFirst();

private:
    bool navigate(QtWebBrowser *browser, const QString &address);
    QString bodyText(QtWebBrowser *browser);

    QTemporaryDir m_appFolder;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QtWebBrowser> m_browser;
};

void TestWebBrowserEngine::initTestCase()
{
    // The engine reads its settings as it starts; they stay in a folder of the test's own.
    QVERIFY(m_appFolder.isValid());
    // Has to come before the first createQtWebBrowser(). Qt Test calls initTestCase() once, ahead
    // of every init(), which gives that order.
    settings::setAppFolder(m_appFolder.path());
}

void TestWebBrowserEngine::init()
{
    // A new server has no routes and no recorded requests, so a test registers the pages it needs
    // itself.
    m_server = std::make_unique<TestHttpServer>();
    // The browser has no parent widget, so the unique_ptr is its only owner. The cast gives the
    // tests page(), which they use to run scripts and send input.
    m_browser.reset(static_cast<QtWebBrowser *>(createQtWebBrowser(nullptr)));
    // The mouse tests rely on this size: their points, up to (600, 500), have to lie inside the
    // page.
    m_browser->resize(800, 600);
    m_browser->show();
}

void TestWebBrowserEngine::cleanup()
{
    // The browser goes first, so no page is still loading from the server when that is destroyed.
    m_browser.reset();
    m_server.reset();
}

// Returns false when the address has not completed within LoadTimeout. The address must be spelled
// just as LocationURL() reports it, so a page that redirects elsewhere would time out here.
bool TestWebBrowserEngine::navigate(QtWebBrowser *browser, const QString &address)
{
    // A navigation cancelled just before may still report its end: wait for this one's.
    bool completed = false;
    // Connected before Navigate2(), so that an early completion is not missed. The flag latches:
    // with "/after" wanted, a late completion while the location is still "/start" leaves it
    // false, and once it is true no later signal clears it.
    const QMetaObject::Connection done = connect(browser, &WebBrowser::OnDocumentComplete, this, [&] {
        completed = completed || browser->LocationURL() == address;
    });
    browser->Navigate2(address);
    const bool arrived = waitUntil([&] { return completed; }, LoadTimeout);
    // The handler refers to locals of this call, so it must be gone before the return, whether the
    // page arrived or not.
    disconnect(done);
    return arrived;
}

// Returns the markup of the whole document, head included. The script's answer comes through a
// callback, so the event loop has to run until it does; on a timeout a marker text is returned,
// which then appears in the failure message.
QString TestWebBrowserEngine::bodyText(QtWebBrowser *browser)
{
    QString text;
    bool answered = false;
    browser->page()->runJavaScript(QStringLiteral("document.documentElement.outerHTML"),
                                   [&](const QVariant &result) {
                                       text = result.toString();
                                       answered = true;
                                   });
    if (!waitUntil([&] { return answered; }, LoadTimeout))
        return QStringLiteral("(no answer)");
    return text;
}

void TestWebBrowserEngine::loadRaisesEventsInOrder()
{
    // The frame gives the load a second document, so that completions of the top page and of a
    // frame can be told apart and put in order.
    m_server->route("/a", titledPage("Page A", "<iframe src='/frame'></iframe>"));
    m_server->route("/frame", titledPage("Frame"));
    BrowserEventLog log(m_browser.get());
    // Before the first navigation there is no document; the same call is checked again at the end,
    // where there must be one.
    QVERIFY(!m_browser->Document());

    const QString url = m_server->url("/a");
    QVERIFY(navigate(m_browser.get(), url));

    const QStringList &events = log.events;
    QCOMPARE(events.first(), "before " + url);
    QCOMPARE(events.at(1), QStringLiteral("progress 1/0"));
    // Comparing with a list of one entry also proves that the completion was reported once and not
    // repeated.
    QCOMPARE(log.matching("complete top "), QStringList{"complete top " + url});
    QCOMPARE(log.matching("complete frame "), QStringList{"complete frame " + m_server->url("/frame")});
    // Index 0 is the "before" event, so the title must come later. This also rules out a missing
    // title, which would otherwise slip through the "less than" check that follows.
    QVERIFY(log.indexOf("title Page A") > 0);
    QVERIFY(log.indexOf("title Page A") < log.indexOf("complete top " + url));
    QVERIFY(log.indexOf("complete top " + url) < log.indexOf("complete frame " + m_server->url("/frame")));
    // The first page has nothing behind or ahead of it, so both commands are reported as
    // unavailable.
    QVERIFY(log.indexOf("complete top " + url) < log.indexOf("command 2 0"));
    QVERIFY(log.indexOf("command 1 0") >= 0);
    // These three checks form a chain: "lock 0" must follow the top page's completion, "document"
    // must follow "lock 0", and "download" must follow "document". A missing event has no later
    // index and breaks the chain.
    QVERIFY(log.indexOf("lock 0") > log.indexOf("complete top " + url));
    QVERIFY(log.indexOf("lock 0") < log.indexOf("document"));
    QVERIFY(log.indexOf("document") < log.indexOf("download"));
    QCOMPARE(events.last(), QStringLiteral("progress 0/100"));

    // While loading, no report says idle; the last one does.
    const QStringList progress = log.matching("progress ");
    // Stops one short of the end, because the last report is the one that must be idle: "progress
    // 1/0" at the start is accepted, "progress 0/100" is accepted only as the last entry.
    for (qsizetype i = 0; i + 1 < progress.size(); ++i)
        QVERIFY2(!progress.at(i).startsWith("progress 0/"), qPrintable(progress.join(", ")));

    QVERIFY(m_browser->Document());
    QVERIFY(!m_browser->Busy());
    QCOMPARE(m_browser->LocationURL(), url);
    QCOMPARE(m_browser->LocationName(), QStringLiteral("Page A"));
}

// Sends the same navigation through the engine and the fake and compares what each raised. A
// change to the order of events in one of them has to be made in the other too.
void TestWebBrowserEngine::fakeRaisesANavigationLikeTheEngine()
{
    m_server->route("/a", titledPage("Page A"));
    const QString url = m_server->url("/a");
    BrowserEventLog engineLog(m_browser.get());
    QVERIFY(navigate(m_browser.get(), url));
    FakeWebBrowser fake;
    BrowserEventLog fakeLog(&fake);
    QVERIFY(fake.finishNavigation(url, QStringLiteral("Page A")));

    // Progress steps and interim titles differ in number; a run of them counts as one step.
    const auto shape = [](const QStringList &events) {
        // For example "before", "progress 1/0", "title Page A", "progress 40/100", "complete top"
        // becomes "before", "loading", "complete top". The order around the loading steps still
        // counts, their number does not.
        QStringList kept;
        for (const QString &event : events) {
            const bool loading = event.startsWith("progress ") || event.startsWith("title ");
            if (!loading)
                kept.append(event);
            else if (kept.isEmpty() || kept.last() != "loading")
                kept.append(QStringLiteral("loading"));
        }
        return kept;
    };
    QCOMPARE(shape(fakeLog.events), shape(engineLog.events));
    // The shape hides the progress figures, so the closing report is compared in full here.
    QCOMPARE(fakeLog.events.last(), engineLog.events.last());
    QCOMPARE(fake.LocationURL(), m_browser->LocationURL());
    QCOMPARE(fake.LocationName(), m_browser->LocationName());
    QCOMPARE(fake.Busy(), m_browser->Busy());
    QCOMPARE(fake.Document(), m_browser->Document());
}

void TestWebBrowserEngine::completedNavigationIsRecordedWithItsTitle()
{
    // The document renames itself once it has loaded.
    m_server->route("/renamed", titledPage("First", "<script>onload = function () {"
                                                    " setTimeout(function () { document.title = 'Second'; }, 0); };"
                                                    "</script>"));
    const QString url = m_server->url("/renamed");
    QSignalSpy renamed(m_browser.get(), &WebBrowser::OnTitleChange);
    QVERIFY(navigate(m_browser.get(), url));

    // Reads the history anew at each call, so a repeated comparison sees later updates. An address
    // that is not there gives an empty entry, which fails the comparison of the address.
    const auto recorded = [&]() -> UrlHistoryEntry {
        for (const UrlHistoryEntry &entry : BrowserEngine::shared().history().enumerate()) {
            if (entry.url == url)
                return entry;
        }
        return {};
    };
    // The address must be recorded by the time the page completes. The title "Second" is set by a
    // timer started in onload and may come later, so it is polled for.
    QCOMPARE(recorded().url, url);
    QTRY_COMPARE_WITH_TIMEOUT(recorded().title, QStringLiteral("Second"), LoadTimeout);
    QVERIFY(recorded().lastVisited.isValid());

    // Pages that are not fetched from anywhere are no history.
    const qsizetype before = BrowserEngine::shared().history().enumerate().size();
    // navigate() cannot be used here, since a document loaded from strings has no address of its
    // own to wait for.
    QSignalSpy done(m_browser.get(), &WebBrowser::OnDocumentComplete);
    m_browser->LoadFromStrings({QStringLiteral("<p>local</p>")});
    QVERIFY(done.wait(LoadTimeout));
    QCOMPARE(BrowserEngine::shared().history().enumerate().size(), before);
}

void TestWebBrowserEngine::backForwardStateAndTravelLog()
{
    for (const char *name : {"One", "Two", "Three"})
        m_server->route(QStringLiteral("/%1").arg(QLatin1String(name)), titledPage(name));
    BrowserEventLog log(m_browser.get());
    for (const char *name : {"One", "Two", "Three"})
        QVERIFY(navigate(m_browser.get(), m_server->url(QStringLiteral("/%1").arg(QLatin1String(name)))));

    // Each navigation may report the commands, so only the last two reports count. Command 1
    // stands for forward and 2 for back: on "Three" there is nothing ahead and something behind.
    QCOMPARE(log.matching("command ").mid(log.matching("command ").size() - 2),
             (QStringList{"command 1 0", "command 2 1"}));
    // The nearest entry comes first, and the current page, "Three", is not in the list.
    QCOMPARE(titles(m_browser->EnumerateTravelLog(WebBrowser::TLEF_RELATIVE_BACK)),
             (QStringList{"Two", "One"}));
    QCOMPARE(m_browser->EnumerateTravelLog(WebBrowser::TLEF_RELATIVE_BACK).first().url,
             m_server->url("/Two"));
    QVERIFY(m_browser->EnumerateTravelLog(WebBrowser::TLEF_RELATIVE_FORE).isEmpty());

    // Drops the events of the three navigations, so that the checks below see only what the travel
    // raises.
    log.events.clear();
    QSignalSpy done(m_browser.get(), &WebBrowser::OnDocumentComplete);
    // Two steps back from "Three" lead to "One", the oldest entry, which leaves the back list
    // empty and puts "Two" and "Three" ahead.
    m_browser->TravelBy(-2);
    QVERIFY(done.wait(LoadTimeout));
    QCOMPARE(m_browser->LocationURL(), m_server->url("/One"));
    QCOMPARE(log.matching("command "), (QStringList{"command 1 1", "command 2 0"}));
    QVERIFY(m_browser->EnumerateTravelLog(WebBrowser::TLEF_RELATIVE_BACK).isEmpty());
    QCOMPARE(titles(m_browser->EnumerateTravelLog(WebBrowser::TLEF_RELATIVE_FORE)),
             (QStringList{"Two", "Three"}));

    // Out of range: nothing moves. A travel in range after them marks the end of the wait: it
    // is the only one the page asks about.
    log.events.clear();
    // "One" is entry 0 of three. A step of -1 would lead before the first entry, and a step of 3
    // to entry 3, while the last one is 2.
    m_browser->TravelBy(-1);
    m_browser->TravelBy(3);
    QCOMPARE(m_browser->LocationURL(), m_server->url("/One"));
    m_browser->TravelBy(1);
    QVERIFY(done.wait(LoadTimeout));
    QCOMPARE(log.matching("before "), QStringList{"before " + m_server->url("/Two")});
}

// Stop while a picture of a page that already shows is still loading: the page has entered
// the history, so Back must be offered.
void TestWebBrowserEngine::stoppedPageReportsTheHistory()
{
    // Listens but never sends a reply, so the picture's request stays open and the page cannot
    // finish loading by itself.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    m_server->route("/One", titledPage("One"));
    m_server->route("/slow", titledPage("Slow", "<img src='http://127.0.0.1:"
                                                    + QByteArray::number(silent.serverPort()) + "/never.png'>"));
    QVERIFY(navigate(m_browser.get(), m_server->url("/One")));

    m_browser->Navigate2(m_server->url("/slow"));
    // Waits for the title and not for completion, which the pending picture holds back. The title
    // shows that the new page has replaced "One".
    QVERIFY(waitUntil([&] { return m_browser->LocationName() == QLatin1String("Slow"); }, LoadTimeout));
    QVERIFY(m_browser->Busy());
    // Attached only now, so the command reports in it are those raised from Stop() onwards.
    BrowserEventLog log(m_browser.get());
    // A stopped load is waited for by the end of its download, not by a completed document.
    QSignalSpy ended(m_browser.get(), &WebBrowser::OnDownloadComplete);
    m_browser->Stop();
    QVERIFY(ended.wait(LoadTimeout));
    QCOMPARE(log.matching("command "), (QStringList{"command 1 0", "command 2 1"}));
}

void TestWebBrowserEngine::moveInsideTheDocumentReportsTheAddress()
{
    m_server->route("/long", titledPage("Long", "<a id='go' href='#part'>part</a><p id='part'>part</p>"));
    const QString url = m_server->url("/long");
    QVERIFY(navigate(m_browser.get(), url));
    BrowserEventLog log(m_browser.get());

    // Follows a link to a fragment of the same page. The address changes and a history entry is
    // added, but the document stays.
    m_browser->page()->runJavaScript(QStringLiteral("document.getElementById('go').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(log.matching("complete top "), QStringList{"complete top " + url + "#part"},
                              LoadTimeout);
    QCOMPARE(m_browser->LocationURL(), url + "#part");
    QCOMPARE(log.matching("command ").last(), QStringLiteral("command 2 1"));
    // One request in all: the move to "#part" did not fetch the page again.
    QCOMPARE(m_server->requests().count("/long"), 1);
}

void TestWebBrowserEngine::cancelledNavigationIsNotRequested_data()
{
    QTest::addColumn<bool>("fromThePage");
    QTest::newRow("asked by the program") << false;
    QTest::newRow("asked by the page") << true;
}

void TestWebBrowserEngine::cancelledNavigationIsNotRequested()
{
    QFETCH(bool, fromThePage);
    m_server->route("/start", titledPage("Start"));
    m_server->route("/blocked", titledPage("Blocked"));
    m_server->route("/after", titledPage("After"));
    QVERIFY(navigate(m_browser.get(), m_server->url("/start")));

    QStringList asked;
    // Records each address the browser asks about but cancels only "/blocked", so the later
    // navigation to "/after" goes through.
    connect(m_browser.get(), &WebBrowser::OnBeforeNavigate2, this,
            [&](const QString &address, bool *cancel) {
                asked.append(address);
                if (address.endsWith("/blocked"))
                    *cancel = true;
            });
    // The page's relative address is resolved against the server it came from, so both rows ask
    // about the same full address.
    if (fromThePage)
        m_browser->page()->runJavaScript(QStringLiteral("location.href = '/blocked'"));
    else
        m_browser->Navigate2(m_server->url("/blocked"));
    // A cancelled navigation need not complete, so the wait is for the question itself.
    QTRY_VERIFY_WITH_TIMEOUT(asked.contains(m_server->url("/blocked")), LoadTimeout);
    QCOMPARE(m_browser->LocationURL(), m_server->url("/start"));

    // Completing another page first gives a wrongly sent request time to reach the server before
    // its absence is checked.
    QVERIFY(navigate(m_browser.get(), m_server->url("/after")));
    QVERIFY(!m_server->wasRequested("/blocked"));
    QCOMPARE(m_browser->LocationURL(), m_server->url("/after"));
}

void TestWebBrowserEngine::downloadOptionsApplyAtTheNextNavigation_data()
{
    using Options = WebBrowser::DownloadOptions;
    // Everything on. The "off" rows differ from this in one flag, so a missing request can be put
    // down to that flag.
    const Options all = WebBrowser::DLCTL_DLIMAGES | WebBrowser::DLCTL_VIDEOS | WebBrowser::DLCTL_BGSOUNDS;
    // The clip never plays: it is either blocked or not really a video. Both end in an error
    // event, whose handler changes the title and so tells the test that the outcome is known.
    const QByteArray video = "<video src='/clip.webm' preload='auto'"
                             " onerror=\"document.title = 'settled'\"></video>";
    QTest::addColumn<Options>("options");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("settledTitle");
    QTest::addColumn<bool>("requested");
    QTest::newRow("pictures on") << all << QByteArray("<img src='/picture.png'>") << "/picture.png" << "" << true;
    QTest::newRow("pictures off") << (all & ~Options(WebBrowser::DLCTL_DLIMAGES))
                                  << QByteArray("<img src='/picture.png'>") << "/picture.png" << "" << false;
    QTest::newRow("scripts on") << all << QByteArray("<script src='/code.js'></script>") << "/code.js" << ""
                                << true;
    // This flag forbids where the others permit, so switching scripts off means adding it and not
    // clearing it.
    QTest::newRow("scripts off") << (all | WebBrowser::DLCTL_NO_SCRIPTS)
                                 << QByteArray("<script src='/code.js'></script>") << "/code.js" << "" << false;
    QTest::newRow("videos on") << all << video << "/clip.webm" << "settled" << true;
    QTest::newRow("videos off") << (all & ~Options(WebBrowser::DLCTL_VIDEOS)) << video << "/clip.webm"
                                << "settled" << false;
}

void TestWebBrowserEngine::downloadOptionsApplyAtTheNextNavigation()
{
    QFETCH(WebBrowser::DownloadOptions, options);
    QFETCH(QByteArray, body);
    QFETCH(QString, resource);
    QFETCH(QString, settledTitle);
    QFETCH(bool, requested);
    m_server->route("/page", titledPage("Content", body));
    m_server->route("/picture.png", "not really a picture", "image/png");
    m_server->route("/code.js", "var loaded = true;", "text/javascript");
    m_server->route("/clip.webm", "not really a clip", "video/webm");

    // Set before navigating, because the options take effect at the next navigation and not on a
    // page already shown.
    m_browser->setDownloadOptions(options);
    QCOMPARE(m_browser->downloadOptions(), options);
    QVERIFY(navigate(m_browser.get(), m_server->url("/page")));
    // Only the video rows name such a title. Without this wait, "not requested" might merely mean
    // "not requested yet".
    if (!settledTitle.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(m_browser->LocationName(), settledTitle, LoadTimeout);
    QCOMPARE(m_server->wasRequested(resource), requested);
}

void TestWebBrowserEngine::refreshAppliesChangedOptions()
{
    m_server->route("/page", titledPage("Pictures", "<img src='/picture.png'>"));
    m_server->route("/picture.png", "not really a picture", "image/png");
    QVERIFY(navigate(m_browser.get(), m_server->url("/page")));
    QVERIFY(m_server->wasRequested("/picture.png"));

    // The first load did fetch the picture. Forgetting it leaves only the refresh's requests for
    // the checks below.
    m_server->clearRequests();
    m_browser->setDownloadOptions(m_browser->downloadOptions() & ~WebBrowser::DownloadOptions(WebBrowser::DLCTL_DLIMAGES));
    QSignalSpy done(m_browser.get(), &WebBrowser::OnDocumentComplete);
    m_browser->Refresh();
    QVERIFY(done.wait(LoadTimeout));
    // Shows that the refresh really fetched the page again; without that, the missing picture
    // would prove nothing.
    QVERIFY(m_server->wasRequested("/page"));
    QVERIFY(!m_server->wasRequested("/picture.png"));
}

void TestWebBrowserEngine::scriptWindowRefusedOpensNothing()
{
    // The window is opened from a timer, without a click or key press, so the browser must report
    // it as not initiated by the user.
    m_server->route("/opener", titledPage("Opener", "<script>setTimeout(function () {"
                                                    " window.open('/popup', 'w', 'width=300,height=200'); }, 0);"
                                                    "</script>"));
    m_server->route("/popup", titledPage("Popup"));
    m_server->route("/after", titledPage("After"));
    QList<bool> asked;
    // The handler only takes notes. As it names no target browser, the script's window must not
    // come about.
    connect(m_browser.get(), &WebBrowser::OnNewWindow2, this,
            [&](WebBrowser **, bool *, bool userInitiated) { asked.append(userInitiated); });

    QVERIFY(navigate(m_browser.get(), m_server->url("/opener")));
    QTRY_COMPARE_WITH_TIMEOUT(asked, QList<bool>{false}, LoadTimeout);
    QVERIFY(navigate(m_browser.get(), m_server->url("/after")));
    QVERIFY(!m_server->wasRequested("/popup"));
}

void TestWebBrowserEngine::scriptWindowPermittedLoadsInTheTarget()
{
    m_server->route("/opener", titledPage("Opener", "<script>setTimeout(function () {"
                                                    " window.open('/popup', 'w', 'width=300,height=200'); }, 0);"
                                                    "</script>"));
    m_server->route("/popup", titledPage("Popup"));
    // Declared before the log and the spy that watch it, so it is destroyed after them. The test
    // owns it, not the browser that opens into it.
    std::unique_ptr<QtWebBrowser> target(static_cast<QtWebBrowser *>(createQtWebBrowser(nullptr)));
    BrowserEventLog targetLog(target.get());
    QList<bool> asked;
    connect(m_browser.get(), &WebBrowser::OnNewWindow2, this,
            [&](WebBrowser **permitted, bool *, bool userInitiated) {
                // Naming a browser here is what permits the window: the script's page then loads
                // in that one.
                asked.append(userInitiated);
                *permitted = target.get();
            });

    QSignalSpy targetDone(target.get(), &WebBrowser::OnDocumentComplete);
    QVERIFY(navigate(m_browser.get(), m_server->url("/opener")));
    QVERIFY(targetDone.wait(LoadTimeout));
    QCOMPARE(asked, QList<bool>{false});
    QCOMPARE(target->LocationURL(), m_server->url("/popup"));
    QCOMPARE(target->LocationName(), QStringLiteral("Popup"));
    // The script's size reaches the target before its first navigation.
    QVERIFY(targetLog.indexOf("width 300") >= 0);
    QVERIFY(targetLog.indexOf("height 200") >= 0);
    // A window has to be sized before its page starts to load, so both the presence and the order
    // of the size events count.
    QVERIFY(targetLog.indexOf("width 300") < targetLog.indexOf("before " + m_server->url("/popup")));

    // The window the script opened may close itself: the control asks, then quits.
    target->page()->runJavaScript(QStringLiteral("window.close()"));
    // One "closing" and one "quit" add up to 2. Two of the same kind would as well, but then the
    // other is missing and the checks of order below would not hold.
    QTRY_COMPARE_WITH_TIMEOUT(targetLog.matching("closing").size() + targetLog.matching("quit").size(), 2,
                              LoadTimeout);
    QVERIFY(targetLog.indexOf("closing") < targetLog.indexOf("quit"));
}

// An empty start page and one that was never stored are separate rows, since they take different
// paths through the store but must both open a blank page.
void TestWebBrowserEngine::goHomeOpensTheStartPage_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("startPage");
    QTest::newRow("set") << true << "/home";
    QTest::newRow("empty") << true << "";
    QTest::newRow("never set") << false << "";
}

void TestWebBrowserEngine::goHomeOpensTheStartPage()
{
    QFETCH(bool, set);
    QFETCH(QString, startPage);
    m_server->route("/home", titledPage("Home"));
    const QString key = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main");
    platform::RegistryStore registry(platform::Hive::CurrentUser);
    // The rows hold only a path, because the server's address is known only once it runs. An empty
    // path stays empty instead of becoming the server's root.
    const QString value = startPage.isEmpty() ? QString() : m_server->url(startPage);
    // The stored value can outlast a row, so the "never set" row deletes what an earlier one
    // wrote.
    QVERIFY(set ? registry.writeValue(key, QStringLiteral("Start Page"), value)
                : registry.deleteValue(key, QStringLiteral("Start Page")));

    QSignalSpy done(m_browser.get(), &WebBrowser::OnDocumentComplete);
    m_browser->GoHome();
    QVERIFY(done.wait(LoadTimeout));
    QCOMPARE(m_browser->LocationURL(), value.isEmpty() ? QStringLiteral("about:blank") : value);
}

void TestWebBrowserEngine::loadFromStringsReplacesTheDocument_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expectedText");
    // The expected text holds Chinese characters, so it also checks that the strings reach the
    // page without loss.
    QTest::newRow("lines") << QStringList{"<p id='a'>first</p>", "<p>second 柚子</p>"} << "second 柚子";
    QTest::newRow("none: an empty document") << QStringList{} << "";
}

void TestWebBrowserEngine::loadFromStringsReplacesTheDocument()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expectedText);
    m_server->route("/before", titledPage("Before", "<p>old content</p>"));
    // Loads a page with known text first, so that a document which was added to and not replaced
    // would be noticed.
    QVERIFY(navigate(m_browser.get(), m_server->url("/before")));

    QSignalSpy done(m_browser.get(), &WebBrowser::OnDocumentComplete);
    m_browser->LoadFromStrings(lines);
    QVERIFY(done.wait(LoadTimeout));
    const QString html = bodyText(m_browser.get());
    QVERIFY2(!html.contains("old content"), qPrintable(html));
    QVERIFY2(html.contains(expectedText), qPrintable(html));
    // The expected text is empty in this row, and each string contains the empty one, so the whole
    // markup is compared instead.
    if (lines.isEmpty())
        QCOMPARE(html, QStringLiteral("<html><head></head><body></body></html>"));
    QCOMPARE(m_browser->LocationURL(), QStringLiteral("about:blank"));
}

void TestWebBrowserEngine::hoveringALinkShowsItsAddress()
{
    // As a block of 200 by 200 pixels near the top left corner, the link covers (50, 50) whatever
    // the font, and stays well clear of (600, 500).
    m_server->route("/links", titledPage("Links", "<a href='/target' style='display:block;"
                                                  "width:200px;height:200px'>target</a>"));
    QVERIFY(navigate(m_browser.get(), m_server->url("/links")));
    QStringList texts;
    connect(m_browser.get(), &WebBrowser::OnStatusTextChange, this,
            [&](const QString &text) { texts.append(text); });

    // The widget that takes the mouse events sits two focus proxies below the browser; events sent
    // to the browser itself would not reach the page.
    QWidget *input = m_browser->focusProxy()->focusProxy();
    QVERIFY(input);
    // Away from the link: the wait shows no address.
    QVERIFY(pageinput::waitUntilTakesInput(m_browser->page(), input, QPoint(600, 500), LoadTimeout));
    QTest::mouseMove(input, QPoint(50, 50));
    QTRY_VERIFY_WITH_TIMEOUT(!texts.isEmpty(), LoadTimeout);
    // Compares the whole list: the address must be reported once, without an empty or repeated
    // text before it.
    QCOMPARE(texts, QStringList{m_server->url("/target")});
    QTest::mouseMove(input, QPoint(600, 500));
    // Leaving the link must report an empty text, which clears the address shown.
    QTRY_COMPARE_WITH_TIMEOUT(texts, (QStringList{m_server->url("/target"), QString()}), LoadTimeout);
}

// The handler's answer decides: 1 keeps the standard menu, 0 suppresses it.
void TestWebBrowserEngine::contextMenuIsOfferedFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("menuShown");
    QTest::newRow("standard menu kept") << 1 << true;
    QTest::newRow("menu refused") << 0 << false;
}

void TestWebBrowserEngine::contextMenuIsOfferedFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, menuShown);
    m_server->route("/menu", titledPage("Menu", "<p>text</p>"));
    QVERIFY(navigate(m_browser.get(), m_server->url("/menu")));
    int asked = 0;
    // Disconnected at the end: the handler refers to this row's locals.
    const QMetaObject::Connection offer = connect(m_browser.get(), &WebBrowser::OnShowContextMenu, this, [&](int *result) {
        // Counted and not just noted, so that being asked twice for one click is found.
        ++asked;
        *result = answer;
    });

    QWidget *input = m_browser->focusProxy()->focusProxy();
    QVERIFY(pageinput::waitUntilTakesInput(m_browser->page(), input, QPoint(100, 100), LoadTimeout));
    QTest::mousePress(input, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseRelease(input, Qt::RightButton, {}, QPoint(100, 100));
    QTRY_VERIFY_WITH_TIMEOUT(asked > 0, LoadTimeout);
    QCOMPARE(asked, 1);
    // Taken before anything is closed. In the row that refuses the menu this must be null.
    QWidget *menu = QApplication::activePopupWidget();
    if (menu)
        menu->close();
    // Comes before the last comparison, because a failing QCOMPARE returns at once and would leave
    // the handler connected.
    disconnect(offer);
    // The pointer is only compared with null and not used, as closing the menu may have deleted
    // it.
    QCOMPARE(menu != nullptr, menuShown);
}

POMELO_ENGINE_TEST_MAIN(TestWebBrowserEngine)

#include "tst_webbrowser_engine.moc"
