/*
 * Checks how Pomelo is made the handler of web files, Internet shortcuts and the http, https and
 * ftp schemes, and how it gives them up again. Both operations work on two sides: verbs in a
 * classes-root registry store, and a desktop entry, icons and mimeapps.list for the desktop.
 * places() hands both sides to the tested functions, with the desktop files inside a temporary
 * folder. init() clears the store and renews that folder before each test and each data row. The
 * registry tests turn the store into sorted text lines, so that a leftover or missing key shows up
 * in one comparison.
 */
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "platform/association/Association.h"
#include "platform/association/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

#include <memory>

using association::HandledClass;
using platform::RegistryStore;

namespace {

// The blank in the path makes quoting necessary, both in the store's command and in the desktop
// entry's Exec line.
const QString kProgram = QStringLiteral("/opt/Pomelo Browser/Pomelo");
// Written as the tail of a dump() line: "@=" marks the default value, and the rest is the command,
// with the program in quotes and %1 outside them.
const QString kCommand = QStringLiteral("@=\"/opt/Pomelo Browser/Pomelo\" %1");



// Every key below `key` (itself included) and its values, one line each, sorted: "key" for a
// key, "key name=data" for a value, "@" naming the default value.
QStringList dump(const RegistryStore &store, const QString &key)
{
    // A missing key gives no line at all, while an existing empty key still gives its own name, so
    // the two cases can be told apart.
    if (!store.keyExists(key))
        return {};
    QStringList lines{key};
    for (const QString &name : store.valueNames(key)) {
        // The three-argument arg() fills in all places in one pass. Chained calls would also
        // replace the %1 that is part of stored commands such as "other %1".
        lines.append(QStringLiteral("%1 %2=%3").arg(key, name.isEmpty() ? QStringLiteral("@") : name,
                                                   store.readValue(key, name).value_or(QStringLiteral("<not text>"))));
    }
    for (const QString &sub : store.subKeys(key))
        lines.append(dump(store, key + QLatin1Char('\\') + sub));
    // Sorting makes the result independent of the order in which the store lists values and
    // subkeys. The outermost call sorts the lines of every level together.
    lines.sort();
    return lines;
}

// The top-level keys of all five handled classes. registryLayout() takes a row's own keys out of
// this list to find those that must not change, so a new class needs its keys added here.
const QStringList kClassKeys{".html", ".htm", "htmlfile", ".url", "InternetShortcut", "http", "https", "ftp"};

QStringList dumpAll(const RegistryStore &store, const QStringList &keys = kClassKeys)
{
    QStringList lines;
    for (const QString &key : keys)
        lines.append(dump(store, key));
    lines.sort();
    return lines;
}

// What another browser and the system left in the classes root: its own verbs, Internet
// shortcuts' shell extensions and the schemes' DDE conversation.
void writeSystemLayout(RegistryStore &store)
{
    // .html starts with another program's class and .htm already with the right one, so
    // registering has to change the first and keep the second.
    QVERIFY(store.writeValue(".html", "", "OtherBrowser.html"));
    QVERIFY(store.writeValue(".htm", "", "htmlfile"));
    // QVERIFY in a helper returns only from the helper; the calling test goes on, already marked
    // as failed.
    for (const char *cls : {"htmlfile", "InternetShortcut", "http", "https", "ftp"}) {
        const QString key = QLatin1String(cls);
        QVERIFY(store.writeValue(key + "\\shell", "", "open"));
        QVERIFY(store.writeValue(key + "\\shell\\open\\command", "", "other %1"));
    }
    // No expected list holds a shellex line, so registering must remove this key together with the
    // one above it.
    QVERIFY(store.writeValue("InternetShortcut\\shellex\\IconHandler", "", "{FBF23B80}"));
    for (const char *scheme : {"http", "https", "ftp"}) {
        const QString key = QLatin1String(scheme);
        QVERIFY(store.writeValue(key + "\\shell\\open\\ddeexec", "", "\"%1\",,-1,0,,,,"));
        // A key below ddeexec, so that the deletion has to take a whole subtree and not just one
        // key.
        QVERIFY(store.writeValue(key + "\\shell\\open\\ddeexec\\Application", "", "IExplore"));
    }
}

// The verb keys of a scheme or class after registering ("POMELO") or restoring ("open").
QStringList verbKeys(const QString &cls, const QString &defaultVerb)
{
    // The lines are the same in both states except for the default verb: the earlier "open"
    // command survives registering, and Pomelo's verb survives restoring. The order here does not
    // matter, as the callers pass the result through sorted().
    return {cls + "\\shell",
            cls + "\\shell @=" + defaultVerb,
            cls + "\\shell\\open",
            cls + "\\shell\\open\\command",
            cls + "\\shell\\open\\command @=other %1",
            cls + "\\shell\\POMELO",
            cls + "\\shell\\POMELO @=Pomelo",
            cls + "\\shell\\POMELO\\command",
            cls + "\\shell\\POMELO\\command " + kCommand};
}

// Takes its list by value, so the caller's list keeps its order; it sorts the same way as dump(),
// which lets the two be compared line by line.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

} // namespace

