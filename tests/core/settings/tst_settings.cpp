/*
 * Reads and writes settings through the real functions and compares the resulting pomelo.ini byte
 * for byte. Before each test or data row, init() makes a fresh temporary folder, names it as the
 * application folder and clears the recorded message boxes; cleanup() makes the folder writable
 * again and removes it. Tests prepare the file with writeIni(), call ReadSetting() or
 * WriteSetting(), and look at the file with ini(). The last ones let the file system refuse the
 * writes and check the values kept in memory and the number of messages shown.
 */
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "platform/MessageBox.h"
#include "platform/WriteFailure.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>


using namespace settings;

namespace {

// The section line every expected file begins with. Line ends are CR LF, and as whole files are
// compared they are part of the expectation.
QByteArray iniHeader()
{
    return QByteArray("[Pomelo Settings]\r\n");
}

constexpr QFile::Permissions kReadOnly =
    QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
// A folder without the execute bits cannot be entered, and then even reading the file in it would
// fail. Only writing is meant to be refused.
constexpr QFile::Permissions kReadOnlyFolder =
    kReadOnly | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

// How the file system refuses the writes.
enum class Refusal { ReadOnlyFile, ReadOnlyFolder, NoFileInReadOnlyFolder, FileIsFolder, FileSizeLimit };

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
    void gatheredDefaultsGoWithTheNextWrite_data();
    void gatheredDefaultsGoWithTheNextWrite();
    void screenDefaults_data();
    void screenDefaults();
    void booleansAreExactlyYes_data();
    void booleansAreExactlyYes();
    void writesBooleansAsYesAndNo();
    void keyFoundInOtherLetterCase();
    void misspelledKeyIsIgnored();
    void integerThatIsNotDecimal();
    void refusedWriteGoesOn_data();
    void refusedWriteGoesOn();
    void refusalToldAgainAfterAGoodWrite();

private:
    // Depends on m_dir, so it can be used only between init() and cleanup().
    QString iniPath() const { return m_dir->filePath(QStringLiteral("pomelo.ini")); }
    void writeIni(const QByteArray &bytes);
    QByteArray ini() const;

    // Held by pointer so that each test can get a new folder; dropping the old one deletes it from
    // disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The path is passed without a closing slash; setAppFolder() takes it in either form.
    setAppFolder(m_dir->path());
    // The recorded messages are shared by the whole process, so they are cleared for the tests
    // that count them.
    platform::MessageBoxScript::reset();
}

void TestSettings::cleanup()
{
    // Must come before the folder is dropped: some rows take away its write permission, and files
    // cannot be deleted from a folder that is not writable.
    QFile::setPermissions(m_dir->path(), kReadOnlyFolder | QFile::WriteOwner | QFile::WriteUser);
    m_dir.reset();
}

void TestSettings::writeIni(const QByteArray &bytes)
{
    writeFile(iniPath(), bytes);
}

QByteArray TestSettings::ini() const
{
    return readFile(iniPath());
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
    // The file does not exist yet; the first read creates it together with the section line.
    QVERIFY(!QFile::exists(iniPath()));
    QCOMPARE(ReadSetting(keys::Maximized), true);
    QCOMPARE(ReadSetting(keys::Linksbar), false);
    QCOMPARE(ReadSetting(keys::DefaultNewPage), 1);
    QCOMPARE(ReadSetting(keys::EMailClient), QStringLiteral("msimn.exe"));
    // Lines appear in the order in which the keys were first read. The two bytes after Linksbar
    // are "否" in code page 936, the stored form of false.
    QCOMPARE(ini(), iniHeader() + "Maximized=yes\r\nLinksbar=\xB7\xF1\r\nDefaultNewPage=1\r\n"
                                  "EMailClient=msimn.exe\r\n");
    // Read again, nothing changes.
    QCOMPARE(ReadSetting(QStringLiteral("Linksbar"), QStringLiteral("yes")), QStringLiteral("否"));
    // The stored value won over the default "yes" passed in, and no second line was added for the
    // key.
    QCOMPARE(ini().count("Linksbar"), 1);
}

