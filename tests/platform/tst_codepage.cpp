#include "platform/Codepage.h"

#include <QTest>

#include <iconv.h>

namespace {

// The C library's own converter judges: it takes exactly the characters of code page 936 that
// every reader of it agrees on.
bool isValidCp936(QByteArray bytes)
{
    const iconv_t converter = iconv_open("UTF-8", "CP936");
    if (converter == iconv_t(-1))
        return false;
    QByteArray out(bytes.size() * 4 + 4, '\0');
    char *in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char *to = out.data();
    size_t outLeft = size_t(out.size());
    const bool whole = iconv(converter, &in, &inLeft, &to, &outLeft) != size_t(-1) && inLeft == 0;
    iconv_close(converter);
    return whole;
}

} // namespace

class TestCodepage : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterEncodesValid();
    void validTextRoundTrips_data();
    void validTextRoundTrips();
    void invalidBytesDecodeAsReplacement_data();
    void invalidBytesDecodeAsReplacement();
};

// Whatever a page or a file hands Pomelo, what it writes in code page 936 is valid.
void TestCodepage::everyCharacterEncodesValid()
{
    QString all;
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (!QChar::isSurrogate(c))
            all.append(QChar(char16_t(c)));
    }
    all += QString::fromUtf16(u"\U0001F600\xD800x\xDC00");
    const QByteArray encoded = platform::toCp936(all);
    QVERIFY(isValidCp936(encoded));
    QCOMPARE(platform::toCp936(QString::fromUtf16(u"a\uE000b\uF8F5")), QByteArray("a?b?"));
}

void TestCodepage::validTextRoundTrips_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII with controls") << QByteArray("a\tb\r\n~\x7f") << QString("a\tb\r\n~\x7f");
    QTest::newRow("Chinese") << QByteArray("\xd6\xd0\xce\xc4") << QString::fromUtf16(u"中文");
    QTest::newRow("euro sign") << QByteArray("\x80") << QString::fromUtf16(u"\u20AC");
    QTest::newRow("GBK extension") << QByteArray("\x81\x40\xfe\x4f") << QString::fromUtf16(u"\u4E02\uFA29");
}

void TestCodepage::validTextRoundTrips()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(isValidCp936(bytes));
    QCOMPARE(platform::fromCp936(bytes), text);
    QCOMPARE(platform::toCp936(text), bytes);
}

void TestCodepage::invalidBytesDecodeAsReplacement_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0xFF") << QByteArray("a\xff" "b") << QString::fromUtf16(u"a\uFFFDb");
    QTest::newRow("trail byte out of range") << QByteArray("\x81\x20x") << QString::fromUtf16(u"\uFFFD x");
    QTest::newRow("user-defined area") << QByteArray("\xaa\xa1\xf8\xa1\xa1\x40") << QString::fromUtf16(u"\uFFFD\uFFFD\uFFFD");
    QTest::newRow("lead byte at the end") << QByteArray("ab\x81") << QString::fromUtf16(u"ab\uFFFD");
    QTest::newRow("only a lead byte") << QByteArray("\xfe") << QString::fromUtf16(u"\uFFFD");
}

void TestCodepage::invalidBytesDecodeAsReplacement()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(!isValidCp936(bytes));
    QCOMPARE(platform::fromCp936(bytes), text);
    QVERIFY(isValidCp936(platform::toCp936(platform::fromCp936(bytes))));
}

QTEST_GUILESS_MAIN(TestCodepage)
#include "tst_codepage.moc"