class TestAssociation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void registryLayout_data();
    void registryLayout();
    void defaultBrowserCheck_data();
    void defaultBrowserCheck();
    void checkCountsKeysItCannotOpenForPomelo();
    void desktopSide();
    void linkedMimeAppsListStaysLinked();
    void desktopSideUnwritable_data();
    void desktopSideUnwritable();
    void execProgram_data();
    void execProgram();
    void desktopToolFindsTheDefault();

private:
    association::Places places();

    std::unique_ptr<QTemporaryDir> m_desktop;
    // One object serves the whole run; what it stored is cleared by init(), which deletes its
    // folder on disk.
    RegistryStore m_store{platform::Hive::ClassesRoot};
};

void TestAssociation::initTestCase()
{
    // From here on QStandardPaths answers with test locations instead of the user's own folders.
    // It has to come before the first path is asked for.
    QStandardPaths::setTestModeEnabled(true);
}

void TestAssociation::init()
{
    platform::MessageBoxScript::reset();
    QDir(QFileInfo(m_store.filePath()).absolutePath()).removeRecursively();
    // checkCountsKeysItCannotOpenForPomelo() leaves a plain file at the folder's path, which
    // removeRecursively() does not delete. In the usual case nothing is left to remove here and
    // the call just fails, so its result is ignored.
    QFile::remove(QFileInfo(m_store.filePath()).absolutePath());
    // Assigning the new folder destroys the previous QTemporaryDir, which deletes the files of the
    // test before.
    m_desktop = std::make_unique<QTemporaryDir>();
}

// Built anew on each call because the temporary folder changes with every init(). The subfolders
// named here do not exist in a fresh folder, so registering has to create them.
association::Places TestAssociation::places()
{
    return {m_store, kProgram, m_desktop->filePath("data/applications"), m_desktop->filePath("data/icons/hicolor"),
            m_desktop->filePath("config/mimeapps.list")};
}

void TestAssociation::registryLayout_data()
{
    QTest::addColumn<HandledClass>("cls");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QStringList>("restored");

    // These lines appear in both the registered and the restored state: restoring does not give
    // .html back to OtherBrowser.html, nor does it remove the content type.
    const QStringList extensions{".html", ".html @=htmlfile", ".html Content Type=text/html",
                                 ".htm", ".htm @=htmlfile", ".htm Content Type=text/html"};
    QTest::newRow("web files") << HandledClass::WebFiles << QStringList{".html", ".htm", "htmlfile"}
                               << sorted(extensions + QStringList{"htmlfile"} + verbKeys("htmlfile", "POMELO"))
                               << sorted(extensions + QStringList{"htmlfile"} + verbKeys("htmlfile", "open"));
    // .url is not part of writeSystemLayout(), so registering has to create it; unlike the web
    // extensions it gets no content type.
    const QStringList shortcut{".url", ".url @=InternetShortcut", "InternetShortcut"};
    QTest::newRow("Internet shortcuts")
        << HandledClass::InternetShortcuts << QStringList{".url", "InternetShortcut"}
        << sorted(shortcut + verbKeys("InternetShortcut", "POMELO"))
        << sorted(shortcut + verbKeys("InternetShortcut", "open"));
    // A scheme is its own class key, with no extension pointing to it, so its name serves as row
    // name, key and start of the verb lines.
    for (const auto &[cls, name] : {std::pair{HandledClass::Http, "http"}, std::pair{HandledClass::Https, "https"},
                                    std::pair{HandledClass::Ftp, "ftp"}}) {
        const QString key = QLatin1String(name);
        QTest::newRow(name) << cls << QStringList{key} << sorted(QStringList{key} + verbKeys(key, "POMELO"))
                            << sorted(QStringList{key} + verbKeys(key, "open"));
    }
}

