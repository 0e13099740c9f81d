/*
 * Drives the main window's document commands over fake browser controls and checks what reaches
 * the control, the ini file and the action states. Each test builds its own fixture and started
 * window, and where it needs a document it opens a front page and finishes a navigation by hand.
 * Action states change in updateActions, so a test calls that, directly or through run, before it
 * triggers a command that depends on the page. The fakes record the calls they get, and the tests
 * compare those records.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

#include "MainWindowFixture.h"
#include "platform/RegistryStore.h"
#include "core/commands/ActionManager.h"
#include "ui/document/DocumentCommands.h"
#include "ui/document/InternetOptions.h"
#include "ui/document/PrintCommands.h"
#include "ui/document/TfrmInternetOptions.h"
#include "tests/support/WindowPart.h"

namespace {

// A new front page showing a document.
FakeWebBrowser *openDocument(TfrmPomeloMain &window, const QString &url)
{
    // A page fresh from OpenPage has no document yet, which keeps commands such as actSave
    // disabled. finishNavigation supplies the document, with the address doubling as the title.
    FakeWebBrowser *browser = MainWindowFixture::fake(window.services().pages.OpenPage(false, true));
    browser->finishNavigation(url, url);
    return browser;
}

QAction *action(TfrmPomeloMain &window, const char *name)
{
    return window.services().actions.action(QLatin1String(name));
}

// Runs the command the way its menu item does: only when the idle pass left it enabled.
void run(TfrmPomeloMain &window, const char *name)
{
    // trigger() does nothing on a disabled QAction, so a command that is wrongly disabled shows up
    // in the checks after this call, not here.
    window.services().actions.updateActions();
    action(window, name)->trigger();
}

QString iniText(const MainWindowFixture &fixture)
{
    // The file is held in code page 936. The switches store 否 for off, which matches a QString
    // only after this decoding.
    return platform::fromCp936(fixture.readFile(QStringLiteral("pomelo.ini")));
}

// Runs the command and hands the file dialog it opens to `answer`, which closes it; gives
// the folder the dialog started in.
QString dialogFolderOf(TfrmPomeloMain &window, const char *name, const std::function<void(QFileDialog &)> &answer)
{
    // The file dialog blocks inside run(), so the timer has to be started first and reach the
    // dialog from the dialog's own event loop. The locals captured by reference stay alive because
    // this function does not return before run() does.
    QString folder;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // A tick that comes before the dialog is up leaves the timer running and tries again 10 ms
        // later.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before answering, since an answer that runs events could let a second tick
        // answer the same dialog again.
        poll.stop();
        // Read before the answer runs, because answers may move the dialog with setDirectory.
        folder = dialog->directory().absolutePath();
        answer(*dialog);
    });
    poll.start(10);
    run(window, name);
    // Stays empty when no file dialog came up, for example because the command was disabled, and
    // then the caller's comparison with a real folder fails.
    return folder;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the test of
// the same name, and QFETCH must name a column with the type given to addColumn.
class TestDocument : public QObject
{
    Q_OBJECT
private slots:
    void openedFilesEachGetAPage()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        // The shortcut is read for its target, so its page goes to the address behind URL=, while
        // the .htm file is opened by its own path.
        fixture.writeFile(QStringLiteral("site.url"),
                          QStringLiteral("[InternetShortcut]\r\nURL=http://shortcut.test/page\r\n"));
        fixture.writeFile(QStringLiteral("local.htm"), QStringLiteral("<html></html>"));
        const QString shortcut = fixture.folder.filePath(QStringLiteral("site.url"));
        const QString local = fixture.folder.filePath(QStringLiteral("local.htm"));

        windowPart<document::DocumentCommands>(*window).OpenFiles({shortcut, local});

        // One page for each file, in the order of the list.
        QCOMPARE(fixture.browsers.size(), 2);
        QCOMPARE(fixture.browsers.at(0)->calls.navigated, QStringList{QStringLiteral("http://shortcut.test/page")});
        QCOMPARE(fixture.browsers.at(1)->calls.navigated, QStringList{local});
    }

    void fileDialogsStartInDocumentsThenInTheLastFolder()
    {
        MainWindowFixture fixture;
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A dialog cannot start in a folder that does not exist, so both folders are made before
        // they are compared.
        QVERIFY(QDir().mkpath(documents));
        const QString chosen = fixture.folder.filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(chosen));
        auto window = fixture.startedWindow();
        // Without a document actSave would be disabled and its dialog would not open.
        openDocument(*window, QStringLiteral("http://doc.test/"));

        // The dialog is moved to the chosen folder and then cancelled. The save dialog after it
        // still starts in Documents, so a cancelled dialog leaves no folder behind.
        QCOMPARE(dialogFolderOf(*window, "actOpen", [&](QFileDialog &dialog) {
            dialog.setDirectory(chosen);
            dialog.reject();
        }), documents);
        QCOMPARE(dialogFolderOf(*window, "actSave", [&](QFileDialog &dialog) {
            dialog.setDirectory(chosen);
            dialog.selectFile(QDir(chosen).filePath(QStringLiteral("page.htm")));
            // QFileDialog::accept is protected but QDialog::accept is public, so the cast makes
            // the call compile; being virtual, it still runs the file dialog's version.
            static_cast<QDialog &>(dialog).accept();
        }), documents);
        // Only the save dialog was accepted, yet both commands now start in its folder: they share
        // one remembered folder.
        QCOMPARE(dialogFolderOf(*window, "actOpen", [](QFileDialog &dialog) { dialog.reject(); }), chosen);
        QCOMPARE(dialogFolderOf(*window, "actSave", [](QFileDialog &dialog) { dialog.reject(); }), chosen);
    }

    void documentCommandsNeedADocument_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"actSave", "actProperties", "actPageSetup", "actPrintPreview", "actPrintDlg",
                                 "actPrint", "actFind", "actSource", "actTSMedium", "actLChineseSimplified"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void documentCommandsNeedADocument()
    {
        QFETCH(QString, name);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        QAction *command = window->services().actions.action(name);

        // Three states are checked in turn: no page, a page without a document, and a page whose
        // navigation has finished. Just the last one enables the command.
        window->services().actions.updateActions();
        QVERIFY(!command->isEnabled());
        FakeWebBrowser *browser = MainWindowFixture::fake(window->services().pages.OpenPage(false, true));
        window->services().actions.updateActions();
        QVERIFY(!command->isEnabled());
        browser->finishNavigation(QStringLiteral("http://doc.test/"), QStringLiteral("Doc"));
        window->services().actions.updateActions();
        QVERIFY(command->isEnabled());
    }

    void editCommandsFollowTheDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("command");
        // The edit command travels through the table as an int and is cast back in the test.
        QTest::newRow("copy") << "actCopy" << int(WebBrowser::EditCopy);
        QTest::newRow("cut") << "actCut" << int(WebBrowser::EditCut);
        QTest::newRow("paste") << "actPaste" << int(WebBrowser::EditPaste);
        QTest::newRow("select all") << "actSelectAll" << int(WebBrowser::EditSelectAll);
    }
    void editCommandsFollowTheDocument()
    {
        QFETCH(QString, name);
        QFETCH(int, command);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        FakeWebBrowser *browser = openDocument(*window, QStringLiteral("http://edit.test/"));
        QAction *edit = window->services().actions.action(name);

        // A finished document is not enough here: the command stays off until the control itself
        // reports it as available.
        window->services().actions.updateActions();
        QVERIFY(!edit->isEnabled());
        browser->setEnabledCommands({WebBrowser::EditCommand(command)});
        window->services().actions.updateActions();
        QVERIFY(edit->isEnabled());
        edit->trigger();
        QCOMPARE(browser->calls.editCommands, QList<WebBrowser::EditCommand>{WebBrowser::EditCommand(command)});
    }

    void textSizeIsClampedToTheEngineRange_data()
    {
        QTest::addColumn<int>("smallest");
        QTest::addColumn<int>("largest");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("checked");
        // The sizes run from level 0 for smallest to 4 for largest, cut to the range the control
        // reports. With a range of 0 to 3, largest asks for 4 and gets 3, the level of
        // actTSLarger; with 1 to 4, smallest asks for 0 and gets 1, the level of actTSSmaller.
        QTest::newRow("largest in range") << 0 << 4 << "actTSLargest" << 4 << "actTSLargest";
        QTest::newRow("largest above range") << 0 << 3 << "actTSLargest" << 3 << "actTSLarger";
        QTest::newRow("smallest below range") << 1 << 4 << "actTSSmallest" << 1 << "actTSSmaller";
        QTest::newRow("medium") << 0 << 4 << "actTSMedium" << 2 << "actTSMedium";
    }
    void textSizeIsClampedToTheEngineRange()
    {
        QFETCH(int, smallest);
        QFETCH(int, largest);
        QFETCH(QString, chosen);
        QFETCH(int, level);
        QFETCH(QString, checked);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        FakeWebBrowser *browser = openDocument(*window, QStringLiteral("http://zoom.test/"));
        browser->setZoomLevels({smallest, largest});

        window->services().actions.updateActions();
        window->services().actions.action(chosen)->trigger();
        // The control is called once, with the level already clamped.
        QCOMPARE(browser->calls.zooms, QList<int>{level});
        // The check mark shows the level the page took, not the one asked for.
        window->services().actions.updateActions();
        // Looks at the whole group, so a second check mark left behind would fail as well.
        for (const char *name : {"actTSLargest", "actTSLarger", "actTSMedium", "actTSSmaller", "actTSSmallest"})
            QCOMPARE(action(*window, name)->isChecked(), checked == QLatin1String(name));
    }

    void contentSwitchReloadsEveryPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("flag");
        QTest::newRow("pictures") << "actAllowPictures" << "ShowPictures" << int(WebBrowser::DLCTL_DLIMAGES);
        QTest::newRow("videos") << "actAllowVideos" << "PlayVideos" << int(WebBrowser::DLCTL_VIDEOS);
        QTest::newRow("sounds") << "actAllowSounds" << "PlaySounds" << int(WebBrowser::DLCTL_BGSOUNDS);
    }
    void contentSwitchReloadsEveryPage()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(int, flag);
        const auto option = WebBrowser::DownloadOption(flag);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        const QList<FakeWebBrowser *> open{openDocument(*window, QStringLiteral("http://one.test/")),
                                           openDocument(*window, QStringLiteral("http://two.test/"))};
        QAction *content = window->services().actions.action(name);
        // The content switches start on, so the first trigger below turns this one off.
        QVERIFY(content->isChecked());

        content->trigger();
        QVERIFY(!content->isChecked());
        QVERIFY(iniText(fixture).contains(key + QStringLiteral("=否\r\n")));
        // The preferences keep the switches as bits of one mask; off means that the bit is
        // cleared.
        QVERIFY(!(window->services().preferences.values().PageDownloadOptions & unsigned(flag)));
        for (FakeWebBrowser *browser : open) {
            QVERIFY(!browser->downloadOptions().testFlag(option));
            // Each open page is refreshed exactly once, the one behind the front page included.
            QCOMPARE(browser->calls.refreshLevels, QList{WebBrowser::REFRESH_COMPLETELY});
        }
        // A page opened afterwards starts with the switch off.
        QVERIFY(!MainWindowFixture::fake(window->services().pages.OpenPage(false, true))->downloadOptions().testFlag(option));

        content->trigger();
        QVERIFY(iniText(fixture).contains(key + QStringLiteral("=yes\r\n")));
        for (FakeWebBrowser *browser : open) {
            QVERIFY(browser->downloadOptions().testFlag(option));
            // The records are cumulative: one refresh from switching off and one from switching
            // on.
            QCOMPARE(browser->calls.refreshLevels.size(), 2);
        }
    }

    void printAtOnceUsesThePrintOptions()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        FakeWebBrowser *browser = openDocument(*window, QStringLiteral("http://print.test/"));

        run(*window, "actPrint");
        QCOMPARE(browser->calls.printed.size(), 1);
        const QPageLayout layout = browser->calls.printed.first();
        // With no print options written by the test, the defaults apply: portrait with margins of
        // 0.75 inch on each side.
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        QCOMPARE(layout.margins(QPageLayout::Inch), QMarginsF(0.75, 0.75, 0.75, 0.75));

        // The engine prints one document at a time.
        run(*window, "actPrint");
        // Still one job, because the first has not finished.
        QCOMPARE(browser->calls.printed.size(), 1);
        // The spy is set up before the job ends so that it sees the signal. The next print goes
        // ahead once printFinished has arrived.
        QSignalSpy finished(&windowPart<document::DocumentCommands>(*window).printing(), &document::PrintCommands::printFinished);
        QVERIFY(browser->finishPrint(QByteArray()));
        QVERIFY(finished.wait());
        run(*window, "actPrint");
        QCOMPARE(browser->calls.printed.size(), 2);
    }

    void internetOptionsStoreTheHomePageAndSwitches()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        document::SetStartPage(QStringLiteral("http://old-home.test/"));

        // Without a page the dialog opens all the same.
        run(*window, "actInternetOptions");
        TfrmInternetOptions *dialog = windowPart<document::DocumentCommands>(*window).internetOptions().dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->edtHomePage()->text(), QStringLiteral("http://old-home.test/"));
        QVERIFY(dialog->chbPictures()->isChecked());
        // There is no page, hence no current address to take over.
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("btnUseCurrent"))->isEnabled());
        dialog->reject();
        // Waits until the closed dialog is dropped, so that the pointer fetched after the next run
        // belongs to a new dialog.
        QTRY_VERIFY(!windowPart<document::DocumentCommands>(*window).internetOptions().dialog());

        FakeWebBrowser *browser = openDocument(*window, QStringLiteral("http://current.test/"));
        run(*window, "actInternetOptions");
        dialog = windowPart<document::DocumentCommands>(*window).internetOptions().dialog();
        QVERIFY(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("btnUseCurrent"))->click();
        QCOMPARE(dialog->edtHomePage()->text(), QStringLiteral("http://current.test/"));
        // Until accept() the change lives in the dialog alone; accepting stores it, updates the
        // action and refreshes the open page.
        dialog->chbPictures()->setChecked(false);
        dialog->accept();

        QCOMPARE(document::StartPage(), QStringLiteral("http://current.test/"));
        QVERIFY(!action(*window, "actAllowPictures")->isChecked());
        // A switch left alone in the dialog keeps its state.
        QVERIFY(action(*window, "actAllowVideos")->isChecked());
        QVERIFY(iniText(fixture).contains(QStringLiteral("ShowPictures=否\r\n")));
        QVERIFY(!browser->downloadOptions().testFlag(WebBrowser::DLCTL_DLIMAGES));
        QCOMPARE(browser->calls.refreshLevels, QList{WebBrowser::REFRESH_COMPLETELY});
    }

    void cancelledInternetOptionsChangeNothing()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        document::SetStartPage(QStringLiteral("http://kept.test/"));
        run(*window, "actInternetOptions");
        TfrmInternetOptions *dialog = windowPart<document::DocumentCommands>(*window).internetOptions().dialog();
        QVERIFY(dialog);
        // Changes one text field and one check box, so that both kinds of setting are shown to be
        // dropped on reject().
        dialog->edtHomePage()->setText(QStringLiteral("http://other.test/"));
        dialog->chbSounds()->setChecked(false);
        dialog->reject();

        QCOMPARE(document::StartPage(), QStringLiteral("http://kept.test/"));
        QVERIFY(action(*window, "actAllowSounds")->isChecked());
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included after the definition, as the
// last line does.
POMELO_WINDOW_TEST_MAIN(TestDocument)
#include "tst_document.moc"
