/*
 * Checks the conversion between QString and code page 936 bytes, widened by GB18030's four-byte
 * codes, along with the functions that measure and cut text by its encoded size. The C library's
 * iconv and Qt's own decoders act as independent references. Two tests sweep whole ranges, one
 * over characters and one over two-byte codes; the others take rows of bytes and text for round
 * trips, invalid input and cutting. The rule behind them all is that a character has one encoding
 * wherever it stands, so lengths, cuts and joined text must agree with the bytes of the single
 * characters.
 */
#include "platform/Codepage.h"

#include <QStringDecoder>
#include <QTest>

#include <iconv.h>

#include <optional>

namespace {

// The C library's own converters judge: they know code page 936 and GB18030 apart from Qt,
// and take exactly the characters of code page 936 that every reader of it agrees on.
class Iconv
{
public:
    // iconv_open takes the target encoding first, then the source. A pair the C library does not
    // know leaves -1 in the member, and convert() then gives no value.
    Iconv(const char *to, const char *from) : m_converter(iconv_open(to, from)) {}
    ~Iconv()
    {
        // The value -1 is no descriptor and must not be handed to iconv_close.
        if (m_converter != iconv_t(-1))
            iconv_close(m_converter);
    }
    // A copy would hold the same descriptor and close it a second time.
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    // Gives a value only if the whole input converts; one refused or unfinished sequence gives
    // none. The argument is taken by value because iconv wants a pointer to changeable input.
    std::optional<QByteArray> convert(QByteArray bytes) const
    {
        if (m_converter == iconv_t(-1))
            return std::nullopt;
        // Puts the converter back to its initial state. One object serves a whole sweep, and a
        // conversion that failed must not affect the next.
        iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
        // Four output bytes for each input byte, and a few more, are enough between these
        // encodings, so a failure below means bad input and not a full buffer.
        QByteArray out(bytes.size() * 4 + 4, '\0');
        char *in = bytes.data();
        size_t inLeft = size_t(bytes.size());
        char *to = out.data();
        size_t outLeft = size_t(out.size());
        if (iconv(m_converter, &in, &inLeft, &to, &outLeft) == size_t(-1) || inLeft != 0)
            return std::nullopt;
        // iconv counts down the room left. The two bytes D6 D0 get a buffer of 12; their UTF-8
        // form takes 3, leaves 9, and the result is cut to 3.
        out.truncate(out.size() - qsizetype(outLeft));
        return out;
    }

private:
    iconv_t m_converter;
};

bool isValidCp936(const QByteArray &bytes)
{
    // Strict code page 936: GB18030's four-byte codes count as invalid here, although fromCp936
    // reads them.
    return Iconv("UTF-8", "CP936").convert(bytes).has_value();
}

bool isPrivateUse(const QString &character)
{
    // Going through UCS-4 joins a surrogate pair into one code point, so the private-use planes
    // are recognized too. Only the first character is judged, and an empty string is not private
    // use.
    return QChar::category(character.toUcs4().value(0)) == QChar::Other_PrivateUse;
}

QString decodedByQt(const char *encoding, const QByteArray &bytes)
{
    // Stateless makes a lead byte at the end an error at once; otherwise the decoder would hold it
    // back for a next call. Whether names such as "CP936" and "GB18030" are known depends on Qt
    // being built with ICU.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// The characters to try: all of the basic plane but the surrogates, and some beyond it.
QStringList everyCharacter()
{
    QStringList characters;
    // Starts at 1, leaving out the null character. Of the 65535 values, 2048 are surrogates, which
    // leaves 63487 characters.
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (!QChar::isSurrogate(c))
            characters.append(QString(QChar(char16_t(c))));
    }
    for (char32_t c : {0x10000U, 0x1F600U, 0x20000U, 0x2A6D6U, 0xF0000U, 0x10FFFDU, 0x10FFFFU})
        characters.append(QString::fromUcs4(&c, 1));
    return characters;
}

} // namespace

