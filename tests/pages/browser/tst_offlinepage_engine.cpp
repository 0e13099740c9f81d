#include "tests/support/EngineTestMain.h"
#include "tests/support/browser/DocumentText.h"
#include "core/settings/Settings.h"
#include "pages/browser/engine/OfflinePage.h"
#include "pages/browser/OfflineState.h"
#include "pages/browser/engine/QtEngineServices.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "tests/support/TestHttpServer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>

namespace {

constexpr int LoadTimeout = 20000;

QByteArray titledPage(const QByteArray &title, const QByteArray &body = {})
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

QStringList addresses(const QList<WebBrowser::TravelLogEntry> &entries)
{
    QStringList result;
    for (const WebBrowser::TravelLogEntry &entry : entries)
        result.append(entry.url);
    return result;
}

} // namespace

// While the program works offline, a page asked for a web address shows the offline page
// instead, in Chinese, with the address; its link goes online and opens the address.
class TestOfflinePageEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offlineShowsTheOfflinePage();
    void goingOnlineOpensTheAddress_data();
    void goingOnlineOpensTheAddress();
    void onlyTheOfflinePageGoesOnline_data();
    void onlyTheOfflinePageGoesOnline();
    void offlinePageOnceOnlineOpensTheAddress();

private:
    // Waits for the end of the next load, whatever its outcome.
    bool waitForLoad(const std::function<void()> &start);
    bool navigate(const QString &address);
    QString pageText();
    void goOffline();

    QTemporaryDir m_appFolder;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QtEngineServices> m_services;
    std::unique_ptr<QtWebBrowser> m_browser;
};

void TestOfflinePageEngine::initTestCase()
{
    QVERIFY(m_appFolder.isValid());
    settings::setAppFolder(m_appFolder.path());
}

void TestOfflinePageEngine::init()
{
    browser::storeOffline(false);
    m_server = std::make_unique<TestHttpServer>();
    m_server->route(QStringLiteral("/start"), titledPage("Start"));
    m_server->route(QStringLiteral("/page"), titledPage("Page", "<img src='/picture.png'>"));
    m_services = std::make_unique<QtEngineServices>();
    m_browser.reset(static_cast<QtWebBrowser *>(createQtWebBrowser(nullptr)));
    m_browser->resize(800, 600);
    m_browser->show();
}

void TestOfflinePageEngine::cleanup()
{
    m_browser.reset();
    m_services.reset();
    m_server.reset();
}

bool TestOfflinePageEngine::waitForLoad(const std::function<void()> &start)
{
    QSignalSpy done(m_browser.get(), &WebBrowser::OnDownloadComplete);
    start();
    return done.wait(LoadTimeout);
}

bool TestOfflinePageEngine::navigate(const QString &address)
{
    return waitForLoad([&] { m_browser->Navigate2(address); });
}

QString TestOfflinePageEngine::pageText()
{
    return documentText(m_browser->page(), LoadTimeout);
}

// As the work-offline command does: the stored state, then the engine.
void TestOfflinePageEngine::goOffline()
{
    browser::storeOffline(true);
    m_services->setOffline(true);
}

void TestOfflinePageEngine::offlineShowsTheOfflinePage()
{
    goOffline();
    const QString address = m_server->url(QStringLiteral("/page"));
    QVERIFY(navigate(address));

    const QString text = pageText();
    QVERIFY2(text.contains(QStringLiteral("Pomelo 正在脱机工作")), qPrintable(text));
    QVERIFY2(text.contains(address), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("联机工作并打开这个网页")), qPrintable(text));
    QCOMPARE(m_browser->LocationName(), QStringLiteral("脱机工作"));
    // The page stands for the address, as the engine's error pages do.
    QCOMPARE(m_browser->LocationURL(), address);
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(browser::storedOffline());
}

