#include <QFile>
#include <QSaveFile>
#include <QTest>
#include <QUrl>

#include "pages/browser/engine/OfflinePage.h"
#include "pages/browser/engine/OfflineRequestFilter.h"
#include "pages/browser/OfflineState.h"
#include "platform/RegistryStore.h"

Q_DECLARE_METATYPE(std::optional<QString>)

// Which requests working offline refuses, how the stored state reads, and the offline page's
// addresses and text.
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
        QTest::newRow("the offline page") << "pomelo:offline?url=http%3A%2F%2Fa.test%2F" << false;
    }
    void offlineRefusesOnlyTheNetwork()
    {
        QFETCH(QString, address);
        QFETCH(bool, refused);
        QCOMPARE(browser::refusedOffline(QUrl(address)), refused);
    }

    void unreadableOfflineValueMeansOnline_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<bool>("offline");
        QTest::newRow("offline") << std::optional<QString>(QStringLiteral("1")) << true;
        QTest::newRow("online") << std::optional<QString>(QStringLiteral("0")) << false;
        QTest::newRow("missing") << std::optional<QString>() << false;
        QTest::newRow("not a number") << std::optional<QString>(QStringLiteral("yes")) << false;
        QTest::newRow("empty") << std::optional<QString>(QString()) << false;
    }
    void unreadableOfflineValueMeansOnline()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(bool, offline);
        QCOMPARE(browser::offlineFromValue(value), offline);
    }

    // The wanted address comes back from either page address exactly, whatever it holds.
    // The idle pass asks for the state all the time: it is read from the store's file again only
    // when asked to (window activation, a completed navigation) or once this program has made a
    // change of its own.
    void storedStateIsReadAgainWhenItMayHaveChanged()
    {
        const QString key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
        platform::RegistryStore store(platform::Hive::CurrentUser);
        browser::storeOffline(true);
        QVERIFY(browser::storedOffline());
        // A waiting change comes after the queued one.
        QVERIFY(store.createKey(key));
        QFile file(store.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        QVERIFY(bytes.contains("\"GlobalUserOffline\"=\"1\""));
        QVERIFY(browser::storedOffline());

        // Another program sets the state online.
        bytes.replace("\"GlobalUserOffline\"=\"1\"", "\"GlobalUserOffline\"=\"0\"");
        QSaveFile other(store.filePath());
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(bytes);
        QVERIFY(other.commit());
        QVERIFY(browser::storedOffline());
        QVERIFY(!browser::rereadOffline());
        QVERIFY(!browser::storedOffline());

        // A change made here, by any part of the program, shows at once.
        QVERIFY(store.writeValue(key, QStringLiteral("GlobalUserOffline"), QStringLiteral("1")));
        QVERIFY(browser::storedOffline());
        browser::storeOffline(false);
        QVERIFY(!browser::storedOffline());
        QVERIFY(store.createKey(key));
    }

    void pageAddressesCarryTheWantedAddress_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::newRow("plain") << "http://127.0.0.1:8080/page";
        QTest::newRow("query") << "https://example.test/search?q=a%20b&lang=zh&x=1%262";
        QTest::newRow("fragment") << "http://example.test/a#part?url=http://evil.test/";
        QTest::newRow("chinese path") << "http://example.test/%E6%96%B0%E9%97%BB/";
        QTest::newRow("international host") << "http://xn--fiqs8s.test/";
        QTest::newRow("plus and percent") << "http://example.test/a+b%25c";
        QTest::newRow("ftp") << "ftp://files.test/pub/";
    }
    void pageAddressesCarryTheWantedAddress()
    {
        QFETCH(QString, wanted);
        const QUrl url(wanted, QUrl::StrictMode);
        QVERIFY(url.isValid());
        const QUrl offlinePage = browser::offlinePageUrl(url);
        const QUrl goOnline = browser::goOnlineUrl(url);
        QCOMPARE(offlinePage.scheme(), browser::PageScheme);
        // The engine sees them as text; they must read back the same from it.
        const QUrl offlineAgain(offlinePage.toString(QUrl::FullyEncoded), QUrl::StrictMode);
        const QUrl goOnlineAgain(goOnline.toString(QUrl::FullyEncoded), QUrl::StrictMode);
        QCOMPARE(browser::offlinePageAddress(offlineAgain), std::optional<QUrl>(url));
        QCOMPARE(browser::goOnlineAddress(goOnlineAgain), std::optional<QUrl>(url));
        // Each page address is only what it is.
        QCOMPARE(browser::offlinePageAddress(goOnlineAgain), std::nullopt);
        QCOMPARE(browser::goOnlineAddress(offlineAgain), std::nullopt);
    }

    // A crafted page address never leads anywhere but to a web address.
    void craftedPageAddressesLeadNowhere_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("script") << "pomelo:online?url=javascript%3Aalert(1)";
        QTest::newRow("local file") << "pomelo:online?url=file%3A%2F%2F%2Fetc%2Fpasswd";
        QTest::newRow("data") << "pomelo:offline?url=data%3Atext%2Fhtml%2Cx";
        QTest::newRow("own scheme") << "pomelo:online?url=pomelo%3Aonline%3Furl%3Dhttp%253A%252F%252Fa.test%252F";
        QTest::newRow("no host") << "pomelo:online?url=http%3A";
        QTest::newRow("no address") << "pomelo:online";
        QTest::newRow("other name") << "pomelo:online?to=http%3A%2F%2Fa.test%2F";
        QTest::newRow("other page") << "pomelo:settings?url=http%3A%2F%2Fa.test%2F";
        QTest::newRow("other scheme") << "http://a.test/online?url=http%3A%2F%2Fb.test%2F";
    }
    void craftedPageAddressesLeadNowhere()
    {
        QFETCH(QString, address);
        const QUrl url(address);
        QCOMPARE(browser::offlinePageAddress(url), std::nullopt);
        QCOMPARE(browser::goOnlineAddress(url), std::nullopt);
    }

    // The page shows the address as text, never as markup, and links to going online there.
    void offlinePageShowsTheAddressAsText()
    {
        const QUrl wanted(QStringLiteral("http://a.test/\"><script>alert(1)</script>?q=<b>&x='y'"));
        QVERIFY(wanted.isValid());
        const QString html = QString::fromUtf8(browser::offlinePageHtml(wanted));
        QVERIFY(html.contains(QStringLiteral("脱机工作")));
        QVERIFY(html.contains(wanted.toDisplayString().toHtmlEscaped()));
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(html.contains(QStringLiteral("href=\"%1\"")
                                  .arg(browser::goOnlineUrl(wanted).toString(QUrl::FullyEncoded).toHtmlEscaped())));
    }
};

QTEST_GUILESS_MAIN(TestOfflineRules)
#include "tst_offlinerules.moc"
