#include "platform/ProfileText.h"

#include <QTest>

#include <optional>

using platform::profile::value;
using platform::profile::withValue;

Q_DECLARE_METATYPE(std::optional<QString>)

class TestProfileText : public QObject
{
    Q_OBJECT

private slots:
    void readsValue_data();
    void readsValue();
    void cutsLongValues();
    void writesOnlyItsLine_data();
    void writesOnlyItsLine();
    void lineBreakInValueStaysOnOneLine();
    void refusesUnusableKeys_data();
    void refusesUnusableKeys();
    void listsKeysOfTheSectionOnly();
};

void TestProfileText::readsValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::optional<QString>>("expected");

    const auto is = [](const char *text) { return std::optional<QString>(QString::fromUtf8(text)); };
    const std::optional<QString> absent;

    QTest::newRow("plain") << QByteArray("[Pomelo Settings]\r\nLeft=10\r\n") << "Left" << is("10");
    QTest::newRow("key in other letter case") << QByteArray("[Pomelo Settings]\r\nleft=10\r\n") << "LEFT" << is("10");
    QTest::newRow("section in other letter case") << QByteArray("[pomelo SETTINGS]\r\nLeft=10\r\n") << "Left" << is("10");
    QTest::newRow("blanks around key and value") << QByteArray("[Pomelo Settings]\r\n  Left \t=  10 \t\r\n") << "Left" << is("10");
    QTest::newRow("value holding =") << QByteArray("[Pomelo Settings]\r\nEMailClient=http://m/?a=1&b=2\r\n") << "EMailClient" << is("http://m/?a=1&b=2");
    QTest::newRow("empty value is present") << QByteArray("[Pomelo Settings]\r\nStopAutoPopup=\r\n") << "StopAutoPopup" << is("");
    QTest::newRow("absent key") << QByteArray("[Pomelo Settings]\r\nLeft=10\r\n") << "Top" << absent;
    QTest::newRow("no file content") << QByteArray() << "Left" << absent;
    QTest::newRow("LF line ends") << QByteArray("[Pomelo Settings]\nA=1\nB=2\n") << "B" << is("2");
    QTest::newRow("CR line ends") << QByteArray("[Pomelo Settings]\rA=1\rB=2") << "B" << is("2");
    QTest::newRow("mixed line ends") << QByteArray("[Pomelo Settings]\n\rA=1\r\n\nB=2\r") << "B" << is("2");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[Pomelo Settings]\r\nA=1\r\n") << "A" << is("1");
    QTest::newRow("garbage lines") << QByteArray("[Pomelo Settings]\r\njunk without equals\r\n=orphan value\r\n[broken\r\nA=1\r\n") << "A" << is("1");
    QTest::newRow("comment line") << QByteArray("[Pomelo Settings]\r\n;A=0\r\nA=1\r\n") << "A" << is("1");
    QTest::newRow("first duplicate wins") << QByteArray("[Pomelo Settings]\r\nA=1\r\na=2\r\n") << "A" << is("1");
    QTest::newRow("key before any section") << QByteArray("A=0\r\n[Pomelo Settings]\r\nB=1\r\n") << "A" << absent;
    QTest::newRow("key in another section") << QByteArray("[Pomelo Settings]\r\nB=1\r\n[Other]\r\nA=2\r\n") << "A" << absent;
    QTest::newRow("code page 936 value") << QByteArray("[Pomelo Settings]\r\nLinksbar=\xB7\xF1\r\n") << "Linksbar" << is("否");
    QTest::newRow("bad bytes on another line") << QByteArray("[Pomelo Settings]\r\nX=\x81\r\nY=\xFF\xFF\r\nA=ok\r\n") << "A" << is("ok");
    QTest::newRow("bad byte before the line end") << QByteArray("[Pomelo Settings]\r\nX=\x81\r\nA=\xC4\xE3\xBA\xC3\r\n") << "A" << is("你好");
}

void TestProfileText::readsValue()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(value(text, QStringLiteral("Pomelo Settings"), key), expected);
}

