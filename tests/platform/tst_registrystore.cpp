#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTest>

#include <optional>

using platform::Hive;
using platform::RegistryStore;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString kExport = QStringLiteral(POMELO_TEST_DATA "/platform/current-user-export.reg");
const QString kExplorer = QStringLiteral("Software\\Microsoft\\Internet Explorer");
const QString kTyped = QStringLiteral("Software\\Microsoft\\Internet Explorer\\TypedURLs");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray exportAs(const QString &encoding)
{
    const QByteArray utf8 = readBytes(kExport);
    if (encoding == QLatin1String("UTF-8"))
        return utf8;
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

QStringList setAside(const RegistryStore &store)
{
    const QFileInfo info(store.filePath());
    return info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
}

} // namespace

class TestRegistryStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readsExport_data();
    void readsExport();
    void keepsWhatItCannotShowAcrossChanges();
    void knowsKeysImpliedByTheirSubkeys();
    void matchesKeysInAnyLetterCase();
    void deletesKeyWithSubkeys();
    void escapesText();
    void refusesLineBreaks();
    void setsDamagedFileAside_data();
    void setsDamagedFileAside();
    void keepsHivesApart();
};

void TestRegistryStore::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestRegistryStore::init()
{
    QDir(QFileInfo(RegistryStore(Hive::CurrentUser).filePath()).absolutePath()).removeRecursively();
}

void TestRegistryStore::readsExport_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QString>>("expected");

    const struct
    {
        const char *row;
        QString key, name;
        std::optional<QString> expected;
    } cases[] = {
        {"quotes escaped", kTyped, "url1", R"(http://www.example.com/search?q="quoted")"},
        {"backslashes escaped", kTyped, "URL2", R"(file:///C:\Documents and Settings\user\page.htm)"},
        {"default value", kExplorer + "\\Main", "", "默认页"},
        {"value after a binary one", kExplorer + "\\Main", "Use FormSuggest", "yes"},
        {"after a comment line", "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
         "User Agent", "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"},
        {"number is not text", "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
         "GlobalUserOffline", std::nullopt},
        {"absent value", kTyped, "url9", std::nullopt},
        {"absent key", kTyped + "\\More", "url1", std::nullopt},
    };
    for (const char *encoding : {"UTF-8", "UTF-16"}) {
        for (const auto &c : cases) {
            QTest::addRow("%s, %s", encoding, c.row)
                << QString::fromLatin1(encoding) << c.key << c.name << c.expected;
        }
    }
}

void TestRegistryStore::readsExport()
{
    QFETCH(QString, encoding);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, expected);
    const RegistryStore store(Hive::CurrentUser);
    writeBytes(store.filePath(), exportAs(encoding));
    QCOMPARE(store.readValue(key, name), expected);
    QVERIFY(setAside(store).isEmpty());
}

void TestRegistryStore::keepsWhatItCannotShowAcrossChanges()
{
    RegistryStore store(Hive::CurrentUser);
    writeBytes(store.filePath(), readBytes(kExport));
    QVERIFY(store.writeValue(kTyped, QStringLiteral("url4"), QStringLiteral("http://four/")));

    const QString main = kExplorer + QStringLiteral("\\Main");
    QVERIFY(store.valueExists(main, QStringLiteral("Window_Placement")));
    // The binary value, written over two lines in the export, is kept on one.
    const QByteArray placement = "\"Window_Placement\"=hex:2c,00,00,00,00,00,00,00,01,00,00,00,"
                                 + QByteArray("ff,").repeated(15) + "ff\r\n";
    QVERIFY(readBytes(store.filePath()).contains(placement));
    QVERIFY(readBytes(store.filePath()).contains("\"GlobalUserOffline\"=dword:00000000\r\n"));
    QCOMPARE(store.readValue(main, QString()), QStringLiteral("默认页"));
    QCOMPARE(store.readValue(kTyped, QStringLiteral("url1")),
             QStringLiteral(R"(http://www.example.com/search?q="quoted")"));
    QCOMPARE(store.valueNames(kTyped), QStringList({"url1", "url2", "url3", "url4"}));
}

void TestRegistryStore::knowsKeysImpliedByTheirSubkeys()
{
    const RegistryStore store(Hive::CurrentUser);
    writeBytes(store.filePath(), readBytes(kExport));
    QVERIFY(store.keyExists(QStringLiteral("Software\\Microsoft\\Windows")));
    QVERIFY(store.keyExists(QStringLiteral("Software")));
    QVERIFY(!store.keyExists(QStringLiteral("Software\\Micro")));
    QCOMPARE(store.subKeys(kExplorer), QStringList({"Main", "TypedURLs"}));
    QCOMPARE(store.subKeys(QString()), QStringList{"Software"});
}

void TestRegistryStore::matchesKeysInAnyLetterCase()
{
    RegistryStore store(Hive::CurrentUser);
    QVERIFY(store.writeValue(QStringLiteral("Software\\Pomelo"), QStringLiteral("Name"), QStringLiteral("1")));
    QVERIFY(store.writeValue(QStringLiteral("SOFTWARE\\pomelo\\"), QStringLiteral("NAME"), QStringLiteral("2")));
    QVERIFY(store.createKey(QStringLiteral("software\\POMELO")));

    QCOMPARE(store.subKeys(QString()), QStringList{"Software"});
    QCOMPARE(store.subKeys(QStringLiteral("software")), QStringList{"Pomelo"});
    QCOMPARE(store.valueNames(QStringLiteral("Software\\Pomelo")), QStringList{"Name"});
    QCOMPARE(store.readValue(QStringLiteral("software\\pomelo"), QStringLiteral("name")), QStringLiteral("2"));
}

