#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "HelpFixture.h"
#include "core/settings/SettingKeys.h"
#include "help/SiteAddresses.h"
#include "help/TfrmAbout.h"
#include "help/TfrmDonate.h"
#include "help/TfrmTips.h"

namespace {

// The "ShowTips" value as stored, "(absent)" when the key is not there.
QString storedShowTips()
{
    return settings::ReadSetting(QStringLiteral("ShowTips"), QStringLiteral("(absent)"));
}

} // namespace

class TestHelpDialogs : public QObject
{
    Q_OBJECT
private slots:
    void tipsCloseButtonStoresTheBox_data();
    void tipsCloseButtonStoresTheBox();
    void tipsTitleBarCloseStoresNothing();
    void donationOpensThePaymentPage_data();
    void donationOpensThePaymentPage();
    void donationWithoutAmountOnlyCloses();
    void donationCloseOpensNothing();
    void aboutClick_data();
    void aboutClick();
};

void TestHelpDialogs::tipsCloseButtonStoresTheBox_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("written");

    QTest::newRow("first start, box unticked") << QString() << true << false << "否";
    QTest::newRow("first start, box left ticked") << QString() << true << true << "yes";
    QTest::newRow("off, ticked again") << "否" << false << true << "yes";
    QTest::newRow("off, left unticked") << "否" << false << false << "否";
    QTest::newRow("anything but yes reads as off") << "YES" << false << true << "yes";
}

void TestHelpDialogs::tipsCloseButtonStoresTheBox()
{
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    QFETCH(bool, tick);
    QFETCH(QString, written);

    PagesFixture fixture;
    if (!stored.isNull())
        settings::WriteSetting(QStringLiteral("ShowTips"), stored);
    TfrmTips tips;
    tips.show();
    QCOMPARE(tips.cbShow()->isChecked(), ticked);
    QCOMPARE(tips.focusWidget(), tips.btnClose());

    tips.cbShow()->setChecked(tick);
    QTest::mouseClick(tips.btnClose(), Qt::LeftButton);
    QCOMPARE(tips.result(), int(QDialog::Accepted));
    QVERIFY(!tips.isVisible());
    QCOMPARE(storedShowTips(), written);
    QCOMPARE(settings::ReadSetting(settings::keys::ShowTips), tick);
}

void TestHelpDialogs::tipsTitleBarCloseStoresNothing()
{
    PagesFixture fixture;
    settings::WriteSetting(QStringLiteral("ShowTips"), QStringLiteral("yes"));
    TfrmTips tips;
    tips.show();
    tips.cbShow()->setChecked(false);
    QVERIFY(tips.close());
    QVERIFY(!tips.isVisible());
    QCOMPARE(storedShowTips(), QStringLiteral("yes"));
}

void TestHelpDialogs::donationOpensThePaymentPage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("productId");

    QTest::newRow("first") << 0 << "$10 美元" << "5332";
    QTest::newRow("second") << 1 << "$15 美元" << "5335";
    QTest::newRow("third") << 2 << "$20 美元" << "5336";
    QTest::newRow("fourth") << 3 << "$30 美元" << "5337";
}

void TestHelpDialogs::donationOpensThePaymentPage()
{
    QFETCH(int, index);
    QFETCH(QString, amount);
    QFETCH(QString, productId);

    PagesFixture fixture;
    TfrmDonate donate(fixture.pages);
    donate.show();
    QCOMPARE(donate.cbAmount()->count(), 4);
    QCOMPARE(donate.cbAmount()->currentIndex(), 0);
    QCOMPARE(donate.focusWidget(), donate.btnDonate());

    donate.cbAmount()->setCurrentIndex(index);
    QCOMPARE(donate.cbAmount()->currentText(), amount);
    QTest::mouseClick(donate.btnDonate(), Qt::LeftButton);
    QCOMPARE(donate.result(), int(QDialog::Accepted));
    QVERIFY(!donate.isVisible());
    QCOMPARE(fixture.pages.count(), 1);
    QCOMPARE(fixture.navigated(), QStringList{QStringLiteral("https://") + help::PaymentServiceHost
                                              + QStringLiteral("/cporder/buynow.asp?ProductID=") + productId});
}

void TestHelpDialogs::donationWithoutAmountOnlyCloses()
{
    PagesFixture fixture;
    TfrmDonate donate(fixture.pages);
    donate.show();
    donate.cbAmount()->setCurrentIndex(-1);
    QTest::mouseClick(donate.btnDonate(), Qt::LeftButton);
    QCOMPARE(donate.result(), int(QDialog::Accepted));
    QVERIFY(!donate.isVisible());
    QCOMPARE(fixture.pages.count(), 0);
}

void TestHelpDialogs::donationCloseOpensNothing()
{
    PagesFixture fixture;
    TfrmDonate donate(fixture.pages);
    donate.show();
    donate.cbAmount()->setCurrentIndex(2);
    QTest::mouseClick(donate.btnClose(), Qt::LeftButton);
    QCOMPARE(donate.result(), int(QDialog::Rejected));
    QVERIFY(!donate.isVisible());
    QCOMPARE(fixture.pages.count(), 0);
}

void TestHelpDialogs::aboutClick_data()
{
    QTest::addColumn<bool>("splash");
    QTest::addColumn<bool>("closes");

    QTest::newRow("about") << false << true;
    QTest::newRow("splash") << true << false;
}

void TestHelpDialogs::aboutClick()
{
    QFETCH(bool, splash);
    QFETCH(bool, closes);

    TfrmAbout about;
    about.setSplashMode(splash);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.size(), QSize(400, 300));
    QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QTest::mouseClick(about.Image(), Qt::LeftButton, {}, QPoint(200, 150));
    QCOMPARE(about.isVisible(), !closes);
    QCOMPARE(about.result(), closes ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

QTEST_MAIN(TestHelpDialogs)
#include "tst_helpdialogs.moc"
