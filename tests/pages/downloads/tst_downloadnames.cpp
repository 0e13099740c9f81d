/*
 * Runs cleanFileName, uniqueFileName, temporaryFileName and progressText against tables of inputs
 * and exact expected strings. Qt Test calls the private slots in turn; a slot whose name ends in
 * _data fills the rows, and its partner runs once per row, reading the columns with QFETCH. The
 * length cases and the last name test belong together: the limit set by cleaning has to leave room
 * for the number and the ending that are added afterwards. No state is shared between rows, so
 * they can be reordered or extended freely.
 */
#include "pages/downloads/DownloadNames.h"
#include "pages/downloads/DownloadTexts.h"

#include <QSet>
#include <QTest>

using namespace downloads;

// The names downloads are saved under, and what the list says about their size.
class TestDownloadNames : public QObject
{
    Q_OBJECT
private slots:
    void serverNameBecomesAPlainFileName_data();
    void serverNameBecomesAPlainFileName();
    void takenNamesGetANumber_data();
    void takenNamesGetANumber();
    void longestNameStillFitsWithNumberAndEnding();
    void progressSaysHowMuchHasArrived_data();
    void progressSaysHowMuchHasArrived();
};

void TestDownloadNames::serverNameBecomesAPlainFileName_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("expected");

    const QString fallback = QStringLiteral("下载");
    QTest::newRow("plain") << "archive.zip" << "archive.zip";
    QTest::newRow("chinese") << "年度报告.zip" << "年度报告.zip";
    QTest::newRow("folder part") << "a/b.zip" << "b.zip";
    QTest::newRow("absolute path") << "/etc/passwd" << "passwd";
    // Backslashes separate folders just as slashes do, so only the part after the last of either
    // kind survives.
    QTest::newRow("windows parents") << "..\\..\\x.exe" << "x.exe";
    QTest::newRow("parents of both kinds") << "../..\\../x.exe" << "x.exe";
    QTest::newRow("empty") << "" << fallback;
    QTest::newRow("only the parent") << ".." << fallback;
    // The last part decides: here it is "..", and in "files/" it is empty, so neither leaves a
    // usable name.
    QTest::newRow("ends in the parent") << "files/.." << fallback;
    QTest::newRow("only a folder") << "files/" << fallback;
    QTest::newRow("only blanks") << "   " << fallback;
    QTest::newRow("control characters") << QStringLiteral("re\x01po\nrt\x7f\t.zip") << "report.zip";
    QTest::newRow("control characters only") << QStringLiteral("\x01\x02") << fallback;
    // U+202E makes the text after it display right to left, so this name would look as if it ended
    // in "exe.jpg". The character is dropped and the real ending stays visible.
    QTest::newRow("direction turned round") << QStringLiteral("photo\u202Egpj.exe") << "photogpj.exe";
    QTest::newRow("blanks at the ends") << "  notes.txt  " << "notes.txt";
    QTest::newRow("dot file stays") << ".profile" << ".profile";

    const QString longStem(300, QLatin1Char('a'));
    QTest::newRow("long name keeps its extension")
        << longStem + ".zip" << QString(MaxFileNameBytes - 4, QLatin1Char('a')) + ".zip";
    // Three bytes a character: 78 of them and ".zip" make 238 bytes, one more would be 241.
    QTest::newRow("long chinese name") << QString(100, QChar(0x62A5)) + ".zip" << QString(78, QChar(0x62A5)) + ".zip";
    // Four bytes and two UTF-16 units a character: never half of one.
    const QString face = QStringLiteral("\U0001F600");
    // 59 x 4 + 4 = 240 bytes still fits, while the row above rules out 241, so together the two
    // rows pin MaxFileNameBytes to 240.
    QTest::newRow("long name of pairs") << face.repeated(70) + ".zip" << face.repeated(59) + ".zip";
    // An ending of 300 characters cannot be kept whole, so the name is simply cut at the limit: 2
    // bytes for "a." and 238 more.
    QTest::newRow("extension too long to keep")
        << "a." + longStem << "a." + QString(MaxFileNameBytes - 2, QLatin1Char('a'));
}

void TestDownloadNames::serverNameBecomesAPlainFileName()
{
    QFETCH(QString, suggested);
    QFETCH(QString, expected);
    const QString name = cleanFileName(suggested);
    QCOMPARE(name, expected);
    // The limit counts UTF-8 bytes, not characters; name.size() would let Chinese names through at
    // three times the length.
    QVERIFY(name.toUtf8().size() <= MaxFileNameBytes);
}

