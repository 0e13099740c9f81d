/*
 * Runs placeFinishedFile on real files in a temporary folder. The function moves a finished
 * download from its partial name to the wanted one, and takes a numbered name if that one is held
 * and replacing was not agreed. On success the Placement has the final path and no error; on
 * failure the path is empty, the error is filled and the partial file keeps its bytes. The tests
 * compare the disk as well as the returned value.
 */
#include "pages/downloads/DownloadFiles.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using downloads::Placement;
using downloads::placeFinishedFile;

// A finished download takes its final name, and never a name another file holds unasked.
class TestDownloadFiles : public QObject
{
    Q_OBJECT
private slots:
    void wholeFileTakesItsName_data();
    void wholeFileTakesItsName();
    void fileThatCannotMoveStaysWhereItIs();
};

void TestDownloadFiles::wholeFileTakesItsName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free name") << QStringList() << false << "x.zip";
    QTest::newRow("name taken") << QStringList{"x.zip"} << false << "x (2).zip";
    QTest::newRow("numbered name taken too") << QStringList{"x.zip", "x (2).zip"} << false << "x (3).zip";
    // Only the wanted name is replaced; the numbered file beside it must survive.
    QTest::newRow("replacing agreed") << QStringList{"x.zip", "x (2).zip"} << true << "x.zip";
    QTest::newRow("replacing agreed, name free again") << QStringList() << true << "x.zip";
}

void TestDownloadFiles::wholeFileTakesItsName()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, replace);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each old file holds its own name as content, so an overwritten one can be told apart below.
    for (const QString &name : existing)
        writeFile(dir.filePath(name), "old " + name.toUtf8());
    const QString temporary = dir.filePath(QStringLiteral("x.zip.part"));
    writeFile(temporary, "new bytes");

    const Placement placed = placeFinishedFile(temporary, dir.filePath(QStringLiteral("x.zip")), replace);

    QCOMPARE(placed.error, QString());
    QCOMPARE(placed.path, dir.filePath(expected));
    QCOMPARE(readFile(placed.path), QByteArray("new bytes"));
    QVERIFY(!QFile::exists(temporary));
    for (const QString &name : existing) {
        if (name != expected)
            QCOMPARE(readFile(dir.filePath(name)), "old " + name.toUtf8());
    }
    // Counts stray files too: one existing x.zip plus a new numbered file gives 2, while a
    // replaced file adds nothing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), existing.size() + (existing.contains(expected) ? 0 : 1));
}

void TestDownloadFiles::fileThatCannotMoveStaysWhereItIs()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temporary = dir.filePath(QStringLiteral("x.zip.part"));
    writeFile(temporary, "whole");
    // A folder in the way of the final name in the agreed case, a folder that is gone otherwise.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("taken.zip/inside")));
    // Both rounds use the same partial file, so the second also relies on the first having left it
    // in place.
    for (const auto &[target, replace] : {std::pair{dir.filePath(QStringLiteral("taken.zip")), true},
                                          std::pair{dir.filePath(QStringLiteral("gone/x.zip")), false}}) {
        const Placement placed = placeFinishedFile(temporary, target, replace);
        QCOMPARE(placed.path, QString());
        // Neither target contains this text, so the message has to name the partial file itself.
        QVERIFY2(placed.error.contains(QStringLiteral("x.zip.part")), qPrintable(placed.error));
        QCOMPARE(readFile(temporary), QByteArray("whole"));
    }
}

QTEST_GUILESS_MAIN(TestDownloadFiles)

#include "tst_downloadfiles.moc"
