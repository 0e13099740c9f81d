// Caption rewriting: byte limits counted in code page 936 and literal ampersands.
#include "core/commands/CaptionHelpers.h"

#include <QTest>

using namespace commands;

// Both functions turn strings into strings and keep nothing between calls, so each case is one
// table row and the test bodies only compare.
class TestCaptionHelpers : public QObject
{
    Q_OBJECT
private slots:
    void shortCaption_data();
    void shortCaption();
    void removeAll_data();
    void removeAll();
};

void TestCaptionHelpers::shortCaption_data()
{
    // The limit applies to the text before ampersands are doubled, and the three dots are added on
    // top of it: "abcdefg" with 6 gives 9 characters.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exactly the limit") << QStringLiteral("abcdef") << 6 << QStringLiteral("abcdef");
    QTest::newRow("one byte over") << QStringLiteral("abcdefg") << 6 << QStringLiteral("abcdef...");
    QTest::newRow("Chinese counts two bytes") << QStringLiteral("中文字") << 6 << QStringLiteral("中文字");
    QTest::newRow("Chinese cut between characters") << QStringLiteral("中文字") << 4 << QStringLiteral("中文...");
    // Two characters take 4 bytes and the fifth would split the third one, so the cut falls back
    // to 4.
    QTest::newRow("cut inside a double-byte character")
        << QStringLiteral("中文字") << 5 << QStringLiteral("中文...");
    QTest::newRow("cut inside after a single byte") << QStringLiteral("a中文") << 2 << QStringLiteral("a...");
    QTest::newRow("limit 0 only doubles") << QStringLiteral("a&&b") << 0 << QStringLiteral("a&&&&b");
    QTest::newRow("negative limit only doubles") << QStringLiteral("&中") << -1 << QStringLiteral("&&中");
    QTest::newRow("ampersand counts one byte before doubling")
        << QStringLiteral("a&b") << 3 << QStringLiteral("a&&b");
    // "a&" fills the 2 bytes; the ampersand is doubled only after the cut.
    QTest::newRow("ampersand inside the cut") << QStringLiteral("a&bcd") << 2 << QStringLiteral("a&&...");
    QTest::newRow("ampersand behind the cut") << QStringLiteral("ab&cd") << 2 << QStringLiteral("ab...");
    // Eight bytes, a blank, "&", a blank, eight more bytes and a blank make exactly 20, so the
    // blank stays in front of the dots.
    QTest::newRow("title of 40 bytes")
        << QStringLiteral("新浪首页 & 新闻中心 - 新浪网 Sina.com.cn") << 20
        << QStringLiteral("新浪首页 && 新闻中心 ...");
    // The character is a surrogate pair in UTF-16; half of it must not be left behind.
    QTest::newRow("character outside the BMP stays whole")
        << QStringLiteral("a\U0001F600b") << 1 << QStringLiteral("a...");
    QTest::newRow("empty") << QString() << 5 << QString();
}

void TestCaptionHelpers::shortCaption()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(ShortCaption(text, limit), expected);
}

void TestCaptionHelpers::removeAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("expected");

    QTest::newRow("accelerator") << QStringLiteral("收藏(&A)") << QStringLiteral("&") << QStringLiteral("收藏(A)");
    QTest::newRow("two ampersands") << QStringLiteral("&Pomelo 选项(&O)") << QStringLiteral("&")
                                    << QStringLiteral("Pomelo 选项(O)");
    QTest::newRow("doubled ampersand") << QStringLiteral("a&&b") << QStringLiteral("&") << QStringLiteral("ab");
    // Taking out the inner "ab" leaves "ab" again, which has to go too.
    QTest::newRow("removal makes a new occurrence") << QStringLiteral("aabb") << QStringLiteral("ab") << QString();
    QTest::newRow("part not there") << QStringLiteral("abc") << QStringLiteral("x") << QStringLiteral("abc");
    // An empty part is found in every text, so it needs its own way out or the removal would never
    // end.
    QTest::newRow("empty part") << QStringLiteral("abc") << QString() << QStringLiteral("abc");
}

void TestCaptionHelpers::removeAll()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QFETCH(QString, expected);
    QCOMPARE(RemoveAll(text, part), expected);
}

// Only strings are handled, so no display is needed.
QTEST_GUILESS_MAIN(TestCaptionHelpers)
#include "tst_captionhelpers.moc"
