#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "app/TfrmExit.h"
#include "platform/WriteFailure.h"
#include "app/startup/TfrmSetDefault.h"
#include "help/TfrmTips.h"
#include "tests/support/AnswerDialog.h"
#include "tests/support/FileSizeLimit.h"

#include <optional>

namespace {

// How the file system refuses the writes to pomelo.ini.
enum class Refusal { FileIsFolder, FileSizeLimit, ReadOnlyFile };

// A limit below the size of the settings file the start finds, above that of the page list.
constexpr rlim_t SizeLimit = 48;

// Answers the exit prompt once it shows: save the pages, and do so from now on.
void answerExitPromptSaveAlways()
{
    QTimer::singleShot(0, [] {
        auto *prompt = qobject_cast<TfrmExit *>(QApplication::activeModalWidget());
        QVERIFY(prompt);
        prompt->findChild<QRadioButton *>(QStringLiteral("chbSaveExit"))->setChecked(true);
        prompt->findChild<QPushButton *>(QStringLiteral("btnYes"))->click();
    });
}

} // namespace

// pomelo.ini that cannot be written: the program starts, opens and loads pages and closes as
// usual, and says so once.
class TestWriteFailures : public QObject
{
    Q_OBJECT
private slots:
    void programGoesOn_data()
    {
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("pomelo.ini is a folder") << Refusal::FileIsFolder;
        QTest::newRow("disk full") << Refusal::FileSizeLimit;
        QTest::newRow("read-only pomelo.ini") << Refusal::ReadOnlyFile;
    }
    void programGoesOn()
    {
        QFETCH(Refusal, refusal);
        MainWindowFixture fixture;
        const QString iniPath = fixture.folder.filePath(QStringLiteral("pomelo.ini"));
        if (refusal == Refusal::FileIsFolder) {
            QVERIFY(QDir(fixture.folder.path()).mkdir(QStringLiteral("pomelo.ini")));
        } else {
            fixture.writeIni(MainWindowFixture::QuietStart + QStringList{QStringLiteral("EnableRecentPages=否")});
            QVERIFY(fixture.readFile(QStringLiteral("pomelo.ini")).size() > qsizetype(SizeLimit));
        }
        if (refusal == Refusal::ReadOnlyFile)
            QVERIFY(QFile::setPermissions(iniPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray iniBefore = fixture.readFile(QStringLiteral("pomelo.ini"));

        QByteArray pagesBefore;
        QByteArray pagesAfter;
        bool closed = false;
        {
            std::optional<FileSizeLimit> limit;
            if (refusal == Refusal::FileSizeLimit)
                limit.emplace(SizeLimit);
            if (refusal == Refusal::FileIsFolder) {
                // Without settings to read the start asks and shows the tips, as a first start
                // does; the user closes them from the title bar, which writes nothing.
                answerDialog<TfrmSetDefault>(&QDialog::reject);
                answerDialog<TfrmTips>(&QDialog::reject);
            }
            auto window = fixture.makeWindow();
            MainWindowFixture::finishStart(*window);

            // A page opened maximized, and a page a script asked for, maximized as it starts
            // its first navigation: both write "OpenMax".
            TfrmPage *page = window->services().pages.OpenPage(false, true);
            QVERIFY(page->IsMaximized());
            QVERIFY(MainWindowFixture::fake(page)->finishNavigation(QStringLiteral("http://a.test/"),
                                                                    QStringLiteral("A")));
            TfrmPage *popup = window->services().pages.OpenPage(true, true);
            QVERIFY(!popup->IsMaximized());
            QVERIFY(MainWindowFixture::fake(popup)->finishNavigation(QStringLiteral("http://b.test/"),
                                                                     QStringLiteral("B")));
            QVERIFY(popup->IsMaximized());
            QCOMPARE(page->Url(), QStringLiteral("http://a.test/"));
            QCOMPARE(popup->Url(), QStringLiteral("http://b.test/"));
            // The page list is rewritten once the pages keep still.
            QTRY_COMPARE(fixture.readFile(QStringLiteral("pages.dat")),
                         QByteArray("http://b.test/\r\nhttp://a.test/\r\n"));
            pagesBefore = fixture.readFile(QStringLiteral("pages.dat"));

            // The exit prompt's choice and "ProperlyClosed" are written as the window closes.
            answerExitPromptSaveAlways();
            QSignalSpy closedSpy(window.get(), &TfrmPomeloMain::closed);
            window->requestClose();
            closed = closedSpy.size() == 1 && !window->isVisible();
            QTRY_COMPARE(window->services().pages.count(), 0);
            pagesAfter = fixture.readFile(QStringLiteral("pages.dat"));
        }

        QVERIFY(closed);
        QCOMPARE(pagesBefore, QByteArray("http://b.test/\r\nhttp://a.test/\r\n"));
        QCOMPARE(pagesAfter, pagesBefore);
        QStringList told;
        for (const platform::MessageBoxScript::Shown &box : platform::MessageBoxScript::shown())
            told.append(box.text);
        QCOMPARE(told.count(platform::writeFailureText(iniPath)), 1);
        // Another file the limit refused is told on its own, once too.
        QCOMPARE(QSet<QString>(told.cbegin(), told.cend()).size(), told.size());
        if (refusal == Refusal::FileIsFolder)
            QVERIFY(QFileInfo(iniPath).isDir());
        else
            QCOMPARE(fixture.readFile(QStringLiteral("pomelo.ini")), iniBefore);
    }

    // A page list file that cannot be written (here a folder in its place): pages still open,
    // navigate and close, the file is named once however often it is rewritten, and the
    // window closes.
    void pageListFailureToldOnceByName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("pages.dat") << QStringLiteral("pages.dat");
        QTest::newRow("recents.dat") << QStringLiteral("recents.dat");
    }
    void pageListFailureToldOnceByName()
    {
        QFETCH(QString, file);
        MainWindowFixture fixture;
        fixture.writeIni(MainWindowFixture::QuietStart + QStringList{QStringLiteral("ActionWhenExit=1")});
        QVERIFY(QDir(fixture.folder.path()).mkdir(file));
        auto window = fixture.makeWindow();
        MainWindowFixture::finishStart(*window);

        for (int n = 0; n < 3; ++n) {
            TfrmPage *page = window->services().pages.OpenPage(false, true);
            const QString address = QStringLiteral("http://site%1.test/").arg(n);
            QVERIFY(MainWindowFixture::fake(page)->finishNavigation(address, address));
        }
        window->services().pages.activePage()->close();
        QTRY_COMPARE(window->services().pages.count(), 2);
        QSignalSpy closedSpy(window.get(), &TfrmPomeloMain::closed);
        window->requestClose();
        QCOMPARE(closedSpy.size(), 1);
        QTRY_COMPARE(window->services().pages.count(), 0);

        QStringList told;
        for (const platform::MessageBoxScript::Shown &box : platform::MessageBoxScript::shown())
            told.append(box.text);
        QCOMPARE(told, QStringList{platform::writeFailureText(fixture.folder.filePath(file))});
    }
};

POMELO_WINDOW_TEST_MAIN(TestWriteFailures)

#include "tst_writefailures.moc"
