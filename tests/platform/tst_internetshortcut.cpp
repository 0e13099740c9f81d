/*
 * Checks the reading and rewriting of the address in Internet shortcut files by way of real files
 * in a temporary folder. The reading rows write given bytes and compare the address that comes
 * back, covering code page 936, Unicode files marked by a byte-order mark, and a second section
 * that holds the address in UTF-7. The writing rows compare the complete file byte for byte, so a
 * change to any other key, section or line end fails, and then read the address back.
 */
#include "platform/Codepage.h"
#include "platform/InternetShortcut.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text in a Unicode encoding, without a byte-order mark: the rows put theirs in front.
QByteArray encoded(QStringConverter::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding);
    // encode() returns a lazy object that refers to the encoder. The QByteArray return type turns
    // it into bytes while the encoder still exists.
    return encoder.encode(text);
}

} // namespace

class TestInternetShortcut : public QObject
{
    Q_OBJECT

private slots:
    void readsUrl_data();
    void readsUrl();
    void unreadablePathGivesNothing();
    void writesOnlyTheUrlKey_data();
    void writesOnlyTheUrlKey();
    void largeFileKeepsEveryByte();
};

void TestInternetShortcut::readsUrl_data()
{
    // The content is kept as bytes, since its encoding is part of what is tested.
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
    // The first equals sign ends the name, and later ones belong to the address.
    QTest::newRow("equals signs in the value")
        << QByteArray("[InternetShortcut]\r\nURL=http://a/?x=1&y=2\r\n") << "http://a/?x=1&y=2";
    QTest::newRow("blanks around name and value")
        << QByteArray("[InternetShortcut]\r\n URL = http://a/ \r\n") << "http://a/";
    // BASEURL must not match on its ending, and a URL key counts for nothing in the sections
    // before and after the right one.
    QTest::newRow("other sections and keys ignored")
        << QByteArray("[DEFAULT]\r\nBASEURL=http://base/\r\nURL=http://wrong/\r\n"
                      "[InternetShortcut]\r\nIconIndex=1\r\nURL=http://right/\r\n"
                      "[Other]\r\nURL=http://other/\r\n")
        << "http://right/";
    // The search has to stop at the next section header, even when it has found nothing so far.
    QTest::newRow("key of a later section not taken")
        << QByteArray("[InternetShortcut]\r\nIconIndex=1\r\n[Other]\r\nURL=http://other/\r\n") << "";
    QTest::newRow("no section") << QByteArray("URL=http://a/\r\n") << "";
    QTest::newRow("empty file") << QByteArray() << "";

    // Files in Unicode, their encoding named by the byte-order mark.
    const QString korean = QStringLiteral("http://한국어.kr/例子😀");
    QTest::newRow("UTF-8 with BOM, Chinese address")
        << "\xEF\xBB\xBF" + encoded(QStringConverter::Utf8, QStringLiteral("[InternetShortcut]\r\nURL=http://例子.cn/网页\r\n"))
        << QStringLiteral("http://例子.cn/网页");
    QTest::newRow("UTF-8 with BOM, Korean address, line feeds only")
        << "\xEF\xBB\xBF" + encoded(QStringConverter::Utf8, "[InternetShortcut]\nURL=" + korean + "\n") << korean;
    QTest::newRow("UTF-8 with BOM, blanks around the equals sign")
        << "\xEF\xBB\xBF" + encoded(QStringConverter::Utf8, "[DEFAULT]\r\nBASEURL=x\r\n[InternetShortcut]\r\nURL = " + korean + " \r\n")
        << korean;
    QTest::newRow("UTF-16LE with BOM")
        << "\xFF\xFE" + encoded(QStringConverter::Utf16LE, "[InternetShortcut]\r\nURL=" + korean + "\r\n") << korean;
    QTest::newRow("UTF-16BE with BOM, line feeds only")
        << "\xFE\xFF" + encoded(QStringConverter::Utf16BE, "[InternetShortcut]\nURL=" + korean + "\n") << korean;

    // The Unicode twin of the section, in UTF-7, beside the ANSI one where code page 936 had no
    // characters for the address.
    QTest::newRow("Unicode section wins")
        << platform::toCp936(QStringLiteral("[InternetShortcut]\r\nURL=http://例子.\?\?\?/\?\?q=1+2\r\n"
                                            "[InternetShortcut.W]\r\nURL=http://+T4tbUA.+1VytbcW0-/+2D3eAA?q=1+-2\r\n"))
        << QStringLiteral("http://例子.한국어/😀?q=1+2");
    // The section order does not matter: the UTF-7 address wins even when it stands first. Its run
    // between + and - is base64 of UTF-16, here 8 characters for 6 bytes, which are three letters.
    QTest::newRow("Unicode section first, lower-case names, line feeds only")
        << QByteArray("[internetshortcut.w]\nurl = http://+ZeVnLIqe-.jp/\n[internetshortcut]\nurl=http://???.jp/\n")
        << QStringLiteral("http://日本語.jp/");
    // The ANSI section is not required, so the UTF-7 address can stand alone.
    QTest::newRow("Unicode section alone") << QByteArray("[InternetShortcut.W]\r\nURL=http://+1VytbcW0-.kr/\r\n")
                                           << QStringLiteral("http://한국어.kr/");
    // A run that gives no valid text discards the whole UTF-7 address, not just the damaged part.
    QTest::newRow("broken run keeps the ANSI address")
        << QByteArray("[InternetShortcut]\r\nURL=http://?.kr/\r\n[InternetShortcut.W]\r\nURL=http://+2D0-.kr/\r\n")
        << "http://?.kr/";
    QTest::newRow("empty Unicode address keeps the ANSI address")
        << QByteArray("[InternetShortcut]\r\nURL=http://a/\r\n[InternetShortcut.W]\r\nURL=\r\n") << "http://a/";
    // The section lacks the key, and the next section's URL must not be taken for it.
    QTest::newRow("Unicode section without the key")
        << QByteArray("[InternetShortcut]\r\nURL=http://a/\r\n[InternetShortcut.W]\r\nIconIndex=1\r\n[Other]\r\nURL=http://+2D3eAA-/\r\n")
        << "http://a/";
    // The byte-order mark settles the encoding of the file, but the value in the second section is
    // still UTF-7 and has to be decoded once more. The question marks are escaped because two of
    // them and a slash form a trigraph.
    QTest::newRow("UTF-8 with BOM and a Unicode section")
        << "\xEF\xBB\xBF" + encoded(QStringConverter::Utf8, QStringLiteral("[InternetShortcut]\r\nURL=http://例子.\?\?/\r\n"
                                                                       "[InternetShortcut.W]\r\nURL=http://+T4tbUA.+1VytbQ-/\r\n"))
        << QStringLiteral("http://例子.한국/");
}