void TestOfflinePageEngine::goingOnlineOpensTheAddress_data()
{
    QTest::addColumn<bool>("scripts");
    QTest::newRow("scripts on") << true;
    QTest::newRow("scripts off") << false;
}

void TestOfflinePageEngine::goingOnlineOpensTheAddress()
{
    QFETCH(bool, scripts);
    if (!scripts)
        m_browser->setDownloadOptions(m_browser->downloadOptions() | WebBrowser::DLCTL_NO_SCRIPTS);
    const QString start = m_server->url(QStringLiteral("/start"));
    const QString address = m_server->url(QStringLiteral("/page"));
    QVERIFY(navigate(start));
    goOffline();
    QVERIFY(navigate(address));
    QVERIFY(m_server->requests() == QStringList{QStringLiteral("/start")});

    // The link, as a click follows it: scripts of the program's own run regardless.
    QVERIFY(waitForLoad([&] {
        m_browser->page()->runJavaScript(QStringLiteral("document.getElementById('go-online').click()"),
                                         QWebEngineScript::ApplicationWorld);
    }));
    QCOMPARE(m_browser->LocationURL(), address);
    QCOMPARE(m_browser->LocationName(), QStringLiteral("Page"));
    QVERIFY(m_server->wasRequested(QStringLiteral("/page")));
    QVERIFY(m_server->wasRequested(QStringLiteral("/picture.png")));
    QVERIFY(!browser::storedOffline());
    // With scripts the offline page gives its place in the travel log to the address; as a
    // plain link it stays there, standing for the address.
    const QStringList back = addresses(m_browser->EnumerateTravelLog(WebBrowser::TLEF_RELATIVE_BACK));
    const QStringList expected = scripts ? QStringList{start} : QStringList{address, start};
    QCOMPARE(back, expected);
}

// A page that is not the offline page cannot switch the program online: not one loaded
// before going offline (the engine keeps web pages away from the program's scheme, and the
// scheme's handler would refuse them too), not an address typed in or opened from elsewhere.
void TestOfflinePageEngine::onlyTheOfflinePageGoesOnline_data()
{
    QTest::addColumn<bool>("byPage");
    QTest::newRow("web page's script") << true;
    QTest::newRow("typed") << false;
}

void TestOfflinePageEngine::onlyTheOfflinePageGoesOnline()
{
    QFETCH(bool, byPage);
    QVERIFY(navigate(m_server->url(QStringLiteral("/start"))));
    goOffline();
    const QString goOnline =
        browser::goOnlineUrl(QUrl(m_server->url(QStringLiteral("/page")))).toString(QUrl::FullyEncoded);
    QVERIFY(waitForLoad([&] {
        if (byPage)
            m_browser->page()->runJavaScript(QStringLiteral("location.href = '%1'").arg(goOnline));
        else
            m_browser->Navigate2(goOnline);
    }));
    QVERIFY(browser::storedOffline());
    QVERIFY(!m_server->wasRequested(QStringLiteral("/page")));
    QVERIFY(navigate(m_server->url(QStringLiteral("/page"))));
    QVERIFY(!m_server->wasRequested(QStringLiteral("/page")));
}

// Gone online another way (the menu command), the offline page leads on to its address when
// it is loaded again.
void TestOfflinePageEngine::offlinePageOnceOnlineOpensTheAddress()
{
    const QString address = m_server->url(QStringLiteral("/page"));
    goOffline();
    QVERIFY(navigate(address));
    QVERIFY(m_server->requests().isEmpty());

    browser::storeOffline(false);
    m_services->setOffline(false);
    QVERIFY(waitForLoad([&] { m_browser->Refresh(); }));
    QVERIFY(m_server->wasRequested(QStringLiteral("/page")));
    QCOMPARE(m_browser->LocationName(), QStringLiteral("Page"));
    QCOMPARE(m_browser->LocationURL(), address);
}

POMELO_ENGINE_TEST_MAIN(TestOfflinePageEngine)
#include "tst_offlinepage_engine.moc"