void TestProfileText::cutsLongValues()
{
    const QByteArray text = "[S]\r\nA=" + QByteArray(3000, 'x') + "\r\n";
    QCOMPARE(value(text, QStringLiteral("S"), QStringLiteral("A")), QString(2047, QLatin1Char('x')));
}

void TestProfileText::writesOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("newValue");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << QByteArray() << "A" << "1" << QByteArray("[S]\r\nA=1\r\n");
    QTest::newRow("no as code page 936") << QByteArray() << "Linksbar" << "否" << QByteArray("[S]\r\nLinksbar=\xB7\xF1\r\n");
    QTest::newRow("replaced in place, rest kept")
        << QByteArray("; note\r\n[S]\nfoo bar\r\nA = 1 \rB=2\r\n") << "A" << "3"
        << QByteArray("; note\r\n[S]\nfoo bar\r\nA=3\rB=2\r\n");
    QTest::newRow("spelling in the file kept") << QByteArray("[S]\r\nleft=1\r\n") << "Left" << "5" << QByteArray("[S]\r\nleft=5\r\n");
    QTest::newRow("first duplicate replaced") << QByteArray("[S]\r\nA=1\r\nA=2\r\n") << "A" << "9" << QByteArray("[S]\r\nA=9\r\nA=2\r\n");
    QTest::newRow("added after the section's last line")
        << QByteArray("[S]\r\nA=1\r\n\r\n[T]\r\nC=1\r\n") << "C" << "2"
        << QByteArray("[S]\r\nA=1\r\nC=2\r\n\r\n[T]\r\nC=1\r\n");
    QTest::newRow("section header without line end") << QByteArray("[S]") << "A" << "1" << QByteArray("[S]\r\nA=1\r\n");
    QTest::newRow("section added after foreign text")
        << QByteArray("A=0\r\n[T]\r\nx=1") << "A" << "1" << QByteArray("A=0\r\n[T]\r\nx=1\r\n[S]\r\nA=1\r\n");
    QTest::newRow("bad bytes elsewhere kept")
        << QByteArray("\xEF\xBB\xBF[S]\r\nX=\x81\xFF junk\r\nA=1\r\n") << "A" << "2"
        << QByteArray("\xEF\xBB\xBF[S]\r\nX=\x81\xFF junk\r\nA=2\r\n");
    QTest::newRow("empty value") << QByteArray("[S]\r\nA=1\r\n") << "A" << "" << QByteArray("[S]\r\nA=\r\n");
}

void TestProfileText::writesOnlyItsLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, newValue);
    QFETCH(QByteArray, after);
    const std::optional<QByteArray> written = withValue(before, QStringLiteral("S"), key, newValue);
    QVERIFY(written);
    QCOMPARE(*written, after);
    QCOMPARE(value(*written, QStringLiteral("S"), key), newValue);
}

void TestProfileText::lineBreakInValueStaysOnOneLine()
{
    const std::optional<QByteArray> written =
        withValue("[S]\r\nB=0\r\n", QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("x\r\nB=1"));
    QVERIFY(written);
    QCOMPARE(*written, QByteArray("[S]\r\nB=0\r\nA=x  B=1\r\n"));
    QCOMPARE(value(*written, QStringLiteral("S"), QStringLiteral("B")), QStringLiteral("0"));
}

void TestProfileText::refusesUnusableKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << "";
    QTest::newRow("holding =") << "A=B";
    QTest::newRow("holding a line break") << "A\nB";
    QTest::newRow("looking like a section") << "[S]";
}

void TestProfileText::refusesUnusableKeys()
{
    QFETCH(QString, key);
    QVERIFY(!withValue("[S]\r\n", QStringLiteral("S"), key, QStringLiteral("1")));
}

void TestProfileText::listsKeysOfTheSectionOnly()
{
    const QByteArray text = "Z=0\r\n[S]\r\nA=1\r\njunk\r\nb=2\r\nB=3\r\n[T]\r\nC=4\r\n";
    QCOMPARE(platform::profile::keys(text, QStringLiteral("s")), QStringList({"A", "b"}));
}

QTEST_GUILESS_MAIN(TestProfileText)
#include "tst_profiletext.moc"