void TestSettings::gatheredDefaultsGoWithTheNextWrite_data()
{
    QTest::addColumn<bool>("writeBeforeTheEnd");
    QTest::newRow("a write carries them") << true;
    QTest::newRow("the end of the gathering writes them") << false;
}

// While a start gathers its defaults, reading a missing key leaves the file alone but finds the
// default; they reach the file together, in the order read, with the next write or at the end.
void TestSettings::gatheredDefaultsGoWithTheNextWrite()
{
    QFETCH(bool, writeBeforeTheEnd);
    writeIni(iniHeader() + "Left=5\r\n");
    StartGatheringDefaults();
    // The value comes back as usual but goes to memory only; the comparison of the file further
    // down shows it untouched.
    QCOMPARE(ReadSetting(keys::Linksbar), false);
    QCOMPARE(ReadSetting(keys::DefaultNewPage), 1);
    // The default gathered first is already in force, so the different one offered here is not
    // used.
    QCOMPARE(ReadSetting(QStringLiteral("Linksbar"), QStringLiteral("yes")), QStringLiteral("否"));
    QCOMPARE(ini(), iniHeader() + "Left=5\r\n");

    const QByteArray gathered = iniHeader() + "Left=5\r\nLinksbar=\xB7\xF1\r\nDefaultNewPage=1\r\n";
    if (writeBeforeTheEnd) {
        // The gathered defaults are written ahead of the key that triggers the write, so Maximized
        // comes last.
        WriteSetting(keys::Maximized, false);
        QCOMPARE(ini(), gathered + "Maximized=\xB7\xF1\r\n");
    }
    // If a write has already carried the defaults, ending the gathering must not add them a second
    // time.
    EndGatheringDefaults();
    QCOMPARE(ini(), writeBeforeTheEnd ? gathered + "Maximized=\xB7\xF1\r\n" : gathered);
    // Once the gathering has ended, a missing key's default is stored at once.
    QCOMPARE(ReadSetting(keys::StatusBar), true);
    QVERIFY(ini().endsWith("StatusBar=yes\r\n"));
}

void TestSettings::screenDefaults_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("expected");
    // A 1366 x 768 screen; divisions are integer divisions.
    QTest::newRow("Left") << 0 << 136;
    QTest::newRow("Top") << 1 << 76;
    // The top margin is a tenth of the height, 768 / 10 = 76, kept free above and below: 768 - 152
    // = 616.
    QTest::newRow("Height") << 2 << 768 - 2 * 76;
    // In the same way 1366 / 10 = 136 on each side leaves 1366 - 272 = 1094.
    QTest::newRow("Width") << 3 << 1366 - 2 * 136;
}

void TestSettings::screenDefaults()
{
    QFETCH(int, which);
    QFETCH(int, expected);
    // The column "which" is an index into this array, so its order must match the rows of the
    // table.
    const ScreenKey key = std::array{keys::Left, keys::Top, keys::Height, keys::Width}.at(which);
    QCOMPARE(ReadSetting(key, 1366, 768), expected);
    // A default worked out from the screen is stored as a plain number, so a later read no longer
    // depends on the screen size.
    QCOMPARE(ini(), iniHeader() + key.name + '=' + QByteArray::number(expected) + "\r\n");
}

