#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "navigation/AddressRules.h"
#include "navigation/SecurityState.h"
#include "platform/Codepage.h"

// The decisions of the address bar that need no window: what Enter makes of typed text,
// how clipboard text is cut, and what the security images show.
class TestAddressRules : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("site")));
        QFile page(m_folder.filePath(QStringLiteral("page.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
    }

    void enterCompletesTheAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        const QString folder = m_folder.filePath(QStringLiteral("site"));
        const QString file = m_folder.filePath(QStringLiteral("page.html"));
        const QString missing = m_folder.filePath(QStringLiteral("missing.html"));
        QTest::newRow("host name") << "example.com" << "http://example.com";
        QTest::newRow("host, port and path") << "127.0.0.1:8080/a.html" << "http://127.0.0.1:8080/a.html";
        QTest::newRow("scheme kept") << "https://example.com/x" << "https://example.com/x";
        QTest::newRow("other scheme kept") << "ftp://files.example.com" << "ftp://files.example.com";
        QTest::newRow("scheme inside the text") << "see.example/?u=http://x" << "see.example/?u=http://x";
        QTest::newRow("existing folder unchanged") << folder << folder;
        QTest::newRow("existing file unchanged") << file << file;
        QTest::newRow("missing file gets the protocol") << missing << "http://" + missing;
        QTest::newRow("empty text is the protocol alone") << "" << "http://";
        QTest::newRow("word") << "pomelo" << "http://pomelo";
    }
    void enterCompletesTheAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        QCOMPARE(navigation::completeAddress(typed), address);
    }

    void ctrlEnterWrapsTheWord()
    {
        QCOMPARE(navigation::ctrlEnterAddress(QStringLiteral("pomelo")), QStringLiteral("http://www.pomelo.com"));
        QCOMPARE(navigation::ctrlEnterAddress(QString()), QStringLiteral("http://www..com"));
    }

    void clipboardTextIsCutToWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString ascii300 = QString(300, QLatin1Char('a'));
        QTest::newRow("short text whole") << "http://example.com/" << "http://example.com/";
        QTest::newRow("ascii cut at 254") << ascii300 << QString(254, QLatin1Char('a'));
        QTest::newRow("exactly 254 bytes") << QString(254, QLatin1Char('b')) << QString(254, QLatin1Char('b'));
        // 253 single bytes and a double-byte character that would end at byte 255.
        QTest::newRow("double-byte character left out")
            << QString(253, QLatin1Char('c')) + QStringLiteral("汉字") << QString(253, QLatin1Char('c'));
        QTest::newRow("double-byte character ending at 254")
            << QString(252, QLatin1Char('d')) + QStringLiteral("汉字") << QString(252, QLatin1Char('d')) + QStringLiteral("汉");
        QTest::newRow("empty") << "" << "";
    }
    void clipboardTextIsCutToWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const QString cut = platform::cp936Left(text, navigation::ClipboardAddressLimit);
        QCOMPARE(cut, kept);
        QVERIFY(platform::cp936Length(cut) <= navigation::ClipboardAddressLimit);
    }

    void securityStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<bool>("unsecure");
        QTest::addColumn<QString>("hint");  // null: the hint stays as it was
        QTest::newRow("no information") << -1 << false << false << QString();
        QTest::newRow("far below zero") << -7 << false << false << QString();
        QTest::newRow("not secure") << 0 << false << true << QString();
        QTest::newRow("mixed content") << 1 << true << false << QStringLiteral("你正在浏览一个安全的网页.");
        QTest::newRow("key size unknown") << 2 << true << false << QStringLiteral("你正在浏览一个安全的网页.");
        QTest::newRow("40 bit") << 3 << true << false << QStringLiteral("你正在浏览一个40位SSL安全保证的网页.");
        QTest::newRow("56 bit") << 4 << true << false << QStringLiteral("你正在浏览一个56位SSL安全保证的网页.");
        QTest::newRow("fortezza") << 5 << true << false << QStringLiteral("你正在浏览一个安全的网页.");
        QTest::newRow("128 bit") << 6 << true << false << QStringLiteral("你正在浏览一个128位SSL安全保证的网页.");
    }
    void securityStates()
    {
        QFETCH(int, state);
        QFETCH(bool, secure);
        QFETCH(bool, unsecure);
        QFETCH(QString, hint);
        const navigation::SecurityView view = navigation::securityView(state);
        QCOMPARE(view.secureShown, secure);
        QCOMPARE(view.unsecureShown, unsecure);
        QCOMPARE(view.secureHint.has_value(), !hint.isNull());
        if (view.secureHint)
            QCOMPARE(*view.secureHint, hint);
    }
};

QTEST_GUILESS_MAIN(TestAddressRules)
#include "tst_addressrules.moc"
