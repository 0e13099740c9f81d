#include "platform/ProfileFile.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kSection = QStringLiteral("Pomelo Settings");

constexpr QFile::Permissions kReadOnly =
    QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kReadOnlyFolder =
    kReadOnly | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

using Values = QList<std::pair<QString, QString>>;

} // namespace

class TestProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void createsFileOnFirstWrite();
    void unusableKeyWritesNothing();
    void missingFileReadsEmpty();
    void refusesReadOnly_data();
    void refusesReadOnly();
    void replacesFileWhole();
};

void TestProfileFile::createsFileOnFirstWrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pomelo.ini"));
    platform::ProfileFile file(path);
    // Several values in one write, in order; a key written twice keeps its first place.
    QVERIFY(file.setValues(kSection, {{QStringLiteral("Maximized"), QStringLiteral("yes")},
                                      {QStringLiteral("Left"), QStringLiteral("10")},
                                      {QStringLiteral("maximized"), QStringLiteral("否")}}));
    QCOMPARE(readFile(path), QByteArray("[Pomelo Settings]\r\nMaximized=\xB7\xF1\r\nLeft=10\r\n"));
    QCOMPARE(file.value(kSection, QStringLiteral("maximized")), QStringLiteral("否"));
    // Nothing of the write is left beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pomelo.ini"});
}

void TestProfileFile::unusableKeyWritesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pomelo.ini"));
    const QByteArray before("[Pomelo Settings]\r\nLeft=10\r\n");
    writeFile(path, before);
    QVERIFY(!platform::ProfileFile(path).setValues(kSection, {{QStringLiteral("Top"), QStringLiteral("1")},
                                                              {QStringLiteral("a=b"), QStringLiteral("2")}}));
    QCOMPARE(readFile(path), before);
}

void TestProfileFile::missingFileReadsEmpty()
{
    QTemporaryDir dir;
    const platform::ProfileFile file(dir.filePath(QStringLiteral("pomelo.ini")));
    QCOMPARE(file.value(kSection, QStringLiteral("Left")), std::nullopt);
    QVERIFY(file.keys(kSection).isEmpty());
}

void TestProfileFile::refusesReadOnly_data()
{
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::newRow("read-only file") << true << false;
    QTest::newRow("read-only folder") << false << true;
    QTest::newRow("both") << true << true;
}

void TestProfileFile::refusesReadOnly()
{
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pomelo.ini"));
    const QByteArray before("[Pomelo Settings]\r\nLeft=10\r\n");
    writeFile(path, before);
    if (fileReadOnly)
        QVERIFY(QFile::setPermissions(path, kReadOnly));
    if (folderReadOnly)
        QVERIFY(QFile::setPermissions(dir.path(), kReadOnlyFolder));

    platform::ProfileFile file(path);
    const bool written = file.setValues(kSection, {{QStringLiteral("Left"), QStringLiteral("20")}});
    const bool added = file.setValues(kSection, {{QStringLiteral("Top"), QStringLiteral("20")}});
    QFile::setPermissions(dir.path(), kReadOnlyFolder | QFile::WriteOwner | QFile::WriteUser);

    QVERIFY(!written);
    QVERIFY(!added);
    QCOMPARE(readFile(path), before);
    QCOMPARE(file.value(kSection, QStringLiteral("Left")), QStringLiteral("10"));
}

// The new content is put in place by renaming: a reader holding the old file sees it whole,
// never a half-written mixture, and the file keeps the permissions it had.
void TestProfileFile::replacesFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pomelo.ini"));
    const QByteArray before = "[Pomelo Settings]\r\nA=" + QByteArray(5000, 'a') + "\r\nB=1\r\n";
    writeFile(path, before);
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                      | QFile::WriteUser | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, shared));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));

    QVERIFY(platform::ProfileFile(path).setValues(kSection, {{QStringLiteral("B"), QStringLiteral("2")}}));

    QCOMPARE(old.readAll(), before);
    QByteArray after = before;
    after.replace("B=1", "B=2");
    QCOMPARE(readFile(path), after);
    QCOMPARE(QFile::permissions(path), shared);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pomelo.ini"});
}

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