// Registering sets Pomelo's verb as the default and deletes the shell extensions or the DDE
// conversation; restoring gives the default back to "open", leaving Pomelo's verb beside it and
// putting nothing deleted back. The other classes stay as they were.
void TestAssociation::registryLayout()
{
    QFETCH(HandledClass, cls);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, registered);
    QFETCH(QStringList, restored);
    writeSystemLayout(m_store);
    QStringList others = kClassKeys;
    for (const QString &key : keys)
        others.removeAll(key);
    // Taken after the system layout is written and before registering, so that it holds exactly
    // what both operations must leave alone.
    const QStringList othersBefore = dumpAll(m_store, others);

    const association::Outcome registering = association::RegisterAssociation(cls, places());
    QVERIFY(registering.storeWritten);
    QCOMPARE(registering.desktopUnwritten, QString());
    // Compared before IsAssociated() runs, because a check can create missing keys and would hide
    // one that registering failed to make.
    QCOMPARE(dumpAll(m_store, keys), registered);
    QCOMPARE(dumpAll(m_store, others), othersBefore);
    QVERIFY(association::IsAssociated(cls, m_store));

    const association::Outcome restoring = association::RestoreAssociation(cls, places());
    QVERIFY(restoring.storeWritten);
    QCOMPARE(dumpAll(m_store, keys), restored);
    QCOMPARE(dumpAll(m_store, others), othersBefore);
    QVERIFY(!association::IsAssociated(cls, m_store));
    // Neither operation may show a message box when its writes succeed.
    QCOMPARE(platform::MessageBoxScript::shown().size(), 0);
}

void TestAssociation::defaultBrowserCheck_data()
{
    QTest::addColumn<QStringList>("change"); // "set", key, name, data; "delete", key[, name]
    QTest::addColumn<QString>("associated"); // per class in order: 1 associated, 0 not

    // The digits stand for web files, Internet shortcuts, http, https and ftp, in the order of
    // handledClasses().
    QTest::newRow("all registered") << QStringList{} << "11111";
    // Web files need both extensions: losing either .html or .htm, as in the next row, turns the
    // first digit to 0.
    QTest::newRow("another program took .html") << QStringList{"set", ".html", "", "Other.html"} << "01111";
    QTest::newRow("another program took .htm") << QStringList{"set", ".htm", "", "Other.html"} << "01111";
    // The class name is compared with regard to letter case, so HTMLFILE does not count as
    // htmlfile. The verb is treated the same way in the row with "pomelo".
    QTest::newRow("class key in other letter case") << QStringList{"set", ".htm", "", "HTMLFILE"} << "01111";
    QTest::newRow("Internet shortcuts open") << QStringList{"set", "InternetShortcut\\shell", "", "open"} << "10111";
    QTest::newRow(".url key gone") << QStringList{"delete", ".url"} << "10111";
    QTest::newRow("https verb open") << QStringList{"set", "https\\shell", "", "open"} << "11101";
    QTest::newRow("http default verb gone") << QStringList{"delete", "http\\shell", ""} << "11011";
    QTest::newRow("verb in other letter case") << QStringList{"set", "ftp\\shell", "", "pomelo"} << "11110";
    // The check looks at the default verb, not at the command behind it, so a command naming an
    // old path still counts as associated.
    QTest::newRow("program moved since") << QStringList{"set", "http\\shell\\POMELO\\command", "", "\"/old/Pomelo\" %1"}
                                         << "11111";
    // Deletes the whole verb key, but the default value of ftp\shell still names POMELO, and that
    // is enough for the check.
    QTest::newRow("command gone") << QStringList{"delete", "ftp\\shell\\POMELO"} << "11111";
}

void TestAssociation::defaultBrowserCheck()
{
    QFETCH(QStringList, change);
    QFETCH(QString, associated);
    QVERIFY(association::RegisterDefaultBrowser(places()).storeWritten);
    // value(0) gives an empty string for the row without a change, where at(0) would fail on the
    // empty list. The number of parts then decides: three delete a value, even the default one
    // with its empty name, and two delete a key.
    if (change.value(0) == "set")
        QVERIFY(m_store.writeValue(change.at(1), change.at(2), change.at(3)));
    else if (change.size() == 3)
        QVERIFY(m_store.deleteValue(change.at(1), change.at(2)));
    else if (change.size() == 2)
        QVERIFY(m_store.deleteKey(change.at(1)));

    QString found;
    for (const association::HandledClassLayout &layout : association::handledClasses())
        found.append(association::IsAssociated(layout.handledClass, m_store) ? '1' : '0');
    QCOMPARE(found, associated);
    // Being the default browser means holding all five classes; a single 0 is enough to make it
    // false.
    QCOMPARE(association::IsDefaultBrowser(m_store), !associated.contains('0'));
    // A check opens its keys with create-if-missing: a key that was gone is back, empty.
    QVERIFY(m_store.keyExists(".url"));
}