// Qt Test finds the slots by name and runs the "_data" one first to fill the table for its
// partner, so the two names must change together.
class TestCodepage : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterIsWrittenOnceAndReadBack();
    void twoByteCodesKeepTheirCp936Meaning();
    void validTextRoundTrips_data();
    void validTextRoundTrips();
    void textOutsideCp936RoundTrips_data();
    void textOutsideCp936RoundTrips();
    void invalidBytesDecodeAsReplacement_data();
    void invalidBytesDecodeAsReplacement();
    void cuttingKeepsWholeCodes_data();
    void cuttingKeepsWholeCodes();
};

// A character code page 936 holds keeps those bytes; any other takes GB18030's four-byte code
// and is read back; only one with neither becomes "?". All of it in one text is the same.
void TestCodepage::everyCharacterIsWrittenOnceAndReadBack()
{
    const Iconv toCp936("CP936", "UTF-8");
    const Iconv toGb18030("GB18030", "UTF-8");
    const Iconv fromGb18030("UTF-8", "GB18030");
    const QStringList characters = everyCharacter();
    QByteArray whole;
    for (const QString &character : characters) {
        const QByteArray bytes = platform::toCp936(character);
        whole += bytes;
        const std::optional<QByteArray> cp936 = toCp936.convert(character.toUtf8());
        // iconv may offer a code for a private-use character, but toCp936 is not held to it; such
        // a character has to pass one of the branches below. A real "?" is settled here, since
        // code page 936 has it.
        if (cp936 && !isPrivateUse(character)) {
            QCOMPARE(bytes, *cp936);
            QCOMPARE(platform::fromCp936(bytes), character);
        } else if (bytes.size() == 4) {
            // The four bytes are judged by letting iconv read them back as GB18030. If it refuses
            // them, the empty fallback makes the comparison fail.
            QCOMPARE(fromGb18030.convert(bytes).value_or(QByteArray()), character.toUtf8());
            QCOMPARE(platform::fromCp936(bytes), character);
        } else {
            QCOMPARE(bytes, QByteArray("?"));
            // GB18030's two-byte code, if it has one, means another character in code page 936.
            const std::optional<QByteArray> gb18030 = toGb18030.convert(character.toUtf8());
            // Lists the only excuses for "?": private use, the replacement character itself, no
            // GB18030 code, or a two-byte code that fromCp936 reads as something else. A character
            // with a four-byte code and none of these excuses fails here.
            QVERIFY2(isPrivateUse(character) || character == QChar(QChar::ReplacementCharacter) || !gb18030
                         || (gb18030->size() == 2 && platform::fromCp936(*gb18030) != character),
                     qPrintable(QStringLiteral("U+%1").arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0'))));
        }
    }
    // Encoding the joined text must give the joined bytes, which shows that no character's code
    // depends on its neighbors.
    QCOMPARE(platform::toCp936(characters.join(QString())), whole);
    QCOMPARE(platform::cp936Length(characters.join(QString())), whole.size());
    // Each half of a surrogate pair standing alone becomes one "?". The "x" is no hexadecimal
    // digit, so it ends the first escape.
    QCOMPARE(platform::toCp936(QString::fromUtf16(u"\xD800x\xDC00")), QByteArray("?x?"));
}

// Where GB18030 reads a two-byte code otherwise than code page 936 does, Pomelo reads it as code
// page 936 does, and never writes GB18030's character as that code.
void TestCodepage::twoByteCodesKeepTheirCp936Meaning()
{
    QList<QByteArray> differing;
    // Goes through 126 lead bytes and 190 trail bytes, 23940 codes in all, assigned or not.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const QByteArray code = QByteArray(1, char(lead)) + char(trail);
            const QString cp936 = decodedByQt("CP936", code);
            // Both names must lead Qt to the same table, or the reference itself would be in
            // doubt.
            QCOMPARE(decodedByQt("GBK", code), cp936);
            const QString read = platform::fromCp936(code);
            // Codes that Qt turns into private-use characters must come out as the replacement
            // character; for all others the two readings have to be equal.
            QCOMPARE(read, isPrivateUse(cp936) ? QString(QChar(QChar::ReplacementCharacter)) : cp936);
            const QString gb18030 = decodedByQt("GB18030", code);
            if (gb18030 == cp936)
                continue;
            differing.append(code);
            QVERIFY(read != gb18030);
            QVERIFY(platform::toCp936(gb18030) != code);
        }
    }
    // Without known members the loop could pass even if the two encodings never differed and the
    // checks after the "continue" never ran.
    QVERIFY(differing.contains("\xA8\xBC"));
    QVERIFY(differing.contains("\xFE\x55"));
    // A single byte GB18030 refuses: code page 936's euro sign.
    QCOMPARE(decodedByQt("GB18030", "\x80"), QString(QChar(QChar::ReplacementCharacter)));
    QCOMPARE(platform::fromCp936("\x80"), QString::fromUtf16(u"\u20AC"));
}

