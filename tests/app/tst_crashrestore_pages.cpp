#include <QSignalSpy>
#include <QTest>

#include "MainWindowFixture.h"

// The main window's side of reopening saved pages, over fake controls: pages.dat keeps every
// page the user would want back while the start asks and reopens, and a start reopens a
// bounded number of pages.
namespace {

QString Site(int n)
{
    return QStringLiteral("http://site%1.test/").arg(n);
}

// Lines naming sites first .. first + count - 1, as the file holds them.
QString SiteLines(int first, int count)
{
    QString lines;
    for (int n = first; n < first + count; ++n)
        lines += Site(n) + QLatin1String("\r\n");
    return lines;
}

void finishStart(TfrmPomeloMain &window)
{
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy finished(&window, &TfrmPomeloMain::startFinished);
    window.startDeferred();
    QVERIFY(finished.wait(60000));
}

} // namespace

class TestCrashRestorePages : public QObject
{
    Q_OBJECT
private slots:
    void pagesLoadedBeforeTheRestoreKeepTheSavedOnes_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<QStringList>("openFrontFirst");
        const QString handed = QStringLiteral("http://handed.test/");
        QTest::newRow("answered yes") << true << QStringList{Site(0), Site(1), Site(2), handed};
        QTest::newRow("answered no") << false << QStringList{handed};
    }
    void pagesLoadedBeforeTheRestoreKeepTheSavedOnes()
    {
        QFETCH(bool, answerYes);
        QFETCH(QStringList, openFrontFirst);
        MainWindowFixture fixture;
        fixture.writeIni(MainWindowFixture::QuietStart + QStringList{QStringLiteral("ProperlyClosed=否")});
        fixture.writeFile(QStringLiteral("pages.dat"), SiteLines(0, 3));
        auto window = fixture.makeWindow();

        // A second start hands a page over before the start reaches the saved pages; its load
        // saves the page list, which keeps the saved pages in front of it.
        TfrmPage *handed = window->services().pages.OpenPage(false, true);
        MainWindowFixture::fake(handed)->finishNavigation(QStringLiteral("http://handed.test/"),
                                                         QStringLiteral("Handed"));
        QTRY_COMPARE(fixture.readFile(QStringLiteral("pages.dat")),
                     (SiteLines(0, 3) + QLatin1String("http://handed.test/\r\n")).toLatin1());

        platform::MessageBoxScript::answerNext(answerYes ? platform::MessageAnswer::Yes
                                                         : platform::MessageAnswer::No);
        finishStart(*window);
        QCOMPARE(platform::MessageBoxScript::shown().size(), 1);
        QCOMPARE(window->services().pages.addresses(), openFrontFirst);
        // Written as soon as the pages are open again, before any of them has loaded; after
        // No only the open page is left.
        QCOMPARE(fixture.readFile(QStringLiteral("pages.dat")),
                 (openFrontFirst.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toLatin1());
    }

    void aStartReopensAtMostFiftyPages_data()
    {
        QTest::addColumn<int>("actionWhenExit");
        QTest::addColumn<bool>("keptAtExit");
        QTest::newRow("exit saves the pages") << 1 << true;
        QTest::newRow("exit discards the pages") << 2 << false;
    }
    void aStartReopensAtMostFiftyPages()
    {
        QFETCH(int, actionWhenExit);
        QFETCH(bool, keptAtExit);
        MainWindowFixture fixture;
        fixture.writeIni(MainWindowFixture::QuietStart
                         + QStringList{QStringLiteral("ActionWhenExit=%1").arg(actionWhenExit)});
        fixture.writeFile(QStringLiteral("pages.dat"), SiteLines(0, 100000));
        auto window = fixture.makeWindow();
        finishStart(*window);

        QCOMPARE(window->services().pages.count(), 50);
        QCOMPARE(window->services().pages.activePage()->Url(), Site(0));
        QCOMPARE(fixture.browsers.size(), 50);
        // The pages not reopened wait behind the open ones; the file keeps 1 000 lines.
        QCOMPARE(fixture.readFile(QStringLiteral("pages.dat")), SiteLines(0, 1000).toLatin1());

        // Closing the front page leaves 49 open and the 950 waiting behind them.
        window->services().pages.activePage()->close();
        QCOMPARE(window->services().pages.count(), 49);
        const QByteArray kept = (window->services().pages.addresses().join(QLatin1String("\r\n")) + QLatin1String("\r\n")
                                 + SiteLines(50, 950)).toLatin1();
        QTRY_COMPARE(fixture.readFile(QStringLiteral("pages.dat")), kept);
        window->requestClose();
        QVERIFY(!window->isVisible());
        QCOMPARE(fixture.readFile(QStringLiteral("pages.dat")), keptAtExit ? kept : QByteArray());
    }
};

POMELO_WINDOW_TEST_MAIN(TestCrashRestorePages)

#include "tst_crashrestore_pages.moc"
