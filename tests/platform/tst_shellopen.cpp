/*
 * Exercises platform::shellOpen by watching what an item causes: a URL reaching a handler, a
 * program leaving a mark file, or nothing at all. The fixture registers one catcher for the http,
 * mailto and file schemes and creates a document and two small scripts in a temporary directory
 * shared by the tests. The catcher is emptied before each test and data row, while mark files stay
 * until a test removes them. The last test switches on the recorder, which takes items before they
 * reach the desktop, and switches it off again.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using platform::ShellOpenRecorder;

// Stands in for the desktop's handlers of the schemes under test.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Called by name through QDesktopServices, so it must remain a slot taking a single QUrl, and
    // a rename must be repeated in initTestCase.
    void open(const QUrl &url) { urls.append(url); }
};

class TestShellOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void handsUrlsAndDocumentsToTheDesktop_data();
    void handsUrlsAndDocumentsToTheDesktop();
    void startsProgramFiles();
    void neverRunsItemAsCommandLine_data();
    void neverRunsItemAsCommandLine();
    void recorderTakesItemsInstead();

private:
    QTemporaryDir m_dir;
    UrlCatcher m_catcher;
};

void TestShellOpen::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *scheme : {"http", "mailto", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "open");
    QFile document(m_dir.filePath(QStringLiteral("page.htm")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    // Programs that leave a mark when they run.
    for (const char *name : {"program", "later"}) {
        QFile program(m_dir.filePath(QLatin1String(name)));
        QVERIFY(program.open(QIODevice::WriteOnly));
        // The shell expands $0 to the script's own path, so running "program" creates
        // "program.ran" beside it.
        program.write("#!/bin/sh\ntouch \"$0.ran\"\n");
        // Closing flushes the text and gives up the write handle; Linux can refuse to execute a
        // file that is still open for writing.
        program.close();
        QVERIFY(program.setPermissions(program.permissions() | QFile::ExeOwner));
    }
}

void TestShellOpen::init()
{
    m_catcher.urls.clear();
}

void TestShellOpen::cleanupTestCase()
{
    // The handlers point at a member of this object, so they are removed before it is destroyed.
    for (const char *scheme : {"http", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestShellOpen::handsUrlsAndDocumentsToTheDesktop_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("web address") << "http://127.0.0.1/a b?q=1" << QUrl("http://127.0.0.1/a b?q=1");
    QTest::newRow("mail") << "mailto:someone@example.com?subject=Hi" << QUrl("mailto:someone@example.com?subject=Hi");
    const QString document = m_dir.filePath(QStringLiteral("page.htm"));
    // A plain path is expected to arrive as a file: URL, which is why the file scheme is caught as
    // well.
    QTest::newRow("document") << document << QUrl::fromLocalFile(document);
    QTest::newRow("folder") << m_dir.path() << QUrl::fromLocalFile(m_dir.path());
}

void TestShellOpen::handsUrlsAndDocumentsToTheDesktop()
{
    QFETCH(QString, item);
    QFETCH(QUrl, expected);
    QVERIFY(platform::shellOpen(item));
    QCOMPARE(m_catcher.urls, QList<QUrl>{expected});
}

void TestShellOpen::startsProgramFiles()
{
    const QString program = m_dir.filePath(QStringLiteral("program"));
    QVERIFY(platform::shellOpen(program));
    // The program runs in its own process, so its mark may appear only after shellOpen has
    // returned.
    QTRY_VERIFY(QFileInfo::exists(program + QStringLiteral(".ran")));
    QVERIFY(m_catcher.urls.isEmpty());
    // The mark must go, because neverRunsItemAsCommandLine takes an existing program.ran as proof
    // that the program was run.
    QVERIFY(QFile::remove(program + QStringLiteral(".ran")));
}

void TestShellOpen::neverRunsItemAsCommandLine_data()
{
    QTest::addColumn<QString>("item");
    const QString program = m_dir.filePath(QStringLiteral("program"));
    const QString marker = m_dir.filePath(QStringLiteral("injected"));
    // The whole string is the item, and no file has the name "program --help"; splitting it at the
    // space would start the program.
    QTest::newRow("program with arguments") << program + QStringLiteral(" --help");
    QTest::newRow("command after a program") << program + QStringLiteral("; touch ") + marker;
    QTest::newRow("command substitution") << QStringLiteral("$(touch ") + marker + QLatin1Char(')');
    QTest::newRow("empty") << QString();
}

void TestShellOpen::neverRunsItemAsCommandLine()
{
    QFETCH(QString, item);
    QVERIFY(!platform::shellOpen(item));
    // A program started after the item has run: anything the item had started would have too.
    const QString later = m_dir.filePath(QStringLiteral("later"));
    QVERIFY(platform::shellOpen(later));
    QTRY_VERIFY(QFileInfo::exists(later + QStringLiteral(".ran")));
    QVERIFY(QFile::remove(later + QStringLiteral(".ran")));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("injected"))));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("program.ran"))));
    QVERIFY(m_catcher.urls.isEmpty());
}

void TestShellOpen::recorderTakesItemsInstead()
{
    ShellOpenRecorder::start();
    // No file of this name is created here, yet the call succeeds, since the recorder accepts the
    // item as given.
    QVERIFY(platform::shellOpen(QStringLiteral("msimn.exe")));
    QVERIFY(platform::shellOpen(QStringLiteral("http://127.0.0.1/")));
    QCOMPARE(ShellOpenRecorder::items(), QStringList({"msimn.exe", "http://127.0.0.1/"}));
    QVERIFY(m_catcher.urls.isEmpty());

    ShellOpenRecorder::stop();
    QVERIFY(ShellOpenRecorder::items().isEmpty());
    QVERIFY(platform::shellOpen(QStringLiteral("http://127.0.0.1/")));
    QCOMPARE(m_catcher.urls.size(), 1);
}

// QDesktopServices belongs to Qt GUI, so this test runs with a GUI application object.
QTEST_MAIN(TestShellOpen)
#include "tst_shellopen.moc"
