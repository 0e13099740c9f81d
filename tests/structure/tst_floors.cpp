/*
 * Reads the #include lines under src/ and the library list in src/CMakeLists.txt, and fails when
 * they break the layering written down in the table below. Two functions hold the rules; they take
 * plain names and return the reason for a violation, or nothing. Data rows try these rules on
 * chosen pairs, and further tests run them over the real tree, collecting the violations so that
 * one run reports them together. A last test compares the dependencies each library declares with
 * the folders its files include.
 */
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <optional>

// The source folders are floors: a file includes only its own folder and folders below it, and
// each library's DEPS name exactly the libraries its files include. The engine stays behind the
// browser folder's interface: only the engine folder includes Qt WebEngine, and only the engine
// folder and the program's main, which creates the engine, include the engine folder.

namespace {

struct Place
{
    // Counted from 1 at the bottom. A smaller number may be included whatever the ranks are; rank
    // matters only between equal floors.
    int floor;
    // Order among the sub-folders of one top folder; siblings of equal rank never meet.
    int rank;
};

// Every source folder and where it stands. A new folder must be placed here before it builds.
const QMap<QString, Place> Floors{
    {QStringLiteral("platform"), {1, 1}},
    {QStringLiteral("platform/history"), {1, 2}},
    {QStringLiteral("platform/bookmarks"), {1, 2}},
    {QStringLiteral("platform/association"), {1, 2}},
    {QStringLiteral("core/texts"), {2, 1}},
    {QStringLiteral("core/settings"), {2, 2}},
    {QStringLiteral("core/commands"), {2, 2}},
    {QStringLiteral("core/parts"), {2, 1}},
    {QStringLiteral("setup"), {2, 9}},
    {QStringLiteral("pages/browser"), {3, 1}},
    {QStringLiteral("pages/browser/engine"), {3, 2}},
    {QStringLiteral("pages/tabs"), {3, 2}},
    {QStringLiteral("pages/saved"), {3, 2}},
    {QStringLiteral("pages/downloads"), {3, 2}},
    {QStringLiteral("pages/window"), {3, 3}},
    {QStringLiteral("pages/commands"), {3, 4}},
    {QStringLiteral("pages/popup"), {3, 4}},
    {QStringLiteral("navigation"), {4, 1}},
    {QStringLiteral("sidebar"), {4, 1}},
    {QStringLiteral("ui/chrome"), {4, 1}},
    {QStringLiteral("ui/input"), {4, 1}},
    {QStringLiteral("ui/document"), {4, 1}},
    {QStringLiteral("ui/mail"), {4, 1}},
    {QStringLiteral("privacy"), {4, 1}},
    {QStringLiteral("help"), {4, 1}},
    {QStringLiteral("options"), {5, 1}},
    {QStringLiteral("app/startup"), {6, 1}},
    {QStringLiteral("app"), {6, 2}},
};

// Gives "pages" for "pages/browser/engine", and the name itself for a folder without a slash, such
// as "navigation".
QString topFolder(const QString &folder)
{
    return folder.section(QLatin1Char('/'), 0, 0);
}

// Why an include of `included` (a folder below src/) from a file in `from` breaks the floors,
// or nothing when it may stand.
std::optional<QString> floorViolation(const QString &from, const QString &included)
{
    // Tested before the table is consulted, so a folder may include itself even if it has no place
    // yet.
    if (from == included)
        return std::nullopt;
    // A file lying directly in src/ has an empty folder name and ends up here as well, as soon as
    // it includes another folder.
    if (!Floors.contains(from))
        return QStringLiteral("%1 has no floor").arg(from);
    if (!Floors.contains(included))
        return QStringLiteral("%1 is not a source folder").arg(included);
    const Place a = Floors.value(from);
    const Place b = Floors.value(included);
    // The setup program is a program of its own: nothing includes it.
    if (topFolder(included) == QLatin1String("setup"))
        return QStringLiteral("%1 includes the setup program").arg(from);
    // The setup check has to come before this one: setup stands on floor 2, so app on floor 6
    // would otherwise be let through as merely looking down.
    if (b.floor < a.floor)
        return std::nullopt;
    if (b.floor > a.floor)
        return QStringLiteral("%1 (floor %2) includes %3 (floor %4)").arg(from).arg(a.floor).arg(included).arg(b.floor);
    // Ranks are comparable only within one top folder. navigation and ui/chrome both stand at
    // floor 4, rank 1, but even differing ranks would not let them meet.
    if (topFolder(from) != topFolder(included))
        return QStringLiteral("%1 and %2 share a floor and meet only above it").arg(from, included);
    // Equal ranks are refused too. pages/window with rank 3 may include pages/browser with rank 1,
    // while pages/commands and pages/popup, both 4, may not include each other in either
    // direction.
    if (b.rank >= a.rank)
        return QStringLiteral("%1 includes %2, which comes after it on its floor").arg(from, included);
    return std::nullopt;
}

const QString EngineFolder = QStringLiteral("pages/browser/engine");
// The composition root: the one file outside the engine folder that creates the engine.
const QString CompositionRoot = QStringLiteral("app/main.cpp");

// Goes by the beginning of the name, so it catches class headers such as QWebEnginePage, module
// headers such as QtWebEngineCore, and paths that start with the module name.
bool isEngineHeader(const QString &header)
{
    return header.startsWith(QLatin1String("QWebEngine")) || header.startsWith(QLatin1String("QtWebEngine"));
}

// Drops the last part of the path: "app/startup/PageOpener.h" gives "app/startup", and a bare file
// name gives an empty text.
QString folderOf(const QString &file)
{
    return file.section(QLatin1Char('/'), 0, -2);
}

// Why an include in `file` (below src/) of `target` (a folder below src/, or the name of a
// system header) reaches behind the engine's interface, or nothing when it may stand.
std::optional<QString> engineViolation(const QString &file, const QString &target, bool system)
{
    // The folder must match exactly; a sub-folder of the engine folder would not share its
    // freedom.
    if (folderOf(file) == EngineFolder)
        return std::nullopt;
    // The composition root gets no exception here: app/main.cpp may include the engine folder, but
    // not a Qt WebEngine header.
    if (system && isEngineHeader(target))
        return QStringLiteral("%1 includes Qt WebEngine's <%2>").arg(file, target);
    // The whole path is compared, not just the file name, so setup/main.cpp is refused like other
    // files.
    if (!system && target == EngineFolder && file != CompositionRoot)
        return QStringLiteral("%1 includes the engine, which only %2 creates").arg(file, CompositionRoot);
    return std::nullopt;
}

QString sourceRoot()
{
    return inSourceTree(u"/src");
}

// A file that cannot be opened reads as empty and so seems to have no includes. The tests
// therefore check that enough was found before they trust an empty list of violations.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Include
{
    // Relative to src/, as in "app/main.cpp"; folder is the same path without the file name.
    QString file;
    QString folder;
    QString target; // the included folder for "folder/File.h", the header name for <Header>
    // Tells how to read target: true for a header name in angle brackets, false for a folder.
    bool system;
};

// Every #include of the files under src/ (programs' main.cpp included).
QList<Include> sourceIncludes()
{
    // The backslash before the last quote is there for C++, not for the pattern: a closing bracket
    // directly followed by a quote would end the raw string. MultilineOption lets ^ match at each
    // line, and since only blanks may stand before the #, an include behind // is not counted.
    static const QRegularExpression quoted(QStringLiteral(R"(^\s*#\s*include\s+"([^"]+)\")"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression angled(QStringLiteral(R"(^\s*#\s*include\s+<([^>]+)>)"),
                                           QRegularExpression::MultilineOption);
    QList<Include> result;
    const QDir root(sourceRoot());
    // Only these two endings are searched; an include in a file with another ending goes
    // unnoticed.
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        const QString folder = folderOf(relative);
        const QString text = readText(path);
        for (auto m = quoted.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            // A quoted name without a slash names no folder, so it says nothing about floors and
            // is left out. "core/settings/A.h" is kept as "core/settings".
            if (name.contains(QLatin1Char('/')))
                result.append({relative, folder, name.section(QLatin1Char('/'), 0, -2), false});
        }
        // Names in angle brackets are kept whole, slashes included, because the engine rule looks
        // at how they begin.
        for (auto m = angled.globalMatch(text); m.hasNext();)
            result.append({relative, folder, m.next().captured(1), true});
    }
    return result;
}

// The folder is written as in CMakeLists.txt and must read like the folders taken from the
// includes, since the two are matched as text.
struct Library
{
    QString folder;
    QSet<QString> deps;
};

// The pomelo_library lines of src/CMakeLists.txt by target name.
QMap<QString, Library> declaredLibraries()
{
    // Captures the target name, its folder and the rest up to the first closing bracket. A closing
    // bracket inside the arguments would cut off the dependencies after it.
    static const QRegularExpression call(QStringLiteral(R"(pomelo_library\(\s*(\w+)\s+([^\s)]+)([^)]*)\))"));
    QMap<QString, Library> result;
    for (auto m = call.globalMatch(readText(sourceRoot() + QStringLiteral("/CMakeLists.txt"))); m.hasNext();) {
        const auto match = m.next();
        Library library{match.captured(2), {}};
        // simplified turns line breaks into single blanks, so a call may run over several lines.
        const QStringList words = match.captured(3).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            // Keeps only the project's own libraries. In "DEPS pomelo_a Qt6::Core" the keyword and
            // the Qt library are dropped, since the comparison with the includes covers source
            // folders alone.
            if (word.startsWith(QLatin1String("pomelo_")))
                library.deps.insert(word);
        }
        result.insert(match.captured(1), library);
    }
    return result;
}

} // namespace

class TestFloors : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void noIncludePointsUpAFloor();
    void engineRule_data();
    void engineRule();
    void onlyTheCompositionRootReachesTheEngine();
    void librariesDependOnWhatTheyInclude();
};

// Each row asks floorViolation about one pair from the table or about a name that is not in it.
// When a folder moves in the table, the rows that name it may need a new answer.
void TestFloors::rule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("included");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("own folder") << "pages/window" << "pages/window" << true;
    QTest::newRow("a lower floor") << "navigation" << "core/settings" << true;
    QTest::newRow("the bottom floor") << "app" << "platform" << true;
    QTest::newRow("up a floor") << "core/settings" << "app" << false;
    QTest::newRow("pages up to the interface") << "pages/window" << "ui/chrome" << false;
    QTest::newRow("pages up to navigation") << "pages/popup" << "navigation" << false;
    QTest::newRow("platform up to core") << "platform" << "core/settings" << false;
    QTest::newRow("earlier in the pages") << "pages/window" << "pages/browser" << true;
    QTest::newRow("later in the pages") << "pages/browser" << "pages/window" << false;
    QTest::newRow("the engine under its interface") << "pages/browser/engine" << "pages/browser" << true;
    QTest::newRow("the interface over its engine") << "pages/browser" << "pages/browser/engine" << false;
    // Both folders stand at floor 3, rank 2, so the downloads can reach the engine only through
    // its interface in pages/browser, rank 1.
    QTest::newRow("the engine and the downloads") << "pages/downloads" << "pages/browser/engine" << false;
    QTest::newRow("siblings of one rank") << "pages/commands" << "pages/popup" << false;
    QTest::newRow("neighbours on one floor") << "navigation" << "ui/chrome" << false;
    QTest::newRow("the interface's own neighbours") << "ui/input" << "ui/document" << false;
    QTest::newRow("start-up into the main window") << "app/startup" << "app" << false;
    QTest::newRow("main window uses start-up") << "app" << "app/startup" << true;
    QTest::newRow("setup uses the platform") << "setup" << "platform" << true;
    // setup shares floor 2 with the core folders, so platform is all it can include besides
    // itself.
    QTest::newRow("setup reaches for the pages") << "setup" << "pages/saved" << false;
    QTest::newRow("anything includes setup") << "app" << "setup" << false;
    // The including folder is refused first, although platform is the bottom floor and open to the
    // others.
    QTest::newRow("an unplaced folder") << "scratch" << "platform" << false;
    QTest::newRow("a folder that is none") << "app" << "nowhere" << false;
}