void TestCodepage::validTextRoundTrips_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII with controls") << QByteArray("a\tb\r\n~\x7f") << QString("a\tb\r\n~\x7f");
    QTest::newRow("Chinese") << QByteArray("\xd6\xd0\xce\xc4") << QString::fromUtf16(u"中文");
    QTest::newRow("euro sign") << QByteArray("\x80") << QString::fromUtf16(u"\u20AC");
    // The two codes have the lowest and the highest lead byte of the range, 81 and FE.
    QTest::newRow("GBK extension") << QByteArray("\x81\x40\xfe\x4f") << QString::fromUtf16(u"\u4E02\uFA29");
}

void TestCodepage::validTextRoundTrips()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // iconv confirms the row first, so a mistake in the table is not taken for one in the
    // conversion.
    QVERIFY(isValidCp936(bytes));
    QCOMPARE(platform::fromCp936(bytes), text);
    QCOMPARE(platform::toCp936(text), bytes);
}

void TestCodepage::textOutsideCp936RoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // fromHex skips the spaces. Each syllable takes four bytes, so the first eight are the two
    // used in the file path row.
    const QByteArray korean = QByteArray::fromHex("8336 8433 8237 f430 8332 eb35");
    const QByteArray emoji = QByteArray::fromHex("9439 fc36");
    const QByteArray noBreakSpace = QByteArray::fromHex("8130 8432");
    QTest::newRow("Korean") << QStringLiteral("한국어") << korean;
    QTest::newRow("emoji") << QStringLiteral("😀") << emoji;
    QTest::newRow("no-break space between Chinese") << QStringLiteral("标题\u00A0一")
                                                    << QByteArray("\xb1\xea\xcc\xe2") + noBreakSpace + "\xd2\xbb";
    // Mixes code lengths: "é" has a two-byte code in code page 936, while "국" and the emoji take
    // four each. With three letters and two spaces that makes 15 bytes.
    QTest::newRow("keyword") << QStringLiteral("café 국 😀")
                             << QByteArray("caf\xa8\xa6 ") + QByteArray::fromHex("8237 f430") + ' ' + emoji;
    QTest::newRow("file path") << QStringLiteral("/home/用户/한국-page.html")
                               << QByteArray("/home/\xd3\xc3\xbb\xa7/") + korean.left(8) + "-page.html";
    QTest::newRow("address") << QStringLiteral("http://127.0.0.1:8080/search?q=柚子&k=한국어&e=😀")
                             << QByteArray("http://127.0.0.1:8080/search?q=\xe8\xd6\xd7\xd3&k=") + korean + "&e="
                                    + emoji;
    // Percent escapes are plain ASCII to the converter, which neither resolves nor adds any.
    QTest::newRow("percent signs already encoded") << QStringLiteral("http://a/?k=%ED%95%9C%20x&p=100%")
                                                   << QByteArray("http://a/?k=%ED%95%9C%20x&p=100%");
    // Qt's code page 936 encoder leaves these out without a word.
    QTest::newRow("soft hyphen and zero-width space") << QStringLiteral("a\u00ADb\u200Bc")
                                                      << "a" + QByteArray::fromHex("8130 8532") + "b"
                                                             + QByteArray::fromHex("8136 a437") + "c";
    QTest::newRow("beyond the basic plane") << QStringLiteral("𠀀") << QByteArray::fromHex("9532 8236");
}

void TestCodepage::textOutsideCp936RoundTrips()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(platform::toCp936(text), bytes);
    QCOMPARE(platform::fromCp936(bytes), text);
    QCOMPARE(platform::cp936Length(text), bytes.size());
    // A limit of exactly the encoded size must cut nothing off.
    QCOMPARE(platform::cp936Left(text, bytes.size()), text);
}