void TestDownloadNames::takenNamesGetANumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");

    // Only an exact match counts as taken: the temporary "x.zip.part" does not block "x.zip".
    QTest::newRow("free") << "x.zip" << QStringList{"y.zip", "x.zip.part"} << "x.zip";
    QTest::newRow("taken") << "x.zip" << QStringList{"x.zip"} << "x (2).zip";
    QTest::newRow("second taken too") << "x.zip" << QStringList{"x.zip", "x (2).zip"} << "x (3).zip";
    // Counting starts at 2 and stops at the first free number, whatever higher numbers exist.
    QTest::newRow("gap is used") << "x.zip" << QStringList{"x.zip", "x (3).zip"} << "x (2).zip";
    QTest::newRow("no extension") << "README" << QStringList{"README"} << "README (2)";
    QTest::newRow("compressed archive") << "src.tar.gz" << QStringList{"src.tar.gz"} << "src (2).tar.gz";
    // A leading dot does not start an extension, so the number goes to the end.
    QTest::newRow("dot file") << ".profile" << QStringList{".profile"} << ".profile (2)";
    QTest::newRow("several dots") << "v1.2.zip" << QStringList{"v1.2.zip"} << "v1.2 (2).zip";
    // The temporary name is numbered like any other: ".part" is its extension, and "x.zip" in
    // front stays together.
    QTest::newRow("temporary name") << temporaryFileName("x.zip") << QStringList{"x.zip.part"} << "x.zip (2).part";
    // "%1" and "%2" are place markers to QString::arg, so a name pasted into a pattern too early
    // would be altered here.
    QTest::newRow("percent signs in the name") << "a%2%1.zip" << QStringList{"a%2%1.zip"} << "a%2%1 (2).zip";
}

void TestDownloadNames::takenNamesGetANumber()
{
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    const QSet<QString> names(taken.cbegin(), taken.cend());
    QCOMPARE(uniqueFileName(name, [&](const QString &candidate) { return names.contains(candidate); }), expected);
}

void TestDownloadNames::longestNameStillFitsWithNumberAndEnding()
{
    for (const QString &suggested : {QString(400, QLatin1Char('a')) + ".zip", QString(400, QChar(0x62A5)),
                                     QStringLiteral("\U0001F600").repeated(200) + ".tar.gz"}) {
        const QString name = cleanFileName(suggested);
        int asked = 0;
        // The first 999 candidates are refused, which drives the number up to about 1000. The
        // worst case is then 240 bytes of name, 5 for ".part" and 7 for " (1000)", 252 in all,
        // under the 255 bytes many file systems allow.
        const QString numbered = uniqueFileName(temporaryFileName(name), [&](const QString &) { return ++asked < 1000; });
        QVERIFY2(numbered.toUtf8().size() <= 255, qPrintable(numbered));
    }
}

void TestDownloadNames::progressSaysHowMuchHasArrived_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing yet, size unknown") << qint64(0) << qint64(-1) << "已下载 0 字节";
    QTest::newRow("bytes of kilobytes") << qint64(512) << qint64(2048) << "已下载 512 字节 / 2.0 KB";
    QTest::newRow("megabytes") << qint64(1258291) << qint64(3565158) << "已下载 1.2 MB / 3.4 MB";
    // 1048575 / 1024 rounds to 1024.0 KB, so the unit has to step up to MB by the rounded value.
    QTest::newRow("a byte short of a megabyte") << qint64(1048575) << qint64(-1) << "已下载 1.0 MB";
    // The qint64 comes first so that the product is computed in 64 bits; 5 x 1024³ does not fit an
    // int.
    QTest::newRow("gigabytes") << qint64(5) * 1024 * 1024 * 1024 << qint64(-1) << "已下载 5.0 GB";
    // GB is the largest unit, so 3 x 1024 GB is written out as 3072.0.
    QTest::newRow("beyond gigabytes") << qint64(3) * 1024 * 1024 * 1024 * 1024 << qint64(-1) << "已下载 3072.0 GB";
}

void TestDownloadNames::progressSaysHowMuchHasArrived()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(QString, expected);
    QCOMPARE(progressText(received, total), expected);
}

QTEST_GUILESS_MAIN(TestDownloadNames)

#include "tst_downloadnames.moc"