// A store that cannot be changed opens no key, and a key that cannot be opened does not count
// against Pomelo; the desktop side is written all the same.
void TestAssociation::checkCountsKeysItCannotOpenForPomelo()
{
    // init() has just removed the folder, so a plain file can take its path; the store then cannot
    // create its folder or write its file.
    writeFile(QFileInfo(m_store.filePath()).absolutePath(), "a file where the store's folder belongs");
    platform::MessageBoxScript::reset();

    // True although nothing was ever registered, since each key that fails to open is passed over.
    QVERIFY(association::IsDefaultBrowser(m_store));
    const association::Outcome outcome = association::RegisterDefaultBrowser(places());
    QVERIFY(!outcome.storeWritten);
    QCOMPARE(outcome.desktopUnwritten, QString());
    QVERIFY(QFileInfo::exists(places().applicationsFolder + "/pomelo.desktop"));
    QVERIFY(readFile(places().mimeAppsList).contains("x-scheme-handler/ftp=pomelo.desktop;"));
    // The store named its file once, as every failed write is told.
    QCOMPARE(platform::MessageBoxScript::shown().size(), 1);
}

// Follows the desktop files through registering two classes, restoring one of them, and restoring
// everything with no list present. The steps build on each other, so their order matters.
void TestAssociation::desktopSide()
{
    writeFile(places().mimeAppsList, "[Default Applications]\ntext/html=firefox.desktop;\n");

    QCOMPARE(association::RegisterAssociation(HandledClass::WebFiles, places()).desktopUnwritten, QString());
    QCOMPARE(association::RegisterAssociation(HandledClass::Http, places()).desktopUnwritten, QString());

    const QByteArray entry = readFile(places().applicationsFolder + "/pomelo.desktop");
    QVERIFY2(entry.startsWith("[Desktop Entry]\nType=Application\nName=Pomelo\n"
                              "Exec=\"/opt/Pomelo Browser/Pomelo\" %u\n"),
             entry.constData());
    QVERIFY(entry.contains("\nCategories=Network;WebBrowser;\n"));
    // Only what the store gives to Pomelo is declared: a desktop falls back on any entry that
    // declares a type.
    QVERIFY(entry.contains("\nMimeType=text/html;application/xhtml+xml;x-scheme-handler/http;\n"));
    QVERIFY(entry.contains("\nIcon=pomelo\n"));
    // Each icon must be a byte-for-byte copy of the source image. arg() fills in both %1 marks, so
    // 16 gives 16x16.
    for (const char *size : {"16", "22", "32"}) {
        const QByteArray icon = readFile(places().iconsFolder + QStringLiteral("/%1x%1/apps/pomelo.png").arg(size));
        QVERIFY(!icon.isEmpty());
        QCOMPARE(icon, readFile(inSourceTree(u"/resources/icons/app/pomelo-%1.png").arg(size)));
    }
    // Pomelo goes in front of the browser already listed for text/html, which stays as second
    // choice; types without a line get a new one at the end.
    QCOMPARE(readFile(places().mimeAppsList),
             QByteArray("[Default Applications]\ntext/html=pomelo.desktop;firefox.desktop;\n"
                        "application/xhtml+xml=pomelo.desktop;\nx-scheme-handler/http=pomelo.desktop;\n"));

    // The entry stays, as the verb stays in the store; the defaults go, and so does the class's
    // part of what the entry declares.
    QCOMPARE(association::RestoreAssociation(HandledClass::WebFiles, places()).desktopUnwritten, QString());
    // Only Pomelo's name is taken out: text/html falls back to the entry behind it, the xhtml line
    // disappears because nothing else was on it, and http stays registered.
    QCOMPARE(readFile(places().mimeAppsList),
             QByteArray("[Default Applications]\ntext/html=firefox.desktop;\nx-scheme-handler/http=pomelo.desktop;\n"));
    QVERIFY(readFile(places().applicationsFolder + "/pomelo.desktop").contains("\nMimeType=x-scheme-handler/http;\n"));

    // Restoring where nothing was ever written leaves no file behind.
    QVERIFY(QFile::remove(places().mimeAppsList));
    QCOMPARE(association::RestoreDefaultBrowser(places()).desktopUnwritten, QString());
    QVERIFY(!QFileInfo::exists(places().mimeAppsList));
}

