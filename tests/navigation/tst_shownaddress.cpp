#include <QTest>
#include <QUrl>

#include "navigation/AddressRules.h"
#include "navigation/ShownAddress.h"

// What the address box shows of a page's address, and that confirming it loads that address.
class TestShownAddress : public QObject
{
    Q_OBJECT

private slots:
    void readableWhereTheAddressStaysTheSame_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Unicode host") << "http://xn--i8sr50a/" << "http://柚子/";
        QTest::newRow("UTF-8 path") << "http://pomelo.test/%E8%AF%B4%E6%98%8E.txt" << "http://pomelo.test/说明.txt";
        QTest::newRow("host and path") << "http://xn--i8sr50a.xn--fiqs8s/%E8%AF%B4%E6%98%8E.txt"
                                       << "http://柚子.中国/说明.txt";
        QTest::newRow("query and fragment") << "http://p.test/s?q=%E6%9F%9A%E5%AD%90#%E8%AF%B4"
                                            << "http://p.test/s?q=柚子#说";
        QTest::newRow("user, password and port") << "http://user:pw@xn--i8sr50a:8080/x" << "http://user:pw@柚子:8080/x";
        QTest::newRow("user named as the host") << "http://xn--i8sr50a@xn--i8sr50a/" << "http://xn--i8sr50a@柚子/";
        QTest::newRow("local file") << "file:///tmp/%E8%AF%B4.txt" << "file:///tmp/说.txt";
        QTest::newRow("blank inside") << "http://p.test/a%20b.txt" << "http://p.test/a b.txt";
        QTest::newRow("blank at the end of the path") << "http://p.test/a%20" << "http://p.test/a%20";
        QTest::newRow("blank at the end of the query") << "http://p.test/?q=%20" << "http://p.test/?q=%20";
        QTest::newRow("encoded delimiters") << "http://p.test/a%2Fb%3Fc%23d%25e" << "http://p.test/a%2Fb%3Fc%23d%25e";
        QTest::newRow("encoded query delimiters") << "http://p.test/?a=%26%3D%2B" << "http://p.test/?a=%26%3D%2B";
        QTest::newRow("code page 936 bytes") << "http://p.test/%D6%D0.txt" << "http://p.test/%D6%D0.txt";
        QTest::newRow("control character") << "http://p.test/a%0Ab" << "http://p.test/a%0Ab";
        QTest::newRow("plain ASCII") << "https://pomelo.test/a?b=c+d#e" << "https://pomelo.test/a?b=c+d#e";
        QTest::newRow("about:blank") << "about:blank" << "about:blank";
        QTest::newRow("no scheme") << "pomelo.test/%E8%AF%B4" << "pomelo.test/%E8%AF%B4";
        QTest::newRow("empty") << "" << "";
    }
    void readableWhereTheAddressStaysTheSame()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);

        QCOMPARE(navigation::shownAddress(address), shown);
        // Enter on the shown text completes it and the page loads it as typed text.
        QCOMPARE(QUrl::fromUserInput(navigation::completeAddress(shown)).toEncoded(),
                 QUrl::fromUserInput(navigation::completeAddress(address)).toEncoded());
    }
};

QTEST_GUILESS_MAIN(TestShownAddress)
#include "tst_shownaddress.moc"