void TestInternetShortcut::readsUrl()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, url);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("a.url"), content);
    // QString treats null and empty as equal, so the rows that expect "" accept either.
    QCOMPARE(platform::readInternetShortcutUrl(dir.filePath("a.url")), url);
}

void TestInternetShortcut::unreadablePathGivesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder exists under its name but cannot be read as a file, which is a different failure
    // from a missing path.
    QVERIFY(QDir(dir.path()).mkdir("folder.url"));
    QCOMPARE(platform::readInternetShortcutUrl(dir.filePath("missing.url")), QString());
    QCOMPARE(platform::readInternetShortcutUrl(dir.filePath("folder.url")), QString());
    QCOMPARE(platform::readInternetShortcutUrl(QString()), QString());
}

void TestInternetShortcut::writesOnlyTheUrlKey_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // This must match the address that the test function writes, as the rows build their expected
    // files from it.
    const QByteArray url = "URL=http://new/?a=1&b=2";
    // With no file to take line ends from, CR LF is used.
    QTest::newRow("missing file") << QByteArray() << "[InternetShortcut]\r\n" + url + "\r\n";
    // The new line stands where the old one stood, with the keys after it in their old order.
    QTest::newRow("key replaced, other keys and sections kept")
        << QByteArray("[DEFAULT]\r\nBASEURL=http://base/\r\n[InternetShortcut]\r\nURL=http://old/\r\n"
                      "IconFile=c:\\x.ico\r\nIconIndex=1\r\n")
        << "[DEFAULT]\r\nBASEURL=http://base/\r\n[InternetShortcut]\r\n" + url
               + "\r\nIconFile=c:\\x.ico\r\nIconIndex=1\r\n";
    // The header keeps its spelling and the file its line feeds, but the key itself is written
    // anew as "URL". The same key in section x is left alone.
    QTest::newRow("lower-case names, line feeds only")
        << QByteArray("[internetshortcut]\nurl=http://old/\n[x]\nurl=http://keep/\n")
        << "[internetshortcut]\n" + url + "\n[x]\nurl=http://keep/\n";
    // The key goes in front of the blank line, so the gap between the two sections is kept.
    QTest::newRow("key added after the section's last key")
        << QByteArray("[InternetShortcut]\r\nIconIndex=1\r\n\r\n[Other]\r\nA=1\r\n")
        << "[InternetShortcut]\r\nIconIndex=1\r\n" + url + "\r\n\r\n[Other]\r\nA=1\r\n";
    // Without the added line end the new header would be joined to "A=1" and would not be a
    // section.
    QTest::newRow("section added, last line ended first")
        << QByteArray("[Other]\r\nA=1") << "[Other]\r\nA=1\r\n[InternetShortcut]\r\n" + url + "\r\n";
    // The line ends follow the file: a bare line feed closes the old last line and the new one.
    QTest::newRow("key added to a last section without a final line end")
        << QByteArray("[InternetShortcut]\nIconIndex=1") << "[InternetShortcut]\nIconIndex=1\n" + url + "\n";
    // The Unicode twin's old address would win over the new one: only its URL line goes.
    QTest::newRow("Unicode section's address taken out")
        << QByteArray("[InternetShortcut]\r\nURL=http://old/?\r\n[InternetShortcut.W]\r\nURL=http://old/+1V0-\r\n"
                      "IconIndex=1\r\n")
        << "[InternetShortcut]\r\n" + url + "\r\n[InternetShortcut.W]\r\nIconIndex=1\r\n";
    // The expected bytes are in code page 936 too, so converting the rest of the file to another
    // encoding would fail.
    QTest::newRow("Chinese text elsewhere untouched")
        << platform::toCp936(QStringLiteral("[InternetShortcut]\r\nURL=http://old/\r\n[说明]\r\n名称=网页\r\n"))
        << "[InternetShortcut]\r\n" + url + "\r\n" + platform::toCp936(QStringLiteral("[说明]\r\n名称=网页\r\n"));
}

