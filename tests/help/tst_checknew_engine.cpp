#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "HelpFixture.h"
#include "help/TfrmCheckNew.h"
#include "pages/browser/engine/QtEngineServices.h"
#include "tests/support/EngineTestMain.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestHttpServer.h"

using namespace std::chrono_literals;

namespace {

constexpr int LoadTimeout = 20000;
const QString VersionPath = QStringLiteral("/update/version.htm");
const QString Checking = QStringLiteral("正在检测新版本...");
const QString Failed = QStringLiteral("下载新版本信息失败。");
const QString Current = QStringLiteral("你使用的是 Pomelo 的最新版本。");

QString siteOf(const TestHttpServer &server)
{
    return QStringLiteral("127.0.0.1:%1").arg(server.port());
}

// What the last request for the version page said of caches: a fetch past every cache says
// "no-cache".
QByteArray lastVersionRequestCacheControl(const TestHttpServer &server)
{
    const QStringList paths = server.requests();
    const QList<QByteArray> values = server.headerValues("Cache-Control");
    const qsizetype last = paths.lastIndexOf(VersionPath);
    return last < 0 ? QByteArray("(not requested)") : values.at(last);
}

bool isRed(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

} // namespace

class TestCheckNewEngine : public QObject
{
    Q_OBJECT
private slots:
    void outcome_data();
    void outcome();
    void downloadOfferOpensTheDownloadPage_data();
    void downloadOfferOpensTheDownloadPage();
    void silentServerFailsAfterTheBound();
    void hugeBodyFailsWithinTheBound();
    void closableWhileChecking();

private:
    QtEngineServices m_engine;

    std::unique_ptr<TfrmCheckNew> check(PageWindows &pages, const QString &site,
                                        std::chrono::milliseconds bound = TfrmCheckNew::DefaultBound)
    {
        auto dialog = std::make_unique<TfrmCheckNew>([this] { return m_engine.createBrowser(); }, pages, site, bound);
        dialog->show();
        return dialog;
    }
};

void TestCheckNewEngine::outcome_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("routed");
    QTest::addColumn<QString>("coverText");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("cancelText");

    QTest::newRow("own number between blanks") << QByteArray(" 6500002 \r\n") << true << Current << false << "确定";
    QTest::newRow("own number on lines of their own") << QByteArray("\r\n\t6500002\r\n\r\n") << true << Current << false << "确定";
    QTest::newRow("older number") << QByteArray("6400000") << true << Current << false << "确定";
    QTest::newRow("one above") << QByteArray("6500003") << true << Checking << true << "否";
    QTest::newRow("dotted version") << QByteArray("6.5.2") << true << Failed << false << "关闭";
    QTest::newRow("number in markup") << QByteArray("<b>6500003</b>") << true << Failed << false << "关闭";
    QTest::newRow("number in a whole document") << QByteArray("<html><body>6500003</body></html>") << true << Failed
                                                << false << "关闭";
    QTest::newRow("empty") << QByteArray() << true << Failed << false << "关闭";
    QTest::newRow("past 32 bits") << QByteArray("99999999999") << true << Failed << false << "关闭";
    QTest::newRow("two numbers on two lines") << QByteArray("6500003\r\n6500004") << true << Failed << false << "关闭";
    QTest::newRow("no such page") << QByteArray() << false << Failed << false << "关闭";
}

void TestCheckNewEngine::outcome()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, routed);
    QFETCH(QString, coverText);
    QFETCH(bool, offered);
    QFETCH(QString, cancelText);

    TestHttpServer server;
    if (routed)
        server.route(VersionPath, body);
    PagesFixture fixture;
    const auto dialog = check(fixture.pages, siteOf(server));
    QCOMPARE(dialog->pnlCover()->text(), Checking);
    QCOMPARE(dialog->btnCancel()->text(), QStringLiteral("取消"));

    QTRY_COMPARE_WITH_TIMEOUT(dialog->btnCancel()->text(), cancelText, LoadTimeout);
    QCOMPARE(dialog->pnlCover()->text(), coverText);
    QCOMPARE(isRed(dialog->pnlCover()), coverText == Failed);
    QCOMPARE(dialog->lblNew()->isVisible(), offered);
    QCOMPARE(dialog->btnOK()->isVisible(), offered);
    if (offered) {
        QCOMPARE(dialog->btnOK()->text(), QStringLiteral("确定"));
        QCOMPARE(dialog->focusWidget(), dialog->btnOK());
    }
    // The page was fetched anew past every cache, whatever came before.
    QCOMPARE(lastVersionRequestCacheControl(server), QByteArray("no-cache"));
    QVERIFY(dialog->isVisible());
    QVERIFY(fixture.navigated().isEmpty());
}

// The offer is taken with a click on 确定, or with Enter, since 确定 has the focus.
void TestCheckNewEngine::downloadOfferOpensTheDownloadPage_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("click") << false;
    QTest::newRow("Enter") << true;
}

void TestCheckNewEngine::downloadOfferOpensTheDownloadPage()
{
    QFETCH(bool, byKey);
    TestHttpServer server;
    server.route(VersionPath, "6500003");
    PagesFixture fixture;
    const auto dialog = check(fixture.pages, siteOf(server));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->btnOK()->isVisible(), LoadTimeout);

    if (byKey)
        QTest::keyClick(dialog.get(), Qt::Key_Return);
    else
        QTest::mouseClick(dialog->btnOK(), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(fixture.pages.count(), 1);
    QCOMPARE(fixture.navigated(), QStringList{server.url(QStringLiteral("/download.htm"))});
}

void TestCheckNewEngine::silentServerFailsAfterTheBound()
{
    SilentServer server;
    PagesFixture fixture;
    const auto dialog = check(fixture.pages, server.site(), 500ms);
    QTRY_VERIFY_WITH_TIMEOUT(server.wasContacted(), LoadTimeout);
    QCOMPARE(dialog->pnlCover()->text(), Checking);

    QTRY_COMPARE_WITH_TIMEOUT(dialog->pnlCover()->text(), Failed, LoadTimeout);
    QVERIFY(isRed(dialog->pnlCover()));
    QCOMPARE(dialog->btnCancel()->text(), QStringLiteral("关闭"));
    QVERIFY(!dialog->btnOK()->isVisible());
}

void TestCheckNewEngine::hugeBodyFailsWithinTheBound()
{
    TestHttpServer server;
    server.route(VersionPath, QByteArray(10 * 1024 * 1024, '7'));
    PagesFixture fixture;
    const auto dialog = check(fixture.pages, siteOf(server), 3s);

    QTRY_COMPARE_WITH_TIMEOUT(dialog->pnlCover()->text(), Failed, LoadTimeout);
    QVERIFY(isRed(dialog->pnlCover()));
    QVERIFY(!dialog->btnOK()->isVisible());
    QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}

void TestCheckNewEngine::closableWhileChecking()
{
    SilentServer server;
    PagesFixture fixture;
    const auto dialog = check(fixture.pages, server.site());
    QTRY_VERIFY_WITH_TIMEOUT(server.wasContacted(), LoadTimeout);

    QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    QVERIFY(fixture.navigated().isEmpty());
}

POMELO_ENGINE_TEST_MAIN(TestCheckNewEngine)
#include "tst_checknew_engine.moc"
