/*
 * Checks loading, adding and clearing keywords on a real file, comparing it byte for byte. The
 * file holds one keyword per line in code page 936, and the tests pin down both what is read from
 * it and when it may be rewritten. For each data row init creates a new folder and clears the
 * record of message boxes, so no row sees the files or failures of another. NoFile keeps a file
 * that does not exist apart from an empty one, both when a test sets up its file and when it reads
 * it back.
 */
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/WriteFailure.h"
#include "sidebar/KeywordHistory.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace sidebar;

namespace {

// The array is made from a C string and ends at the first NUL, so this suits texts without one.
QString gbk(const char *bytes)
{
    return platform::fromCp936(QByteArray(bytes));
}

} // namespace

class TestKeywordHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void load_data();
    void load();
    void add_data();
    void add();
    void largeFiles_data();
    void largeFiles();
    void clear_data();
    void clear();
    void refusedWrites_data();
    void refusedWrites();
    void unreadableFileIsLeftAlone();

private:
    // Follows m_dir, so it is valid only between init and cleanup.
    QString path() const { return KeywordsFilePath(m_dir->path()); }
    void writeFile(const QByteArray &bytes);
    QByteArray file() const;

    // Held by pointer, since init replaces the folder for every data row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestKeywordHistory::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The record of shown boxes is shared by the whole program. Without this the counts would
    // include those of earlier rows.
    platform::MessageBoxScript::reset();
}

void TestKeywordHistory::cleanup()
{
    // Gives the permissions back if a test stopped after taking them away. The result is ignored
    // because there may be no file.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    m_dir.reset();
}

// QByteArray treats a null and an empty array as equal, so NoFile has to be a value of its own for
// this comparison to let empty files through.
void TestKeywordHistory::writeFile(const QByteArray &bytes)
{
    // No file at all, as opposed to an empty one.
    if (bytes != NoFile)
        ::writeFile(path(), bytes);
}

// A file that exists but cannot be read gives a text that no test expects, so it passes neither
// for empty nor for absent.
QByteArray TestKeywordHistory::file() const
{
    return QFileInfo::exists(path()) ? readFile(path(), "<unreadable>") : NoFile;
}

void TestKeywordHistory::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no file") << NoFile << QStringList();
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // CR LF, LF and CR each end a line, and a line end at the very end adds no empty keyword.
    QTest::newRow("CR LF") << QByteArray("rain\r\nsnow\r\n") << QStringList{"rain", "snow"};
    QTest::newRow("LF") << QByteArray("rain\nsnow\n") << QStringList{"rain", "snow"};
    QTest::newRow("CR") << QByteArray("rain\rsnow\r") << QStringList{"rain", "snow"};
    QTest::newRow("mixed, last line open") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    // Lines are taken as they are: neither blank lines nor outer blanks are dropped.
    QTest::newRow("blank lines are keywords") << QByteArray("a\r\n\r\n b \r\n") << QStringList{"a", "", " b "};
    QTest::newRow("code page 936") << QByteArray("\xE8\xD6\xD7\xD3\r\n\xD6\xD0\xCE\xC4 abc\r\n")
                                   << QStringList{"柚子", "中文 abc"};
    // The literal is split after \xFF because the "b" would otherwise be read as part of the
    // escape. The lone \x81 must not swallow the CR after it, or two lines would run together.
    QTest::newRow("invalid bytes") << QByteArray("a\xFF" "b\r\n\x81\r\nc\r\n")
                                   << QStringList{"a\uFFFDb", "\uFFFD", "c"};
    // The length is given because the array would otherwise end at the first NUL: 5 + 3 + 3 bytes.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\r\n\0\r\nc\r\n", 11)
                               << QStringList{QString::fromLatin1("a\0b", 3), QString(QChar(0)), "c"};
}

void TestKeywordHistory::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    writeFile(bytes);
    QCOMPARE(LoadKeywords(path()), expected);
    // Loading leaves the file alone, and does not create one either.
    QCOMPARE(file(), bytes);
}

