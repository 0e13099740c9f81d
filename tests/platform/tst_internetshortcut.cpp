#include "platform/Codepage.h"
#include "platform/InternetShortcut.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestInternetShortcut : public QObject
{
    Q_OBJECT

private slots:
    void readsUrl_data();
    void readsUrl();
    void unreadablePathGivesNothing();
};

void TestInternetShortcut::readsUrl_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("url");

    QTest::newRow("two lines") << QByteArray("[InternetShortcut]\r\nURL=http://example.com/\r\n")
                               << "http://example.com/";
    QTest::newRow("no line end at the end") << QByteArray("[InternetShortcut]\r\nURL=http://a/")
                                            << "http://a/";
    QTest::newRow("line feeds only") << QByteArray("[InternetShortcut]\nURL=http://a/\n") << "http://a/";
    QTest::newRow("names in any case") << QByteArray("[internetshortcut]\r\nurl=http://a/\r\n") << "http://a/";
    QTest::newRow("code page 936 address")
        << platform::toCp936(QStringLiteral("[InternetShortcut]\r\nURL=http://例子.cn/网页 一.htm\r\n"))
        << QStringLiteral("http://例子.cn/网页 一.htm");
    QTest::newRow("equals signs in the value")
        << QByteArray("[InternetShortcut]\r\nURL=http://a/?x=1&y=2\r\n") << "http://a/?x=1&y=2";
    QTest::newRow("blanks around name and value")
        << QByteArray("[InternetShortcut]\r\n URL = http://a/ \r\n") << "http://a/";
    QTest::newRow("other sections and keys ignored")
        << QByteArray("[DEFAULT]\r\nBASEURL=http://base/\r\nURL=http://wrong/\r\n"
                      "[InternetShortcut]\r\nIconIndex=1\r\nURL=http://right/\r\n"
                      "[Other]\r\nURL=http://other/\r\n")
        << "http://right/";
    QTest::newRow("key of a later section not taken")
        << QByteArray("[InternetShortcut]\r\nIconIndex=1\r\n[Other]\r\nURL=http://other/\r\n") << "";
    QTest::newRow("no section") << QByteArray("URL=http://a/\r\n") << "";
    QTest::newRow("empty file") << QByteArray() << "";
}

void TestInternetShortcut::readsUrl()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, url);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("a.url"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(platform::readInternetShortcutUrl(file.fileName()), url);
}

void TestInternetShortcut::unreadablePathGivesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder.url"));
    QCOMPARE(platform::readInternetShortcutUrl(dir.filePath("missing.url")), QString());
    QCOMPARE(platform::readInternetShortcutUrl(dir.filePath("folder.url")), QString());
    QCOMPARE(platform::readInternetShortcutUrl(QString()), QString());
}

QTEST_GUILESS_MAIN(TestInternetShortcut)
#include "tst_internetshortcut.moc"
