#include "ui/mail/SendLinkText.h"

#include <QTest>
#include <QUrl>

// The mailto text that sends a page's link keeps the address and the title whole, whatever
// they hold.
class TestSendLinkText : public QObject
{
    Q_OBJECT

private slots:
    void fieldsArriveWhole_data();
    void fieldsArriveWhole();
};

void TestSendLinkText::fieldsArriveWhole_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "http://a.example/" << "Title"
                           << "mailto:?BODY=http%3A%2F%2Fa.example%2F&SUBJECT=Title";
    QTest::newRow("ampersand and blanks in the title")
        << "http://a.example/" << "Tom & Jerry" << "mailto:?BODY=http%3A%2F%2Fa.example%2F&SUBJECT=Tom%20%26%20Jerry";
    QTest::newRow("query and fragment in the address")
        << "http://s.example/p?a=1&b=2#part" << "Search"
        << "mailto:?BODY=http%3A%2F%2Fs.example%2Fp%3Fa%3D1%26b%3D2%23part&SUBJECT=Search";
    QTest::newRow("percent, question mark, hash") << "http://a.example/%41" << "100% ? #1"
                                                  << "mailto:?BODY=http%3A%2F%2Fa.example%2F%2541&SUBJECT=100%25%20%3F%20%231";
    QTest::newRow("plus is no blank") << "http://a.example/" << "C++"
                                      << "mailto:?BODY=http%3A%2F%2Fa.example%2F&SUBJECT=C%2B%2B";
    QTest::newRow("Chinese as UTF-8") << "http://中文.example/页" << "新闻 首页"
                                      << "mailto:?BODY=http%3A%2F%2F%E4%B8%AD%E6%96%87.example%2F%E9%A1%B5"
                                         "&SUBJECT=%E6%96%B0%E9%97%BB%20%E9%A6%96%E9%A1%B5";
    QTest::newRow("no title") << "http://a.example/" << "" << "mailto:?BODY=http%3A%2F%2Fa.example%2F&SUBJECT=";
}

void TestSendLinkText::fieldsArriveWhole()
{
    QFETCH(QString, address);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QString built = mail::SendLinkText(address, title);
    QCOMPARE(built, text);

    // What a mail program reads back: two fields, each decoding to the whole original.
    const QUrl url(built);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    const QStringList fields = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    QCOMPARE(fields.size(), 2);
    QCOMPARE(QUrl::fromPercentEncoding(fields.at(0).toLatin1()), QStringLiteral("BODY=") + address);
    QCOMPARE(QUrl::fromPercentEncoding(fields.at(1).toLatin1()), QStringLiteral("SUBJECT=") + title);
}

QTEST_GUILESS_MAIN(TestSendLinkText)
#include "tst_sendlinktext.moc"