void TestRegistryStore::deletesKeyWithSubkeys()
{
    RegistryStore store(Hive::ClassesRoot);
    for (const char *key : {"http\\shell\\open\\ddeexec\\Application", "http\\shell\\open\\ddeexec\\Topic",
                            "http\\shell\\open\\command", "http\\shell\\opener", "http\\shell\\open ddeexec"})
        QVERIFY(store.writeValue(QLatin1String(key), QString(), QStringLiteral("x")));

    QVERIFY(store.deleteKey(QStringLiteral("HTTP\\Shell\\Open\\DDEExec")));

    QVERIFY(!store.keyExists(QStringLiteral("http\\shell\\open\\ddeexec")));
    QVERIFY(!store.keyExists(QStringLiteral("http\\shell\\open\\ddeexec\\Topic")));
    QCOMPARE(store.subKeys(QStringLiteral("http\\shell\\open")), QStringList{"command"});
    QCOMPARE(store.subKeys(QStringLiteral("http\\shell")), QStringList({"open", "opener", "open ddeexec"}));
    QVERIFY(store.deleteKey(QStringLiteral("http\\shell\\open\\ddeexec")));
}

void TestRegistryStore::escapesText()
{
    RegistryStore store(Hive::CurrentUser);
    const QString name = QStringLiteral(R"(say "hi")");
    const QString data = QStringLiteral(R"(C:\Program Files\"Pomelo"\ 中文\)");
    QVERIFY(store.writeValue(QStringLiteral("Software\\Test"), name, data));
    QVERIFY(store.writeValue(QStringLiteral("Software\\Test"), QString(), QStringLiteral("@")));

    QCOMPARE(store.readValue(QStringLiteral("Software\\Test"), name), data);
    QCOMPARE(store.readValue(QStringLiteral("Software\\Test"), QString()), QStringLiteral("@"));
    const QString text = QString::fromUtf8(readBytes(store.filePath()));
    QVERIFY(text.startsWith(QLatin1String("Windows Registry Editor Version 5.00\r\n")));
    QVERIFY(text.contains(QLatin1String("[HKEY_CURRENT_USER\\Software\\Test]\r\n")));
    QVERIFY(text.contains(QStringLiteral(R"("say \"hi\""="C:\\Program Files\\\"Pomelo\"\\ 中文\\")")));
    QVERIFY(text.contains(QStringLiteral("@=\"@\"\r\n")));

    QVERIFY(store.deleteValue(QStringLiteral("software\\test"), name));
    QVERIFY(!store.valueExists(QStringLiteral("Software\\Test"), name));
    QVERIFY(store.valueExists(QStringLiteral("Software\\Test"), QString()));
}

void TestRegistryStore::refusesLineBreaks()
{
    RegistryStore store(Hive::CurrentUser);
    QVERIFY(!store.writeValue(QStringLiteral("Software"), QStringLiteral("a"), QStringLiteral("1\n\"b\"=\"2\"")));
    QVERIFY(!store.writeValue(QStringLiteral("Software"), QStringLiteral("a\r\n[x]"), QStringLiteral("1")));
    QVERIFY(!store.createKey(QStringLiteral("Software]\n[HKEY_CURRENT_USER\\x")));
    QVERIFY(!QFileInfo::exists(store.filePath()));
}

void TestRegistryStore::setsDamagedFileAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no header") << QByteArray("[HKEY_CURRENT_USER\\Software]\r\n\"a\"=\"1\"\r\n");
    QTest::newRow("value before any key")
        << QByteArray("Windows Registry Editor Version 5.00\r\n\"a\"=\"1\"\r\n");
    QTest::newRow("key of another hive")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n");
    QTest::newRow("unterminated text")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\S]\r\n\"a\"=\"1\r\n");
    QTest::newRow("text after the closing quote")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\S]\r\n\"a\"=\"1\"x\r\n");
    QTest::newRow("stray line")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\S]\r\nhello\r\n");
    QTest::newRow("not UTF-8")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\S]\r\n\"a\"=\"\xB7\xF1\"\r\n");
    const QByteArray exported = readBytes(kExport);
    QTest::newRow("cut off inside a text") << exported.left(exported.indexOf("example.com/search"));
}

void TestRegistryStore::setsDamagedFileAside()
{
    QFETCH(QByteArray, content);
    RegistryStore store(Hive::CurrentUser);
    writeBytes(store.filePath(), content);

    QVERIFY(!store.keyExists(QStringLiteral("S")));
    const QStringList aside = setAside(store);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readBytes(QFileInfo(store.filePath()).dir().filePath(aside.first())), content);

    QVERIFY(store.writeValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("2")));
    QCOMPARE(store.readValue(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("2"));
    QCOMPARE(store.subKeys(QString()), QStringList{"S"});
    QCOMPARE(setAside(store).size(), 1);
}

void TestRegistryStore::keepsHivesApart()
{
    RegistryStore classes(Hive::ClassesRoot);
    const RegistryStore user(Hive::CurrentUser);
    QVERIFY(classes.writeValue(QStringLiteral(".htm"), QString(), QStringLiteral("htmlfile")));
    QCOMPARE(QFileInfo(classes.filePath()).fileName(), QStringLiteral("HKEY_CLASSES_ROOT.reg"));
    QCOMPARE(QFileInfo(user.filePath()).fileName(), QStringLiteral("HKEY_CURRENT_USER.reg"));
    QVERIFY(readBytes(classes.filePath()).contains("[HKEY_CLASSES_ROOT\\.htm]\r\n@=\"htmlfile\"\r\n"));
    QVERIFY(!user.keyExists(QStringLiteral(".htm")));
}

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_registrystore.moc"
