#include "platform/RegistryFiles.h"
#include "platform/RegistryLoad.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using platform::loadHive;
using platform::setAsideName;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
const QByteArray kHive = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\S]\r\n\"a\"=\"1\"\r\n";

// The names of what was moved aside from the store file.
QStringList keptAside(const QString &storeFile)
{
    const QFileInfo info(storeFile);
    return info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")},
                                QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

// The permission bits of the folder the file is in.
mode_t folderMode(const QString &file)
{
    struct stat info {};
    return ::stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class TestRegistryLoad : public QObject
{
    Q_OBJECT

private slots:
    void namesWhatIsSetAside_data();
    void namesWhatIsSetAside();
    void makesAPrivateFolder();
    void setsAsideOnlyWhenAllowed_data();
    void setsAsideOnlyWhenAllowed();
};

void TestRegistryLoad::namesWhatIsSetAside_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");

    const QString stem = QStringLiteral("/data/HKEY_CURRENT_USER.reg.damaged-20240102-030405");
    QTest::newRow("name free") << QStringList() << stem;
    QTest::newRow("name taken") << QStringList{stem} << stem + "-2";
    QTest::newRow("name and second taken") << QStringList{stem, stem + "-2"} << stem + "-3";
    QTest::newRow("only a numbered one taken") << QStringList{stem + "-2"} << stem;
    QTest::newRow("another time's name taken")
        << QStringList{QStringLiteral("/data/HKEY_CURRENT_USER.reg.damaged-20240102-030404")} << stem;
}

void TestRegistryLoad::namesWhatIsSetAside()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    const QSet<QString> names(taken.cbegin(), taken.cend());
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5));
    QCOMPARE(setAsideName(QStringLiteral("/data/HKEY_CURRENT_USER.reg"), when,
                          [&](const QString &name) { return names.contains(name); }),
             expected);
}

// The store's folder is made readable by its owner alone; one that stands already is left as
// it is; where a file stands in the way nothing is made.
void TestRegistryLoad::makesAPrivateFolder()
{
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("made/registry/HKEY_CURRENT_USER.reg"));
    QVERIFY(platform::makeRegistryFolder(made));
    QCOMPARE(folderMode(made), mode_t(0700));

    const QString standing = dir.filePath(QStringLiteral("standing/HKEY_CURRENT_USER.reg"));
    QVERIFY(QDir().mkpath(QFileInfo(standing).absolutePath()));
    QCOMPARE(::chmod(QFile::encodeName(QFileInfo(standing).absolutePath()).constData(), 0755), 0);
    QVERIFY(platform::makeRegistryFolder(standing));
    QCOMPARE(folderMode(standing), mode_t(0755));

    writeFile(dir.filePath(QStringLiteral("file")), "in the way");
    QVERIFY(!platform::makeRegistryFolder(dir.filePath(QStringLiteral("file/registry/HKEY_CURRENT_USER.reg"))));
}

void TestRegistryLoad::setsAsideOnlyWhenAllowed_data()
{
    QTest::addColumn<std::optional<QByteArray>>("content"); // none: no file
    QTest::addColumn<bool>("mayMoveAside");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<bool>("setAside");

    const std::optional<QByteArray> damaged("[HKEY_CURRENT_USER\\S]\r\n\"a\"=\"1\"\r\n");
    for (const bool may : {false, true}) {
        const char *lock = may ? "with the lock" : "without the lock";
        QTest::addRow("no file, %s", lock) << std::optional<QByteArray>() << may << true << std::optional<QString>() << false;
        QTest::addRow("a hive, %s", lock) << std::optional(kHive) << may << true << std::optional<QString>("1") << false;
    }
    // Without the lock a damaged file may be in the middle of being set aside elsewhere.
    QTest::newRow("damaged, without the lock") << damaged << false << false << std::optional<QString>() << false;
    QTest::newRow("damaged, with the lock") << damaged << true << true << std::optional<QString>() << true;
}

// A usable file is read, no file is an empty hive; a damaged one is moved aside, kept as it
// was and told of only with the lock, and the hive then starts empty.
void TestRegistryLoad::setsAsideOnlyWhenAllowed()
{
    QFETCH(std::optional<QByteArray>, content);
    QFETCH(bool, mayMoveAside);
    QFETCH(bool, loaded);
    QFETCH(std::optional<QString>, value);
    QFETCH(bool, setAside);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HKEY_CURRENT_USER.reg"));
    if (content)
        writeFile(path, *content);

    const std::optional<platform::Loaded> hive = loadHive(kRoot, path, mayMoveAside);
    QCOMPARE(hive.has_value(), loaded);
    const QStringList aside = keptAside(path);
    QCOMPARE(aside.size(), setAside ? 1 : 0);
    if (setAside) {
        QCOMPARE(readFile(dir.filePath(aside.first())), *content);
        QVERIFY2(hive->notice.contains(aside.first()), qPrintable(hive->notice));
    } else if (hive) {
        QVERIFY(hive->notice.isEmpty());
    }
    if (hive) {
        const platform::RegistryHive::Value *read = hive->cached.hive.value(QStringLiteral("S"), QStringLiteral("a"));
        QCOMPARE(read ? std::optional(read->data) : std::nullopt, value);
        QVERIFY(!hive->cached.keptInPlace);
        QVERIFY(hive->cached.state == platform::pathState(path));
    }
    QCOMPARE(QFileInfo::exists(path), content && !setAside);
}

QTEST_GUILESS_MAIN(TestRegistryLoad)
#include "tst_registryload.moc"
