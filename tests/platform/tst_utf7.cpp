/*
 * Feeds UTF-7 text to platform::fromUtf7 and expects either the decoded string or, for a malformed
 * run, no value at all. The valid rows cover how base64 runs begin and end, the malformed ones
 * what their bits may hold.
 */
#include "platform/Utf7.h"

#include <QTest>

class TestUtf7 : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void refusesMalformedRuns_data();
    void refusesMalformedRuns();
};

void TestUtf7::decodes_data()
{
    QTest::addColumn<QString>("utf7");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain text") << "http://example.com/a?b=c" << "http://example.com/a?b=c";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("plus written as +-") << "a+-b+-" << "a+b+";
    // Eight base64 characters carry 48 bits, exactly three UTF-16 units.
    QTest::newRow("run closed by -") << "+ZeVnLIqe-" << QStringLiteral("日本語");
    QTest::newRow("run closed by another character, which stays") << "A+ImIDkQ." << QStringLiteral("A≢Α.");
    QTest::newRow("a second - after the run stays") << "Hi Mom -+Jjo--!" << QStringLiteral("Hi Mom -☺-!");
    QTest::newRow("run at the end of the text") << "x+ZeVnLIqe" << QStringLiteral("x日本語");
    QTest::newRow("Korean") << "+1VytbcW0-" << QStringLiteral("한국어");
    QTest::newRow("surrogate pair") << "+2D3eAA-" << QStringLiteral("😀");
    // The - after the second run is needed because / is itself a base64 character and would
    // otherwise continue the run.
    QTest::newRow("address with several runs")
        << "http://+T4tbUA.+1VytbcW0-/+2D3eAA?q=1+-2" << QStringLiteral("http://例子.한국어/😀?q=1+2");
    QTest::newRow("characters beyond ASCII stand for themselves") << QStringLiteral("中+-文") << QStringLiteral("中+文");
}

void TestUtf7::decodes()
{
    QFETCH(QString, utf7);
    QFETCH(QString, text);
    // Wrapping the text in an optional keeps an empty result, as in the "empty" row, distinct from
    // a refusal.
    QCOMPARE(platform::fromUtf7(utf7), std::optional<QString>(text));
}

void TestUtf7::refusesMalformedRuns_data()
{
    QTest::addColumn<QString>("utf7");

    QTest::newRow("+ at the end") << "http://a/+";
    QTest::newRow("+ before a character outside base64") << "http://a/+?";
    // Three characters give 18 bits: one unit, 65E6, and two spare bits, here 01.
    QTest::newRow("bits left over are not zero") << "+ZeZ-";
    // Nine characters give 54 bits; after three units six remain, a full character of padding,
    // refused although they are zero.
    QTest::newRow("a whole base64 character left over") << "+ZeVnLIqeA-";
    QTest::newRow("lone high surrogate") << "+2D0-";
    QTest::newRow("lone low surrogate") << "+3gA-";
    QTest::newRow("high surrogate before another character") << "+2D0AQQ-";
    QTest::newRow("two high surrogates") << "+2D3YPQ-";
    // D83D and DE00 would form a valid pair within one run, but each run has to be complete by
    // itself.
    QTest::newRow("pair split over two runs") << "+2D0-+3gA-";
    QTest::newRow("a good run, then a bad one") << "+ZeVnLIqe-/+ZeZ-";
}

void TestUtf7::refusesMalformedRuns()
{
    QFETCH(QString, utf7);
    QCOMPARE(platform::fromUtf7(utf7), std::nullopt);
}

QTEST_GUILESS_MAIN(TestUtf7)
#include "tst_utf7.moc"
