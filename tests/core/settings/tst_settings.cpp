#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace settings;

namespace {

QByteArray iniHeader()
{
    return QByteArray("[Pomelo Settings]\r\n");
}

constexpr QFile::Permissions kReadOnly =
    QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kReadOnlyFolder =
    kReadOnly | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void appFolderEndsInSlash_data();
    void appFolderEndsInSlash();
    void firstReadStoresDefault();
    void screenDefaults_data();
    void screenDefaults();
    void booleansAreExactlyYes_data();
    void booleansAreExactlyYes();
    void writesBooleansAsYesAndNo();
    void keyFoundInOtherLetterCase();
    void misspelledKeyIsIgnored();
    void integerThatIsNotDecimal();
    void refusedWriteThrows_data();
    void refusedWriteThrows();

private:
    QString iniPath() const { return m_dir->filePath(QStringLiteral("pomelo.ini")); }
    void writeIni(const QByteArray &bytes);
    QByteArray ini() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    setAppFolder(m_dir->path());
}

void TestSettings::cleanup()
{
    QFile::setPermissions(m_dir->path(), kReadOnlyFolder | QFile::WriteOwner | QFile::WriteUser);
    m_dir.reset();
}

void TestSettings::writeIni(const QByteArray &bytes)
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TestSettings::ini() const
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSettings::appFolderEndsInSlash_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("without slash") << "/opt/pomelo" << "/opt/pomelo/";
    QTest::newRow("with slash") << "/opt/pomelo/" << "/opt/pomelo/";
}

void TestSettings::appFolderEndsInSlash()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    setAppFolder(folder);
    QCOMPARE(AppFolder(), expected);
}

void TestSettings::firstReadStoresDefault()
{
    QVERIFY(!QFile::exists(iniPath()));
    QCOMPARE(ReadSetting(keys::Maximized), true);
    QCOMPARE(ReadSetting(keys::Linksbar), false);
    QCOMPARE(ReadSetting(keys::DefaultNewPage), 1);
    QCOMPARE(ReadSetting(keys::EMailClient), QStringLiteral("msimn.exe"));
    QCOMPARE(ini(), iniHeader() + "Maximized=yes\r\nLinksbar=\xB7\xF1\r\nDefaultNewPage=1\r\n"
                                  "EMailClient=msimn.exe\r\n");
    // Read again, nothing changes.
    QCOMPARE(ReadSetting(QStringLiteral("Linksbar"), QStringLiteral("yes")), QStringLiteral("否"));
    QCOMPARE(ini().count("Linksbar"), 1);
}

void TestSettings::screenDefaults_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("expected");
    // A 1366 x 768 screen; divisions are integer divisions.
    QTest::newRow("Left") << 0 << 136;
    QTest::newRow("Top") << 1 << 76;
    QTest::newRow("Height") << 2 << 768 - 2 * 76;
    QTest::newRow("Width") << 3 << 1366 - 2 * 136;
}

void TestSettings::screenDefaults()
{
    QFETCH(int, which);
    QFETCH(int, expected);
    const ScreenKey key = std::array{keys::Left, keys::Top, keys::Height, keys::Width}.at(which);
    QCOMPARE(ReadSetting(key, 1366, 768), expected);
    QCOMPARE(ini(), iniHeader() + key.name + '=' + QByteArray::number(expected) + "\r\n");
}

void TestSettings::booleansAreExactlyYes_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("expected");
    QTest::newRow("yes") << QByteArray("yes") << true;
    QTest::newRow("yes with blanks") << QByteArray("  yes ") << true;
    QTest::newRow("Yes") << QByteArray("Yes") << false;
    QTest::newRow("YES") << QByteArray("YES") << false;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("true") << QByteArray("true") << false;
    QTest::newRow("no") << QByteArray("\xB7\xF1") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestSettings::booleansAreExactlyYes()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, expected);
    const QByteArray before = iniHeader() + "StopAutoPopup=" + stored + "\r\n";
    writeIni(before);
    QCOMPARE(ReadSetting(keys::StopAutoPopup), expected);
    // Nothing is repaired.
    QCOMPARE(ini(), before);
}

void TestSettings::writesBooleansAsYesAndNo()
{
    WriteSetting(keys::OpenMax, false);
    WriteSetting(keys::ShowTips, true);
    WriteSetting(QStringLiteral("PlaySounds"), BoolToSetting(false));
    QCOMPARE(ini(), iniHeader() + "OpenMax=\xB7\xF1\r\nShowTips=yes\r\nPlaySounds=\xB7\xF1\r\n");
    WriteSetting(keys::OpenMax, true);
    QCOMPARE(ini(), iniHeader() + "OpenMax=yes\r\nShowTips=yes\r\nPlaySounds=\xB7\xF1\r\n");
}

void TestSettings::keyFoundInOtherLetterCase()
{
    writeIni(iniHeader() + "maximized=\xB7\xF1\r\nactionwhenexit=2\r\n");
    QCOMPARE(ReadSetting(keys::Maximized), false);
    QCOMPARE(ReadSetting(keys::ActionWhenExit), 2);
    WriteSetting(keys::ActionWhenExit, 1);
    QCOMPARE(ini(), iniHeader() + "maximized=\xB7\xF1\r\nactionwhenexit=1\r\n");
}

void TestSettings::misspelledKeyIsIgnored()
{
    writeIni(iniHeader() + "ClearCookies=yes\r\n");
    QCOMPARE(ReadSetting(keys::ClearCoockies), false);
    QCOMPARE(ini(), iniHeader() + "ClearCookies=yes\r\nClearCoockies=\xB7\xF1\r\n");
}

void TestSettings::integerThatIsNotDecimal()
{
    const QByteArray before = iniHeader() + "Left=abc\r\nTop=0x10\r\nWidth=800\r\nDefaultNewPage=\r\n";
    writeIni(before);
    QCOMPARE(ReadSetting(keys::Left, 1000, 800), 100);
    QCOMPARE(ReadSetting(keys::Top, 1000, 800), 80);
    QCOMPARE(ReadSetting(keys::Width, 1000, 800), 800);
    QCOMPARE(ReadSetting(keys::DefaultNewPage), 1);
    QCOMPARE(ini(), before);
}

void TestSettings::refusedWriteThrows_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::newRow("read-only file") << true << true << false;
    QTest::newRow("read-only folder") << true << false << true;
    QTest::newRow("no file in a read-only folder") << false << false << true;
}

void TestSettings::refusedWriteThrows()
{
    QFETCH(bool, fileExists);
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    const QByteArray before = iniHeader() + "Left=10\r\n";
    if (fileExists)
        writeIni(before);
    if (fileReadOnly)
        QVERIFY(QFile::setPermissions(iniPath(), kReadOnly));
    if (folderReadOnly)
        QVERIFY(QFile::setPermissions(m_dir->path(), kReadOnlyFolder));
    const QString message = QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(iniPath());

    try {
        WriteSetting(keys::Left, 20);
        QFAIL("the write was not refused");
    } catch (const WriteError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
    // A read of a missing key stores its default and so fails the same way.
    try {
        ReadSetting(keys::Top, 1000, 800);
        QFAIL("the default was not refused");
    } catch (const std::runtime_error &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
    QCOMPARE(ini(), fileExists ? before : QByteArray());
    if (fileExists)
        QCOMPARE(ReadSetting(keys::Left, 1000, 800), 10);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
