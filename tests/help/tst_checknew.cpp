#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "HelpFixture.h"
#include "help/TfrmCheckNew.h"

using namespace std::chrono_literals;

namespace {

const QString Site = QStringLiteral("127.0.0.1:8123");
const QString SourceAddress = QStringLiteral("view-source:http://127.0.0.1:8123/update/version.htm");
const QString Checking = QStringLiteral("正在检测新版本...");
const QString Failed = QStringLiteral("下载新版本信息失败。");
const QString Current = QStringLiteral("你使用的是 Pomelo 的最新版本。");

// The update check over a fake control, which the test loads and gives its source.
struct CheckFixture
{
    PagesFixture pages;
    FakeWebBrowser *browser = nullptr;
    TfrmCheckNew dialog;

    explicit CheckFixture(std::chrono::milliseconds bound = TfrmCheckNew::DefaultBound)
        : dialog(
              [this] {
                  auto made = std::make_unique<FakeWebBrowser>();
                  browser = made.get();
                  return made;
              },
              pages.pages, Site, bound)
    {
        dialog.show();
    }

    // The version page's source loads, as the control reports it.
    void load(const QString &source)
    {
        browser->setSourceText(source);
        browser->finishNavigation(SourceAddress, SourceAddress);
    }
};

} // namespace

// The update check asks the control for the version page's source and judges only the source
// of a load past every cache; after its bound, the failure stands whatever comes.
class TestCheckNew : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheLoadPastTheCachesCounts_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("coverText");
        QTest::addColumn<bool>("offered");

        QTest::newRow("a newer number") << "6500003" << Checking << true;
        QTest::newRow("this release") << "6500002" << Current << false;
        QTest::newRow("the number in markup") << "<b>6500003</b>" << Failed << false;
        QTest::newRow("no source") << "" << Failed << false;
    }
    void onlyTheLoadPastTheCachesCounts()
    {
        QFETCH(QString, source);
        QFETCH(QString, coverText);
        QFETCH(bool, offered);
        CheckFixture check;
        QCOMPARE(check.browser->calls.navigated, QStringList{SourceAddress});

        // A cached page that says otherwise is only fetched anew.
        check.load(QStringLiteral("6400000"));
        QCOMPARE(check.browser->calls.refreshLevels, QList{WebBrowser::REFRESH_COMPLETELY});
        QCOMPARE(check.dialog.pnlCover()->text(), Checking);
        QCOMPARE(check.dialog.btnCancel()->text(), QStringLiteral("取消"));

        check.load(source);
        QCOMPARE(check.dialog.pnlCover()->text(), coverText);
        QCOMPARE(check.dialog.btnOK()->isVisible(), offered);
        QCOMPARE(check.dialog.lblNew()->isVisible(), offered);
        QCOMPARE(check.browser->calls.refreshLevels.size(), 1);
    }

    void theFailureAfterTheBoundStands()
    {
        CheckFixture check(1ms);
        QTRY_COMPARE(check.dialog.pnlCover()->text(), Failed);
        QCOMPARE(check.browser->calls.stop, 1);

        check.load(QStringLiteral("6500003"));
        check.load(QStringLiteral("6500003"));
        QCOMPARE(check.dialog.pnlCover()->text(), Failed);
        QVERIFY(!check.dialog.btnOK()->isVisible());
        QCOMPARE(check.dialog.btnCancel()->text(), QStringLiteral("关闭"));
    }

    // The panel that hides the control reaches below the buttons' top edge: the buttons lie over
    // it, whole, in every outcome.
    void buttonsShowWhole()
    {
        CheckFixture check;
        // The first load may come from a cache; the second is judged: a newer version is offered.
        check.load(QStringLiteral("9999999"));
        check.load(QStringLiteral("9999999"));
        QTRY_VERIFY(check.dialog.btnOK()->isVisible());
        for (QPushButton *button : {check.dialog.btnOK(), check.dialog.btnCancel()}) {
            QVERIFY(button->isVisible());
            for (const QPoint corner : {button->geometry().topLeft(), button->geometry().topRight(),
                                        button->geometry().center()})
                QCOMPARE(check.dialog.childAt(corner), button);
        }
    }
};

QTEST_MAIN(TestCheckNew)
#include "tst_checknew.moc"