void TestCodepage::invalidBytesDecodeAsReplacement_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The literal is split because "b" is a hexadecimal digit and would otherwise join the escape.
    QTest::newRow("0xFF") << QByteArray("a\xff" "b") << QString::fromUtf16(u"a\uFFFDb");
    // Only the lead byte is replaced. The byte after it is read afresh, so the space and the "x"
    // survive.
    QTest::newRow("trail byte out of range") << QByteArray("\x81\x20x") << QString::fromUtf16(u"\uFFFD x");
    // Three well-formed pairs give three replacement characters, one for each code and not one for
    // each byte.
    QTest::newRow("user-defined area") << QByteArray("\xaa\xa1\xf8\xa1\xa1\x40") << QString::fromUtf16(u"\uFFFD\uFFFD\uFFFD");
    QTest::newRow("lead byte at the end") << QByteArray("ab\x81") << QString::fromUtf16(u"ab\uFFFD");
    QTest::newRow("only a lead byte") << QByteArray("\xfe") << QString::fromUtf16(u"\uFFFD");
    // With the fourth byte gone, 81 is invalid, 30 is read as the digit "0", and the last 81 is a
    // lead byte without a trail. A complete four-byte code, as in the rows after this, gives a
    // single replacement instead.
    QTest::newRow("four-byte code cut short") << QByteArray("\x81\x30\x81") << QString::fromUtf16(u"\uFFFD0\uFFFD");
    QTest::newRow("four-byte code of a private-use character")
        << QByteArray::fromHex("8135 f437") << QString::fromUtf16(u"\uFFFD");
    QTest::newRow("four-byte code of a private-use plane") << QByteArray::fromHex("d838 9734")
                                                           << QString::fromUtf16(u"\uFFFD");
    QTest::newRow("four-byte code past the basic plane's") << QByteArray::fromHex("8431 a530")
                                                           << QString::fromUtf16(u"\uFFFD");
    QTest::newRow("four-byte code past Unicode") << QByteArray::fromHex("fe39 fe39") << QString::fromUtf16(u"\uFFFD");
}

void TestCodepage::invalidBytesDecodeAsReplacement()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(!isValidCp936(bytes));
    QCOMPARE(platform::fromCp936(bytes), text);
    // What was replaced is written as "?", so "ab" with a stray lead byte comes back as "ab?",
    // which strict code page 936 accepts.
    QVERIFY(isValidCp936(platform::toCp936(platform::fromCp936(bytes))));
}

void TestCodepage::cuttingKeepsWholeCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QString>("left");
    // The limit counts encoded bytes: "a" takes 1 and the emoji 4, so both need 5. At 4 the emoji
    // is left out whole.
    QTest::newRow("emoji does not fit") << QStringLiteral("a😀b") << qsizetype(4) << QStringLiteral("a");
    QTest::newRow("emoji just fits") << QStringLiteral("a😀b") << qsizetype(5) << QStringLiteral("a😀");
    QTest::newRow("Korean, one byte short") << QStringLiteral("한국") << qsizetype(7) << QStringLiteral("한");
    QTest::newRow("Korean after Chinese") << QStringLiteral("中한") << qsizetype(5) << QStringLiteral("中");
    QTest::newRow("all fits") << QStringLiteral("中한") << qsizetype(6) << QStringLiteral("中한");
    // Cutting stops at the first character that does not fit, and does not go on to the "x", which
    // would.
    QTest::newRow("no-break space first") << QStringLiteral("\u00A0x") << qsizetype(3) << QString();
    // The size is that of the "?" that will be written, but the text returned keeps the original
    // character.
    QTest::newRow("private use counts as its \"?\"") << QStringLiteral("x\uE000y") << qsizetype(2)
                                                    << QStringLiteral("x\uE000");
}

void TestCodepage::cuttingKeepsWholeCodes()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, limit);
    QFETCH(QString, left);
    QCOMPARE(platform::cp936Left(text, limit), left);
    QVERIFY(platform::cp936Length(left) <= limit);
    // Together with the length check this ties the cut to the encoder: the encoded result must be
    // the beginning of the whole text's encoding.
    QVERIFY(platform::toCp936(text).startsWith(platform::toCp936(left)));
}

QTEST_GUILESS_MAIN(TestCodepage)
#include "tst_codepage.moc"