void TestSettings::booleansAreExactlyYes_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("expected");
    QTest::newRow("yes") << QByteArray("yes") << true;
    // Blanks around the value are dropped before the comparison; letter case is not forgiven, as
    // the next rows show.
    QTest::newRow("yes with blanks") << QByteArray("  yes ") << true;
    QTest::newRow("Yes") << QByteArray("Yes") << false;
    QTest::newRow("YES") << QByteArray("YES") << false;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("true") << QByteArray("true") << false;
    QTest::newRow("no") << QByteArray("\xB7\xF1") << false;
    // The key is there with nothing after the equals sign. That reads as false, and the line is
    // left as it is.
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
    // The string form with BoolToSetting() must store the same bytes as the typed form above.
    WriteSetting(QStringLiteral("PlaySounds"), BoolToSetting(false));
    QCOMPARE(ini(), iniHeader() + "OpenMax=\xB7\xF1\r\nShowTips=yes\r\nPlaySounds=\xB7\xF1\r\n");
    // A key that already has a line is changed in place; the other lines keep their order.
    WriteSetting(keys::OpenMax, true);
    QCOMPARE(ini(), iniHeader() + "OpenMax=yes\r\nShowTips=yes\r\nPlaySounds=\xB7\xF1\r\n");
}

void TestSettings::keyFoundInOtherLetterCase()
{
    // Keys are matched without regard to letter case. When such a key is written, its line keeps
    // the spelling found in the file and only the value changes.
    writeIni(iniHeader() + "maximized=\xB7\xF1\r\nactionwhenexit=2\r\n");
    QCOMPARE(ReadSetting(keys::Maximized), false);
    QCOMPARE(ReadSetting(keys::ActionWhenExit), 2);
    WriteSetting(keys::ActionWhenExit, 1);
    QCOMPARE(ini(), iniHeader() + "maximized=\xB7\xF1\r\nactionwhenexit=1\r\n");
}

void TestSettings::misspelledKeyIsIgnored()
{
    writeIni(iniHeader() + "ClearCookies=yes\r\n");
    // The key in use is spelled "ClearCoockies", so the line "ClearCookies" is a different key: it
    // is neither read nor changed, and the default is added below it.
    QCOMPARE(ReadSetting(keys::ClearCoockies), false);
    QCOMPARE(ini(), iniHeader() + "ClearCookies=yes\r\nClearCoockies=\xB7\xF1\r\n");
}

void TestSettings::integerThatIsNotDecimal()
{
    const QByteArray before = iniHeader() + "Left=abc\r\nTop=0x10\r\nWidth=800\r\nDefaultNewPage=\r\n";
    writeIni(before);
    // "abc" is no number, so the default applies: 1000 / 10 = 100. The hexadecimal form and the
    // empty value are treated the same way, giving 800 / 10 = 80 and 1.
    QCOMPARE(ReadSetting(keys::Left, 1000, 800), 100);
    QCOMPARE(ReadSetting(keys::Top, 1000, 800), 80);
    QCOMPARE(ReadSetting(keys::Width, 1000, 800), 800);
    QCOMPARE(ReadSetting(keys::DefaultNewPage), 1);
    // Falling back to a default does not write it; the unusable text stays in the file.
    QCOMPARE(ini(), before);
}

void TestSettings::refusedWriteGoesOn_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("read-only file") << Refusal::ReadOnlyFile;
    QTest::newRow("read-only folder") << Refusal::ReadOnlyFolder;
    QTest::newRow("no file in a read-only folder") << Refusal::NoFileInReadOnlyFolder;
    QTest::newRow("pomelo.ini is a folder") << Refusal::FileIsFolder;
    QTest::newRow("disk full") << Refusal::FileSizeLimit;
}