// A list kept elsewhere and linked into place (as dotfile managers do) is edited where it lies.
void TestAssociation::linkedMimeAppsListStaysLinked()
{
    const QString kept = m_desktop->filePath("dotfiles/mimeapps.list");
    writeFile(kept, "[Default Applications]\n");
    // The link can only be made once the folder that is to contain it exists.
    QVERIFY(QDir().mkpath(QFileInfo(places().mimeAppsList).absolutePath()));
    QVERIFY(QFile::link(kept, places().mimeAppsList));

    QCOMPARE(association::RegisterAssociation(HandledClass::Http, places()).desktopUnwritten, QString());

    // Renaming a new file onto the link's own name would replace the link with a plain file, so
    // the write has to go to the link's target.
    QCOMPARE(QFileInfo(places().mimeAppsList).symLinkTarget(), kept);
    QCOMPARE(readFile(kept), QByteArray("[Default Applications]\nx-scheme-handler/http=pomelo.desktop;\n"));
}

void TestAssociation::desktopSideUnwritable_data()
{
    // Paths are relative to the temporary folder. A folder at a file's name, or a file at a
    // folder's name, blocks the write even for a user whom file permissions do not stop.
    QTest::addColumn<QString>("blocked"); // made a folder, or its folder made a file
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<bool>("registering");
    QTest::addColumn<QString>("unwritten");

    QTest::newRow("register, mimeapps.list a folder")
        << "config/mimeapps.list" << true << true << "config/mimeapps.list";
    // With a file where the folder belongs, the path reported is that of the entry that could not
    // be written, not that of the obstacle.
    QTest::newRow("register, applications a file")
        << "data/applications" << false << true << "data/applications/pomelo.desktop";
    QTest::newRow("register, pomelo.desktop a folder")
        << "data/applications/pomelo.desktop" << true << true << "data/applications/pomelo.desktop";
    QTest::newRow("restore, mimeapps.list a folder")
        << "config/mimeapps.list" << true << false << "config/mimeapps.list";
}

// The desktop side that cannot be written is named to the caller; the store is written all the
// same, and a default is never set for an entry that could not be written.
void TestAssociation::desktopSideUnwritable()
{
    QFETCH(QString, blocked);
    QFETCH(bool, asFolder);
    QFETCH(bool, registering);
    QFETCH(QString, unwritten);
    if (asFolder)
        QVERIFY(QDir().mkpath(m_desktop->filePath(blocked)));
    else
        writeFile(m_desktop->filePath(blocked), "in the way");

    const association::Outcome outcome = registering ? association::RegisterDefaultBrowser(places())
                                                     : association::RestoreDefaultBrowser(places());

    QVERIFY(outcome.storeWritten);
    QCOMPARE(outcome.desktopUnwritten, m_desktop->filePath(unwritten));
    // The store follows the request whatever happens on the desktop side: default after
    // registering, not default after restoring.
    QCOMPARE(association::IsDefaultBrowser(m_store), registering);
    // Either the list's path is the blocking folder itself, or the entry failed first and the list
    // must not have been created.
    QVERIFY(!QFileInfo(places().mimeAppsList).isFile());
    QCOMPARE(association::desktopUnwrittenText(outcome.desktopUnwritten),
             QStringLiteral("无法写入“%1”，桌面的默认浏览器设置未能更改。").arg(m_desktop->filePath(unwritten)));
}

