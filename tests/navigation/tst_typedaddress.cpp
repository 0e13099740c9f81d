#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "navigation/TypedAddress.h"
#include "pages/browser/AddressUrl.h"

// Text typed into the address box: words to search for, or an address, and then what the
// control loads for what Enter confirms.
class TestTypedAddress : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("my site")));
    }

    // A null "loaded" stands for words: Enter keeps them as typed, to be searched for.
    void wordsOrAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("loaded");
        const QString words;
        const QString folder = m_folder.filePath(QStringLiteral("my site"));
        QTest::newRow("a word") << "pomelo" << words;
        QTest::newRow("words") << "hello world" << words;
        QTest::newRow("words with a sign") << "C# 教程" << words;
        QTest::newRow("Chinese word") << "中文" << words;
        QTest::newRow("host name without a dot") << "intranet" << words;
        QTest::newRow("number") << "3.14" << words;
        QTest::newRow("host and a blank in the path") << "example.com/a b" << words;
        QTest::newRow("scheme before words") << "http://hello world" << words;
        QTest::newRow("host name") << "example.com" << "http://example.com";
        QTest::newRow("blanks at the ends") << "  example.com " << "http://example.com";
        QTest::newRow("localhost and port") << "localhost:8080" << "http://localhost:8080";
        QTest::newRow("IPv4 address") << "127.0.0.1" << "http://127.0.0.1";
        QTest::newRow("IPv6 address and port") << "[::1]:8080/x" << "http://[::1]:8080/x";
        QTest::newRow("Chinese host name") << "例子.中国" << "http://例子.中国";
        QTest::newRow("Chinese full stop") << "例子。中国" << "http://例子.中国";
        QTest::newRow("host without a dot, scheme typed") << "http://intranet/" << "http://intranet/";
        QTest::newRow("blank in a full address's path") << "http://example.com/a b" << "http://example.com/a%20b";
        QTest::newRow("scheme inside the query") << "see.example/?u=http://x" << "http://see.example/?u=http://x";
        QTest::newRow("local file") << "file:///tmp/x" << "file:///tmp/x";
        QTest::newRow("about:blank") << "about:blank" << "about:blank";
        QTest::newRow("script") << "javascript:alert(1)" << "javascript:alert(1)";
        QTest::newRow("existing folder with a blank") << folder << QUrl::fromLocalFile(folder).toString();
    }
    void wordsOrAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, loaded);
        QCOMPARE(navigation::canBeAddress(typed), !loaded.isNull());
        const QString entered = navigation::enteredText(typed);
        if (loaded.isNull()) {
            QCOMPARE(entered, typed);
            return;
        }
        QCOMPARE(addressUrl(entered), QUrl(loaded));
    }

    // The control puts no scheme in front of an address that names one, valid or not.
    void noSecondScheme_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("loaded"); // null: nothing is loaded
        QTest::newRow("blank in the host") << "http://hello world" << QString();
        QTest::newRow("scheme in front of a scheme") << "http://about:blank" << QString();
        QTest::newRow("blanks at the ends") << " http://example.com/ " << "http://example.com/";
        QTest::newRow("no scheme") << "example.com" << "http://example.com";
    }
    void noSecondScheme()
    {
        QFETCH(QString, address);
        QFETCH(QString, loaded);
        const QUrl url = addressUrl(address);
        QCOMPARE(url.isValid(), !loaded.isNull());
        if (url.isValid())
            QCOMPARE(url, QUrl(loaded));
    }
};

QTEST_GUILESS_MAIN(TestTypedAddress)
#include "tst_typedaddress.moc"
