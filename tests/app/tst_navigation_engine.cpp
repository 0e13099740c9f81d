#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "tests/support/EngineTestMain.h"
#include "app/TfrmPomeloMain.h"
#include "core/settings/Settings.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "navigation/TypedUrls.h"
#include "pages/browser/QtEngineServices.h"
#include "pages/browser/QtWebBrowser.h"
#include "pages/window/TfrmPage.h"
#include "platform/Codepage.h"
#include "platform/RegistryStore.h"
#include "tests/support/TestHttpServer.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"

namespace {

constexpr int LoadTimeout = 20000;

QByteArray linkedPage(const QByteArray &title, const QByteArray &next)
{
    return "<html><head><title>" + title + "</title></head><body><a id='next' href='" + next
           + "'>next</a></body></html>";
}

} // namespace

// The address bar with the real engine: typed addresses load, the travel lists follow links.
class TestNavigationEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    TestHttpServer m_server;
    QtEngineServices m_engine;
    std::unique_ptr<TfrmPomeloMain> m_window;

    QtWebBrowser *activeControl() const
    {
        return static_cast<QtWebBrowser *>(m_window->pageWindows().activePage()->WB());
    }

private slots:
    void initTestCase()
    {
        settings::setAppFolder(m_folder.path() + QLatin1Char('/'));
        QFile ini(m_folder.filePath(QStringLiteral("pomelo.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(platform::toCp936(QStringLiteral("[Pomelo Settings]\r\nShowTips=否\r\nStartsWithHomePage=否\r\n")));
        ini.close();
        m_server.route(QStringLiteral("/a.html"), linkedPage("Page A", "/b.html"));
        m_server.route(QStringLiteral("/b.html"), linkedPage("Page B", "/c.html"));
        m_server.route(QStringLiteral("/c.html"), linkedPage("Page C", "/d.html"));
        m_server.route(QStringLiteral("/d.html"), linkedPage("Page D", "/a.html"));

        m_window = std::make_unique<TfrmPomeloMain>([] { return createQtWebBrowser(nullptr); }, m_engine);
        m_window->resize(1000, 700);
        m_window->show();
        QSignalSpy finished(m_window.get(), &TfrmPomeloMain::startFinished);
        m_window->startDeferred();
        QVERIFY(finished.wait(5000));
    }

    void cleanupTestCase()
    {
        m_window.reset();
    }

    void typedAddressLoadsInTheActivePage()
    {
        TfrmPage *page = m_window->pageWindows().OpenPage(false, true);
        navigation::AddressBox *box = m_window->addressBar().cbAddress();
        const QString typed = QStringLiteral("127.0.0.1:%1/a.html").arg(m_server.port());
        const QString expected = QStringLiteral("http://") + typed;
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);

        QCOMPARE(m_window->pageWindows().count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page->WB()->LocationURL(), expected, LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(page->windowTitle(), QStringLiteral("Page A"), LoadTimeout);
        QVERIFY(m_server.wasRequested(QStringLiteral("/a.html")));
        QCOMPARE(page->Url, expected);
        QCOMPARE(box->currentText(), expected);
        QCOMPARE(platform::RegistryStore(platform::Hive::CurrentUser)
                     .readValue(navigation::TypedUrlsKey, QStringLiteral("Url1")),
                 std::optional<QString>(expected));
    }

    void threeLinksFillTheBackListAndTravelBack()
    {
        TfrmPage *page = m_window->pageWindows().activePage();
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->WB()->LocationURL(), m_server.url(QStringLiteral("/a.html")), LoadTimeout);
        for (const char *next : {"/b.html", "/c.html", "/d.html"}) {
            activeControl()->page()->runJavaScript(QStringLiteral("document.getElementById('next').click()"));
            QTRY_COMPARE_WITH_TIMEOUT(page->Url, m_server.url(QLatin1String(next)), LoadTimeout);
        }
        QTRY_COMPARE_WITH_TIMEOUT(page->BackTitles, (QStringList{"Page C", "Page B", "Page A"}), LoadTimeout);

        QToolBar *bar = m_window->amMain().MainToolBar();
        const int back = commands::FindItemByCaption(bar, QStringLiteral("后退"));
        QVERIFY(back >= 0);
        QMenu *menu = bar->actions().at(back)->menu();
        QTRY_COMPARE_WITH_TIMEOUT(menu->actions().size(), 3, LoadTimeout);
        QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("Page A"));

        menu->actions().at(2)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(page->Url, m_server.url(QStringLiteral("/a.html")), LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(page->ForwardTitles, (QStringList{"Page B", "Page C", "Page D"}), LoadTimeout);
        QVERIFY(page->BackTitles.isEmpty());
        const int forward = commands::FindItemByCaption(bar, QStringLiteral("前进"));
        QTRY_COMPARE_WITH_TIMEOUT(bar->actions().at(forward)->menu()->actions().size(), 3, LoadTimeout);
    }
};

POMELO_ENGINE_TEST_MAIN(TestNavigationEngine)

#include "tst_navigation_engine.moc"