// Two rules run through these rows. A keyword that is already there, with A to Z in any case,
// leaves the file untouched. A new one goes last, and the whole file is then written with CR LF.
void TestKeywordHistory::add_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no file") << NoFile << "rain" << QByteArray("rain\r\n");
    QTest::newRow("empty file") << QByteArray() << "rain" << QByteArray("rain\r\n");
    QTest::newRow("appended last") << QByteArray("snow\r\nhail\r\n") << "rain" << QByteArray("snow\r\nhail\r\nrain\r\n");
    QTest::newRow("empty text") << NoFile << "" << NoFile;
    QTest::newRow("empty text, file kept") << QByteArray("a\n") << "" << QByteArray("a\n");
    // A file that gains nothing is not rewritten: its LF line ends stay.
    QTest::newRow("same") << QByteArray("snow\nrain\n") << "rain" << QByteArray("snow\nrain\n");
    QTest::newRow("A to Z folded") << QByteArray("snow\nrain\n") << "Rain" << QByteArray("snow\nrain\n");
    QTest::newRow("A to Z folded, stored capitals") << QByteArray("RaIN\n") << "rAin" << QByteArray("RaIN\n");
    QTest::newRow("found in an open last line") << QByteArray("a\r\nrain") << "RAIN" << QByteArray("a\r\nrain");
    QTest::newRow("Chinese, same") << QByteArray("\xE8\xD6\xD7\xD3\r\n") << "柚子" << QByteArray("\xE8\xD6\xD7\xD3\r\n");
    QTest::newRow("Chinese, new") << QByteArray("rain\r\n") << "柚子 价格"
                                  << QByteArray("rain\r\n") + platform::toCp936(QStringLiteral("柚子 价格")) + "\r\n";
    QTest::newRow("Cyrillic capital is another keyword")
        << QByteArray("\xA7\xD5\xA7\xE0\xA7\xD8\xA7\xD5\xA7\xEE\r\n") << "Дождь"
        << QByteArray("\xA7\xD5\xA7\xE0\xA7\xD8\xA7\xD5\xA7\xEE\r\n\xA7\xA5\xA7\xE0\xA7\xD8\xA7\xD5\xA7\xEE\r\n");
    // The second bytes of these two characters are "A" and "a": folding bytes would merge them.
    QTest::newRow("double-byte characters are not folded") << QByteArray("\x81\x41\r\n") << gbk("\x81\x61")
                                                          << QByteArray("\x81\x41\r\n\x81\x61\r\n");
    QTest::newRow("blanks count") << QByteArray("big rain\r\n") << "big  rain" << QByteArray("big rain\r\nbig  rain\r\n");
    // The open last line gets its line end first, or "b" and "c" would become one keyword.
    QTest::newRow("LF file rewritten with CR LF") << QByteArray("a\nb") << "c" << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("line break in the text") << QByteArray("x\r\n") << "a\r\nb\nc"
                                            << QByteArray("x\r\na  b c\r\n");
    // The line break turns into a blank before the search, so "a b" is found as "A B".
    QTest::newRow("line break in the text, stored form found") << QByteArray("A B\r\n") << "a\nb"
                                                               << QByteArray("A B\r\n");
    // Beyond code page 936: GB18030's four-byte codes, found again as such.
    QTest::newRow("Latin, Korean and emoji") << QByteArray("rain\r\n") << "café 국 😀"
                                             << QByteArray("rain\r\ncaf\xA8\xA6 \x82" "7\xF4" "0 \x94" "9\xFC" "6\r\n");
    QTest::newRow("four-byte code found again") << QByteArray("a\x94" "9\xFC" "6\r\n") << "A😀"
                                                << QByteArray("a\x94" "9\xFC" "6\r\n");
    QTest::newRow("emoji is not the \"?\" stored for it before") << QByteArray("a?\r\n") << "a😀"
                                                                << QByteArray("a?\r\na\x94" "9\xFC" "6\r\n");
    // This character has no form in the file and would be stored as "?", so it matches the "a?"
    // that an earlier adding left behind.
    QTest::newRow("without any form, found again") << QByteArray("a?\r\n") << "a\uE000" << QByteArray("a?\r\n");
    // Lines that are not valid text, or hold NUL bytes, go back unchanged.
    QTest::newRow("invalid bytes and NUL kept") << QByteArray("a\xFF" "b\r\n\x81\r\nn\0l\r\nz", 14) << "new"
                                                << QByteArray("a\xFF" "b\r\n\x81\r\nn\0l\r\nz\r\nnew\r\n", 21);
    // The stored line decodes to the very text that is added, yet it does not count as the same: a
    // line with invalid bytes equals no keyword, and the new one is stored as "x?".
    QTest::newRow("invalid bytes match nothing") << QByteArray("x\xFF\r\n") << "x\uFFFD"
                                                 << QByteArray("x\xFF\r\nx?\r\n");
}

void TestKeywordHistory::add()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);
    writeFile(before);
    // The return value tells whether the file has changed, not whether the keyword is in it.
    QCOMPARE(AddKeyword(path(), text), after != before);
    QCOMPARE(file(), after);
    QVERIFY(platform::MessageBoxScript::shown().isEmpty());
    // What was appended is read back as the last keyword.
    if (after != before)
        QCOMPARE(LoadKeywords(path()).last(), platform::fromCp936(platform::toCp936(text)).replace(QLatin1Char('\r'), QLatin1Char(' '))
                                                 .replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void TestKeywordHistory::largeFiles_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lineBytes");
    QTest::newRow("a line of 1 MB") << 1 << 1024 * 1024;
    // Eight bytes leave room for the longest number, the five digits of 99999.
    QTest::newRow("100 000 lines") << 100000 << 8;
}