// Nothing is thrown and the file stays as it was; the user hears of it once, and the values
// written live on in memory.
void TestSettings::refusedWriteGoesOn()
{
    QFETCH(Refusal, refusal);
    const QByteArray before = iniHeader() + "Left=10\r\n";
    // In these two cases there is no file to prepare: either a folder takes its name, or nothing
    // exists at all.
    if (refusal == Refusal::FileIsFolder)
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("pomelo.ini")));
    else if (refusal != Refusal::NoFileInReadOnlyFolder)
        writeIni(before);
    // Permissions are taken away only after the file has been written, or the preparation itself
    // would be refused.
    if (refusal == Refusal::ReadOnlyFile)
        QVERIFY(QFile::setPermissions(iniPath(), kReadOnly));
    if (refusal == Refusal::ReadOnlyFolder || refusal == Refusal::NoFileInReadOnlyFolder)
        QVERIFY(QFile::setPermissions(m_dir->path(), kReadOnlyFolder));

    // The starting values differ from the expected 80, false and 20, so each check proves that a
    // read took place.
    int top = 0;
    bool maximized = true;
    int left = 0;
    {
        // Every new content of the file is longer than this.
        std::optional<FileSizeLimit> limit;
        // The section line alone is 19 bytes, so 16 refuses any complete file. The limit lives in
        // this block only and ends before the results are compared.
        if (refusal == Refusal::FileSizeLimit)
            limit.emplace(16);
        WriteSetting(keys::Left, 20);
        // A missing key: its default is written back, the unflushed way, and refused too.
        top = ReadSetting(keys::Top, 1000, 800);
        // Written in lower case and read back through the key "Maximized": values held in memory
        // are matched without letter case too.
        WriteSetting(QStringLiteral("maximized"), BoolToSetting(false));
        maximized = ReadSetting(keys::Maximized);
        left = ReadSetting(keys::Left, 1000, 800);
    }

    // The file still says 10 where it could be written beforehand; 20 is the value kept in memory.
    QCOMPARE(left, 20);
    QCOMPARE(top, 80);
    QCOMPARE(maximized, false);
    const QList<platform::MessageBoxScript::Shown> shown = platform::MessageBoxScript::shown();
    // Three writes were refused, those for Left, Top and maximized, but the user sees one message.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(iniPath()));
    QCOMPARE(shown.first().icon, platform::MessageIcon::Error);
    QCOMPARE(shown.first().buttons, platform::MessageButtons::Ok);

    // Where a folder has the file's name or no file existed, there are no contents to compare, so
    // those cases check that this state is unchanged.
    switch (refusal) {
    case Refusal::FileIsFolder:
        QVERIFY(QFileInfo(iniPath()).isDir());
        break;
    case Refusal::NoFileInReadOnlyFolder:
        QVERIFY(!QFileInfo::exists(iniPath()));
        break;
    default:
        QCOMPARE(ini(), before);
        // Nothing of the refused writes is left beside the file.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pomelo.ini"});
    }
}

// Once a write succeeds, the next refusal is told again; the written key's held value goes.
void TestSettings::refusalToldAgainAfterAGoodWrite()
{
    writeIni(iniHeader() + "Left=10\r\n");
    QVERIFY(QFile::setPermissions(iniPath(), kReadOnly));
    WriteSetting(keys::Left, 20);
    WriteSetting(keys::Top, 30);
    // Two refusals in a row, one message.
    QCOMPARE(platform::MessageBoxScript::shown().size(), 1);

    QVERIFY(QFile::setPermissions(iniPath(), kReadOnly | QFile::WriteOwner | QFile::WriteUser));
    // Succeeds, which replaces the held 30 for Top and lets the next refusal be reported again.
    WriteSetting(keys::Top, 40);
    // Only the key being written reaches the file. The 20 refused earlier for Left is not written
    // along with it, so the file keeps 10.
    QCOMPARE(ini(), iniHeader() + "Left=10\r\nTop=40\r\n");
    QCOMPARE(ReadSetting(keys::Top, 1000, 800), 40);
    // A value refused earlier is still the one in use.
    QCOMPARE(ReadSetting(keys::Left, 1000, 800), 20);

    QVERIFY(QFile::setPermissions(iniPath(), kReadOnly));
    WriteSetting(keys::Top, 50);
    // One message from the first refusal and one from this, as a good write lay between them.
    QCOMPARE(platform::MessageBoxScript::shown().size(), 2);
    QCOMPARE(platform::MessageBoxScript::shown().last().text, platform::writeFailureText(iniPath()));
    // The file holds 40, but the refused 50 is newer and is the one returned.
    QCOMPARE(ReadSetting(keys::Top, 1000, 800), 50);
}

// Messages are recorded by the script instead of being shown, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
