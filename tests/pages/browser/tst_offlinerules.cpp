#include <QTest>
#include <QUrl>

#include "pages/browser/OfflineRequestFilter.h"

// Which requests working offline refuses.
class TestOfflineRules : public QObject
{
    Q_OBJECT
private slots:
    void offlineRefusesOnlyTheNetwork_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("refused");
        QTest::newRow("http") << "http://127.0.0.1/" << true;
        QTest::newRow("https, any case") << "HTTPS://example.test/" << true;
        QTest::newRow("ftp") << "ftp://example.test/" << true;
        QTest::newRow("web socket") << "wss://example.test/" << true;
        QTest::newRow("local file") << "file:///tmp/page.htm" << false;
        QTest::newRow("data") << "data:text/html,x" << false;
    }
    void offlineRefusesOnlyTheNetwork()
    {
        QFETCH(QString, address);
        QFETCH(bool, refused);
        QCOMPARE(browser::refusedOffline(QUrl(address)), refused);
    }
};

QTEST_GUILESS_MAIN(TestOfflineRules)
#include "tst_offlinerules.moc"