// Two layers of escaping meet here. Quoting puts a backslash before a double quote, dollar,
// backtick or backslash, and the file's string format then doubles each backslash. A path with a"b
// therefore has two backslashes before the quote in the file.
void TestAssociation::execProgram_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec"); // as it stands in the file

    QTest::newRow("plain") << "/usr/lib/pomelo/Pomelo" << "/usr/lib/pomelo/Pomelo";
    QTest::newRow("blank") << "/opt/Pomelo Browser/Pomelo" << "\"/opt/Pomelo Browser/Pomelo\"";
    QTest::newRow("not reserved") << "/opt/pomelo-6.5_x/+Pomelo" << "/opt/pomelo-6.5_x/+Pomelo";
    // A percent sign starts a field code in Exec, so a literal one is doubled; it does not call
    // for quotes.
    QTest::newRow("percent sign") << "/opt/100%/Pomelo" << "/opt/100%%/Pomelo";
    QTest::newRow("reserved, unquoted inside") << "/opt/a&b;c/Pomelo" << "\"/opt/a&b;c/Pomelo\"";
    QTest::newRow("double quote") << "/opt/a\"b/Pomelo" << "\"/opt/a\\\\\"b/Pomelo\"";
    QTest::newRow("dollar and backtick") << "/opt/$x`y/Pomelo" << "\"/opt/\\\\$x\\\\`y/Pomelo\"";
    // One backslash becomes two by quoting and four by the string format.
    QTest::newRow("backslash") << "/opt/a\\b/Pomelo" << "\"/opt/a\\\\\\\\b/Pomelo\"";
    // A line break is escaped by the string format alone, so it is written as one backslash and an
    // n.
    QTest::newRow("line break") << "/opt/a\nb/Pomelo" << "\"/opt/a\\nb/Pomelo\"";
    QTest::newRow("single quote and tilde") << "/opt/it's~/Pomelo" << "\"/opt/it's~/Pomelo\"";
}

void TestAssociation::execProgram()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(association::execProgram(path), exec);
}

// The desktop's own tool reads the default back: Pomelo after registering, the browser chosen
// before after restoring, with the desktop's folders all in the test's own folder.
void TestAssociation::desktopToolFindsTheDefault()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        QSKIP("xdg-mime is not installed");
    // The tool looks the entry's program up, and reads no quoted path: the test program serves.
    association::Places here = places();
    here.programPath = QCoreApplication::applicationFilePath();
    QVERIFY(!here.programPath.contains(' '));
    const auto query = [&](const QString &type) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these variables xdg-mime could recognise the running desktop and ask that desktop's
        // own tools; without them, and with a generic desktop named below, it reads the files
        // itself.
        for (const char *variable : {"KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                                     "DESKTOP_SESSION", "KDE_SESSION_VERSION", "XDG_MENU_PREFIX"})
            environment.remove(QLatin1String(variable));
        environment.insert("XDG_CURRENT_DESKTOP", "X-Generic");
        // data and config match the folders in places(), so the tool reads the files that
        // registering writes. The system folders are redirected too, so that installed browsers
        // cannot answer.
        environment.insert("XDG_DATA_HOME", m_desktop->filePath("data"));
        environment.insert("XDG_CONFIG_HOME", m_desktop->filePath("config"));
        environment.insert("XDG_DATA_DIRS", m_desktop->filePath("system-data"));
        environment.insert("XDG_CONFIG_DIRS", m_desktop->filePath("system-config"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(tool, {"query", "default", type});
        // Also false when the tool could not be started. The text returned matches no entry name,
        // so the comparison in the caller fails.
        if (!process.waitForFinished())
            return QStringLiteral("<did not finish>");
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    const QStringList types{"text/html", "application/xhtml+xml", "application/x-mswinurl", "x-scheme-handler/http",
                            "x-scheme-handler/https", "x-scheme-handler/ftp"};
    // The rival entry declares every type and runs "true", a program the tool can find, so it is a
    // valid answer for each query.
    writeFile(m_desktop->filePath("system-data/applications/other.desktop"),
              "[Desktop Entry]\nType=Application\nName=Other\nExec=true %u\nMimeType=" + types.join(';').toUtf8() + ";\n");
    QByteArray chosenBefore = "[Default Applications]\n";
    for (const QString &type : types)
        chosenBefore += type.toUtf8() + "=other.desktop;\n";
    writeFile(here.mimeAppsList, chosenBefore);
    // Asked before registering to show that the tool really reads the test's files; otherwise the
    // later answers would prove little.
    for (const QString &type : types)
        QCOMPARE(query(type), QStringLiteral("other.desktop"));

    QCOMPARE(association::RegisterDefaultBrowser(here).desktopUnwritten, QString());
    for (const QString &type : types)
        QCOMPARE(query(type), QStringLiteral("pomelo.desktop"));

    QCOMPARE(association::RestoreDefaultBrowser(here).desktopUnwritten, QString());
    for (const QString &type : types)
        QCOMPARE(query(type), QStringLiteral("other.desktop"));
    // Adding Pomelo in front and removing it again must leave the list as it was, byte for byte.
    QCOMPARE(readFile(here.mimeAppsList), chosenBefore);
}

// An application object without windows is enough, and applicationFilePath() in
// desktopToolFindsTheDefault() depends on it.
QTEST_GUILESS_MAIN(TestAssociation)
#include "tst_association.moc"