// Big files are read whole and keep every line when a keyword is added; a duplicate is found
// at the very end.
void TestKeywordHistory::largeFiles()
{
    QFETCH(int, lines);
    QFETCH(int, lineBytes);
    QByteArray bytes;
    bytes.reserve(lines * (lineBytes + 2));
    for (int i = 0; i < lines; ++i) {
        const QByteArray number = QByteArray::number(i);
        // Padding to a fixed width with the number at the end makes each line different, so only
        // the last one can match.
        bytes += QByteArray(lineBytes - number.size(), 'k') + number + "\r\n";
    }
    writeFile(bytes);
    // The final CR LF is cut off. With 100 000 lines of 8 + 2 bytes the last keyword starts at 999
    // 990.
    const QString last = QString::fromLatin1(bytes.sliced(bytes.size() - lineBytes - 2, lineBytes));

    // In capitals, so the search has to fold case all the way to the last line.
    QVERIFY(!AddKeyword(path(), last.toUpper()));
    QCOMPARE(file().size(), bytes.size());
    QVERIFY(AddKeyword(path(), QStringLiteral("新")));
    QCOMPARE(file(), bytes + "\xD0\xC2\r\n");
    const QStringList keywords = LoadKeywords(path());
    QCOMPARE(keywords.size(), lines + 1);
    QCOMPARE(keywords.at(lines - 1), last);
    QCOMPARE(keywords.last(), QStringLiteral("新"));
}

void TestKeywordHistory::clear_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("no file") << NoFile;
    QTest::newRow("keywords") << QByteArray("rain\r\n\xE8\xD6\xD7\xD3\r\n");
}

void TestKeywordHistory::clear()
{
    QFETCH(QByteArray, before);
    writeFile(before);
    ClearKeywords(path());
    // Clearing leaves an empty file, and creates one where there was none: NoFile would not
    // compare equal here.
    QCOMPARE(file(), QByteArray());
    QCOMPARE(LoadKeywords(path()), QStringList());
    QVERIFY(AddKeyword(path(), QStringLiteral("rain")));
    QCOMPARE(file(), QByteArray("rain\r\n"));
}

void TestKeywordHistory::refusedWrites_data()
{
    QTest::addColumn<bool>("fileIsFolder");
    QTest::newRow("keywords.dat is a folder") << true;
    QTest::newRow("disk full") << false;
}

// The user hears of the failure once, and the file stays as it was.
void TestKeywordHistory::refusedWrites()
{
    QFETCH(bool, fileIsFolder);
    // Six bytes, written before the limit applies. With "rain" added the file would need 12, with
    // a limit of 4.
    const QByteArray before("snow\r\n");
    if (fileIsFolder)
        QVERIFY(QDir(m_dir->path()).mkdir(QString::fromLatin1(KeywordsFileName)));
    else
        writeFile(before);
    {
        FileSizeLimit limit(4);
        QVERIFY(!AddKeyword(path(), QStringLiteral("rain")));
        QVERIFY(!AddKeyword(path(), QStringLiteral("hail")));
        // An empty file is never too big; only the folder refuses it.
        if (fileIsFolder)
            ClearKeywords(path());
    }
    const QList<platform::MessageBoxScript::Shown> shown = platform::MessageBoxScript::shown();
    // Two failures in one case and three in the other, but a single message.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, platform::writeFailureText(path()));
    if (fileIsFolder) {
        QVERIFY(QFileInfo(path()).isDir());
    } else {
        QCOMPARE(file(), before);
        // The failed write leaves no partial or temporary file beside the old one, not even a
        // hidden one.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{KeywordsFileName});
    }
    // A write that succeeds again is followed by a report of the next failure.
    if (!fileIsFolder) {
        // A success ends the silence. The next failure is reported again, which makes two messages
        // in all.
        QVERIFY(AddKeyword(path(), QStringLiteral("rain")));
        FileSizeLimit limit(4);
        QVERIFY(!AddKeyword(path(), QStringLiteral("hail")));
        QCOMPARE(platform::MessageBoxScript::shown().size(), 2);
    }
}

// A file that cannot be read is not replaced by the new keyword alone.
void TestKeywordHistory::unreadableFileIsLeftAlone()
{
    // Permissions do not stop root, so the file would be readable and the test would prove
    // nothing.
    if (geteuid() == 0)
        QSKIP("root reads every file");
    writeFile("snow\r\nhail\r\n");
    // Still writable: a writer that took the failed reading for an empty file could overwrite both
    // keywords.
    QVERIFY(QFile::setPermissions(path(), QFile::WriteOwner));
    QVERIFY(!AddKeyword(path(), QStringLiteral("rain")));
    QCOMPARE(platform::MessageBoxScript::shown().size(), 1);
    // Needed before the comparison, which has to read the file itself.
    QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(file(), QByteArray("snow\r\nhail\r\n"));
}

QTEST_GUILESS_MAIN(TestKeywordHistory)
#include "tst_keywordhistory.moc"