void TestFloors::rule()
{
    QFETCH(QString, from);
    QFETCH(QString, included);
    QFETCH(bool, allowed);
    // Only whether there is a violation is compared, so the wording of the reasons can change
    // freely.
    QCOMPARE(!floorViolation(from, included).has_value(), allowed);
}

void TestFloors::noIncludePointsUpAFloor()
{
    const QList<Include> includes = sourceIncludes();
    // Without this an unreadable tree would give an empty list and the test would pass having
    // checked nothing.
    QVERIFY2(includes.size() > 100, "the source tree was not found");
    QStringList broken;
    for (const Include &include : includes) {
        // System headers have a header name in target, not a folder, and would be reported as
        // unknown folders.
        if (include.system)
            continue;
        if (const auto why = floorViolation(include.folder, include.target))
            broken.append(include.file + QStringLiteral(": ") + *why);
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
}

void TestFloors::engineRule_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("system");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("the engine uses Qt WebEngine") << "pages/browser/engine/QtWebBrowser.cpp" << "QWebEnginePage" << true
                                                  << true;
    QTest::newRow("the engine uses its interface") << "pages/browser/engine/QtWebBrowser.h" << "pages/browser"
                                                   << false << true;
    QTest::newRow("the interface uses Qt WebEngine") << "pages/browser/WebBrowser.h" << "QWebEnginePage" << true
                                                     << false;
    QTest::newRow("a page window uses Qt WebEngine") << "pages/window/TfrmPage.cpp" << "QWebEngineView" << true
                                                     << false;
    // These two rows belong together: the main may include the engine folder, yet not Qt WebEngine
    // itself.
    QTest::newRow("the main uses Qt WebEngine") << "app/main.cpp" << "QtWebEngineCore" << true << false;
    QTest::newRow("the main creates the engine") << "app/main.cpp" << "pages/browser/engine" << false << true;
    QTest::newRow("the main window reaches the engine") << "app/TfrmPomeloMain.cpp" << "pages/browser/engine"
                                                        << false << false;
    QTest::newRow("the start reaches the engine") << "app/EarlyStart.cpp" << "pages/browser/engine" << false << false;
    QTest::newRow("the update check reaches the engine") << "help/SourceText.cpp" << "pages/browser/engine" << false
                                                         << false;
    QTest::newRow("the setup program's main") << "setup/main.cpp" << "pages/browser/engine" << false << false;
    QTest::newRow("a page window uses the interface") << "pages/window/TfrmPage.h" << "pages/browser" << false
                                                      << true;
    QTest::newRow("any other header") << "help/TfrmCheckNew.cpp" << "QLabel" << true << true;
}

