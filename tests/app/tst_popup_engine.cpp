/*
 * Tests the pop-up blocker with the web engine itself, on small pages from a test HTTP server and
 * with mouse events sent to the engine's input widget. For each test init() sets up a server with
 * fresh routes; the test then opens a page in an ActiveWindow and, where it clicks, first waits
 * until the page takes input. The engine works asynchronously, so results are awaited with a time
 * limit before the remaining checks. A refusal shows in the counter and the unchanged number of
 * pages, a permitted window in the address its page reaches.
 */
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "tests/support/EngineTestMain.h"
#include "EngineWindowFixture.h"
#include "app/TfrmPomeloMain.h"
#include "core/settings/Settings.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "pages/window/TfrmPage.h"
#include "platform/Codepage.h"
#include "tests/support/PageInput.h"
#include "tests/support/TestHttpServer.h"
#include "ui/chrome/StatusPanels.h"
#include "tests/support/WindowPart.h"

namespace {

// The style stretches a link over the whole page, so a click at a fixed spot hits it without
// asking for its position. The body goes in as it stands and may hold markup or script.
QByteArray page(const QByteArray &title, const QByteArray &body)
{
    return "<html><head><title>" + title + "</title>"
           "<style>html,body{margin:0;height:100%}a{display:block;width:100%;height:100%}</style>"
           "</head><body>" + body + "</body></html>";
}

// Clicks need the window active, as a user's window is; pages open in their normal size.
struct ActiveWindow : EngineWindow
{
    // The OpenMax line goes ahead of the test's own lines, and the window is activated once the
    // base class has built it.
    explicit ActiveWindow(const QStringList &ini = {}) : EngineWindow(QStringList{QStringLiteral("OpenMax=否")} + ini)
    {
        QVERIFY(activate());
    }
    QString counter() const { return windowPart<StatusPanels>(*window).fpStopper()->text(); }
};

// The place the tests click: on the page's one link, which fills the page.
const QPoint LinkSpot(100, 100);

// Whether the page takes input at the link, so that a click sent next lands at once.
bool takesInput(TfrmPage *page)
{
    // The engine view is the focus proxy of the page's control. If there is none, or it is of
    // another type, the cast gives null and the answer is false.
    auto *view = qobject_cast<QWebEngineView *>(page->WB()->focusProxy());
    return view && pageinput::waitUntilTakesInput(view->page(), inputOf(page), LinkSpot, LoadTimeout);
}

} // namespace