void TestInternetShortcut::writesOnlyTheUrlKey()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath("a.url");
    // Empty content means that no file is made, so the writer has to create it.
    if (!before.isEmpty())
        writeFile(path, before);
    // An empty optional reports success; a value reports that writing failed.
    QCOMPARE(platform::writeInternetShortcut(path, QStringLiteral("http://new/?a=1&b=2")), std::nullopt);
    QCOMPARE(readFile(path, NoFile), after);
    // For the row with a Unicode section this shows that the old address there no longer overrides
    // the new one.
    QCOMPARE(platform::readInternetShortcutUrl(path), QStringLiteral("http://new/?a=1&b=2"));
}

void TestInternetShortcut::largeFileKeepsEveryByte()
{
    // A shortcut padded past what reading an address looks at: rewriting it loses nothing.
    QTemporaryDir dir;
    const QString path = dir.filePath("big.url");
    // One line of 2 MiB without the wanted section, so the writer has to append the section behind
    // it.
    const QByteArray padding = "[Notes]\r\n" + QByteArray(2 * 1024 * 1024, 'x') + "\r\n";
    writeFile(path, padding);
    QCOMPARE(platform::writeInternetShortcut(path, QStringLiteral("http://a/")), std::nullopt);
    // The bytes are compared without reading the address back, because the new section lies beyond
    // the part that reading covers. A writer that kept only that part would lose the padding here.
    QCOMPARE(readFile(path, NoFile), padding + "[InternetShortcut]\r\nURL=http://a/\r\n");
    // A folder in the way is reported, not overwritten.
    QVERIFY(QDir(dir.path()).mkdir("folder.url"));
    QVERIFY(platform::writeInternetShortcut(dir.filePath("folder.url"), QStringLiteral("http://a/")).has_value());
}

// File access needs no display, so the program runs on a QCoreApplication.
QTEST_GUILESS_MAIN(TestInternetShortcut)
#include "tst_internetshortcut.moc"