void TestFloors::engineRule()
{
    QFETCH(QString, file);
    QFETCH(QString, target);
    QFETCH(bool, system);
    QFETCH(bool, allowed);
    QCOMPARE(!engineViolation(file, target, system).has_value(), allowed);
}

void TestFloors::onlyTheCompositionRootReachesTheEngine()
{
    QStringList broken;
    // Both kinds of include go through the rule, since the engine can be reached by its folder or
    // by Qt's own headers.
    for (const Include &include : sourceIncludes()) {
        if (const auto why = engineViolation(include.file, include.target, include.system))
            broken.append(*why);
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
}

// Compares two sets for each library: the libraries its files include directly and those named in
// its call. They must be equal, so a library reached only through another one's headers must not
// be named. If a library names A and B but includes B and C, the test reports C as missing and A
// as unused.
void TestFloors::librariesDependOnWhatTheyInclude()
{
    const QMap<QString, Library> libraries = declaredLibraries();
    QVERIFY2(libraries.size() > 10, "src/CMakeLists.txt was not read");
    QMap<QString, QString> libraryOf;
    // Turns the list round, from folder to target name, because the includes know only folders.
    for (auto it = libraries.cbegin(); it != libraries.cend(); ++it)
        libraryOf.insert(it->folder, it.key());

    QMap<QString, QSet<QString>> used;
    for (const Include &include : sourceIncludes()) {
        // A program's main.cpp is not counted as part of the library in its folder, so what it
        // includes does not have to be named there. Includes within one folder need no dependency
        // either.
        if (include.system || include.folder == include.target || include.file.endsWith(QLatin1String("/main.cpp")))
            continue;
        // An included folder without a library is passed over. If the including folder has none,
        // the entry goes under an empty name, which the loop below does not ask for.
        if (libraryOf.contains(include.target))
            used[libraryOf.value(include.folder)].insert(libraryOf.value(include.target));
    }
    QStringList wrong;
    for (auto it = libraries.cbegin(); it != libraries.cend(); ++it) {
        // A library that includes nothing from the others has no entry and gets an empty set, so
        // whatever it names is reported as unused.
        const QSet<QString> &uses = used.value(it.key());
        for (const QString &missing : uses - it->deps)
            wrong.append(QStringLiteral("%1 includes %2 without naming it").arg(it.key(), missing));
        for (const QString &unused : it->deps - uses)
            wrong.append(QStringLiteral("%1 names %2 but includes nothing of it").arg(it.key(), unused));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Supplies a main with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestFloors)

#include "tst_floors.moc"