// The pop-up blocker over real pages: script windows, clicked links and where new pages go.
class TestPopupEngine : public QObject
{
    Q_OBJECT
private slots:
    // A new server for each test keeps wasRequested() free of requests made by the test before.
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        // The script runs while the page loads, without a click, which makes it the plain case of
        // an unasked pop-up.
        m_server->route("/opener", page("Opener", "<script>window.open('/popup');</script>"));
        m_server->route("/popup", page("Popup", "popup"));
        m_server->route("/links", page("Links", "<a href='/target' target='_blank'>link</a>"));
        m_server->route("/target", page("Target", "target"));
    }
    void cleanup() { m_server.reset(); }

    void scriptWindowOnLoadIsRefused()
    {
        ActiveWindow w;
        QCOMPARE(w.counter(), QStringLiteral("0 "));
        QVERIFY(w.open(m_server->url("/opener")));
        // The counter is awaited first: checked too early, one page and no request for /popup
        // would hold even if the script had not run yet.
        QTRY_COMPARE_WITH_TIMEOUT(w.counter(), QStringLiteral("1 "), LoadTimeout);
        QCOMPARE(w.window->services().pages.count(), 1);
        // The refusal comes before anything is fetched, so the server never sees the address.
        QVERIFY(!m_server->wasRequested("/popup"));
    }

    void scriptWindowOpensWithTheBlockerOff()
    {
        ActiveWindow w{QStringList{QStringLiteral("StopAutoPopup=否")}};
        TfrmPage *opener = w.open(m_server->url("/opener"));
        QVERIFY(opener);
        QTRY_COMPARE_WITH_TIMEOUT(w.window->services().pages.count(), 2, LoadTimeout);
        // With PopupForeground left at its default the new window comes to the front, so the
        // active page is the pop-up.
        TfrmPage *popup = w.window->services().pages.activePage();
        QVERIFY(popup != opener);
        QTRY_COMPARE_WITH_TIMEOUT(popup->Url(), m_server->url("/popup"), LoadTimeout);
        QCOMPARE(w.counter(), QStringLiteral("0 "));
    }

    // A script's window that opens behind waits out of sight until its first navigation, then
    // comes into the page area behind the page in front.
    void backgroundPopupComesIntoThePageArea()
    {
        ActiveWindow w{QStringList{QStringLiteral("StopAutoPopup=否"), QStringLiteral("PopupForeground=否")}};
        TfrmPage *opener = w.open(m_server->url("/opener"));
        QVERIFY(opener);
        QTRY_COMPARE_WITH_TIMEOUT(w.window->services().pages.count(), 2, LoadTimeout);
        // The pop-up is behind and cannot be found as the active page; it is taken from the end of
        // the list, where the newest page stands.
        TfrmPage *popup = w.window->services().pages.pages().constLast();
        QVERIFY(popup != opener);
        QVERIFY(popup->OpenInBackground());
        // Reaching the address means the first navigation has happened; the pending state and the
        // position are settled only after that.
        QTRY_COMPARE_WITH_TIMEOUT(popup->Url(), m_server->url("/popup"), LoadTimeout);
        QVERIFY(!popup->PendingNewWindow());
        QCOMPARE(w.window->services().pages.activePage(), opener);
        QCOMPARE(popup->pos(), QPoint(popup->SavedLeft(), popup->SavedTop()));
        // Only the top left corner has to lie inside the page area; the page may reach beyond it.
        QVERIFY(QRect(QPoint(0, 0), w.window->services().pages.pageArea()).contains(popup->pos()));
    }

    void clickedNewWindowLinkOpensAPage_data()
    {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("inFront");
        QTest::newRow("in front") << "yes" << int(Qt::LeftButton) << true;
        QTest::newRow("behind") << "否" << int(Qt::LeftButton) << false;
        // With the setting at yes, a middle click opens the page in front just as a left click
        // does.
        QTest::newRow("middle click") << "yes" << int(Qt::MiddleButton) << true;
    }
    void clickedNewWindowLinkOpensAPage()
    {
        QFETCH(QString, foreground);
        QFETCH(int, button);
        QFETCH(bool, inFront);
        ActiveWindow w{QStringList{QStringLiteral("PopupForeground=") + foreground}};
        TfrmPage *links = w.open(m_server->url("/links"));
        QVERIFY(links);
        // Without this wait the click could arrive before the page is ready for input and be lost.
        QVERIFY(takesInput(links));
        QTest::mouseClick(inputOf(links), Qt::MouseButton(button), {}, LinkSpot);
        QTRY_COMPARE_WITH_TIMEOUT(w.window->services().pages.count(), 2, LoadTimeout);
        TfrmPage *opened = nullptr;
        // The count has just reached two, so the page that is not the opener is the new one,
        // wherever it stands in the list.
        for (TfrmPage *candidate : w.window->services().pages.pages()) {
            if (candidate != links)
                opened = candidate;
        }
        QVERIFY(opened);
        QTRY_COMPARE_WITH_TIMEOUT(opened->Url(), m_server->url("/target"), LoadTimeout);
        QCOMPARE(w.window->services().pages.activePage(), inFront ? opened : links);
        // The click itself opened the gesture, so nothing was refused.
        QCOMPARE(w.counter(), QStringLiteral("0 "));
    }

    // The click's gesture ends where the page it led to begins: that page's own pop-up on load
    // is refused and counted.
    void scriptWindowOfThePageAClickLedToIsRefused()
    {
        // The link has no target, so /opener loads in the same page and its script runs shortly
        // after a real click.
        m_server->route("/plain", page("Plain", "<a href='/opener'>opener</a>"));
        ActiveWindow w;
        TfrmPage *plain = w.open(m_server->url("/plain"));
        QVERIFY(plain);
        QVERIFY(takesInput(plain));
        QTest::mouseClick(inputOf(plain), Qt::LeftButton, {}, LinkSpot);
        QTRY_COMPARE_WITH_TIMEOUT(w.counter(), QStringLiteral("1 "), LoadTimeout);
        QCOMPARE(w.window->services().pages.count(), 1);
        // The page did move on to /opener, so the refusal belongs to that page's script and not to
        // the click.
        QCOMPARE(plain->Url(), m_server->url("/opener"));
        QVERIFY(!m_server->wasRequested("/popup"));
    }

    void scriptWindowLongAfterAClickIsRefused()
    {
        // The title changes at once as a sign that the click landed; the window is asked for 2000
        // ms later, when the gesture is expected to be over. Returning false keeps the link from
        // navigating, which would end the gesture by another way.
        m_server->route("/late", page("Late", "<a href='#' onclick=\"document.title = 'Clicked';"
                                              " setTimeout(function () { window.open('/popup'); }, 2000);"
                                              " return false;\">later</a>"));
        ActiveWindow w;
        TfrmPage *late = w.open(m_server->url("/late"));
        QVERIFY(late);
        QVERIFY(takesInput(late));
        QTest::mouseClick(inputOf(late), Qt::LeftButton, {}, LinkSpot);
        QTRY_COMPARE_WITH_TIMEOUT(late->windowTitle(), QStringLiteral("Clicked"), LoadTimeout);
        // Waits for either outcome, so a window wrongly opened ends the wait as well; the two
        // checks below tell which one it was.
        QTRY_VERIFY_WITH_TIMEOUT(w.window->services().pages.count() == 2 || w.counter() != QLatin1String("0 "), LoadTimeout);
        QCOMPARE(w.counter(), QStringLiteral("1 "));
        QCOMPARE(w.window->services().pages.count(), 1);
    }

    void contextMenuOpensALinkInANewPage()
    {
        ActiveWindow w;
        TfrmPage *links = w.open(m_server->url("/links"));
        QVERIFY(links);
        QVERIFY(takesInput(links));
        QTest::mousePress(inputOf(links), Qt::RightButton, {}, LinkSpot);
        QTest::mouseRelease(inputOf(links), Qt::RightButton, {}, LinkSpot);
        // The menu appears some time after the right click, once the engine has answered, so it
        // has to be awaited.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() != nullptr, LoadTimeout);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        auto *view = qobject_cast<QWebEngineView *>(links->WB()->focusProxy());
        QAction *openInNewWindow = view->pageAction(QWebEnginePage::OpenLinkInNewWindow);
        // The view's own action must be in the menu shown: its geometry gives the place to click,
        // and the engine then opens the link itself.
        QVERIFY(menu->actions().contains(openInNewWindow));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(openInNewWindow).center());
        QTRY_COMPARE_WITH_TIMEOUT(w.window->services().pages.count(), 2, LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(w.window->services().pages.activePage()->Url(), m_server->url("/target"), LoadTimeout);
        // The window was permitted on the strength of the context menu, so the counter stays at
        // zero.
        QCOMPARE(w.counter(), QStringLiteral("0 "));
    }

private:
    // Lives from init() to cleanup(). The windows are locals of the tests and are gone before it
    // is released.
    std::unique_ptr<TestHttpServer> m_server;
};

POMELO_ENGINE_TEST_MAIN(TestPopupEngine)

#include "tst_popup_engine.moc"
