#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "CommandLineFixture.h"
#include "MainWindowFixture.h"
#include "app/TfrmExit.h"
#include "app/startup/TfrmSetDefault.h"
#include "help/TfrmAbout.h"
#include "core/commands/ActionManager.h"
#include "core/commands/Command.h"
#include "pages/tabs/TabButton.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "tests/support/WindowPart.h"
#include "ui/chrome/WindowChrome.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Answers the exit prompt once it shows: picks a radio button and presses a button.
void answerExitPrompt(const char *radio, const char *button)
{
    QTimer::singleShot(0, [radio, button] {
        auto *prompt = qobject_cast<TfrmExit *>(QApplication::activeModalWidget());
        QVERIFY(prompt);
        prompt->findChild<QRadioButton *>(QLatin1String(radio))->setChecked(true);
        prompt->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

// Watches for the exit prompt during one close. Without a button to press, a prompt that
// shows anyway is cancelled, so that the close comes back and the test can tell.
class ExitPromptWatch : public QObject
{
public:
    ExitPromptWatch(const QString &radio, const QString &button)
    {
        QTimer::singleShot(0, this, [this, radio, button] {
            auto *prompt = qobject_cast<TfrmExit *>(QApplication::activeModalWidget());
            if (!prompt)
                return;
            shown = true;
            if (!radio.isEmpty())
                prompt->findChild<QRadioButton *>(radio)->setChecked(true);
            prompt->findChild<QPushButton *>(button.isEmpty() ? QStringLiteral("btnCancel") : button)->click();
        });
    }
    bool shown = false;
};

// Answers the start's prompts in the order they show: the default-browser question with No,
// the tips with their close button, both with their boxes as they are. For each it notes
// whether the splash was still there and how often the home page had been asked for.
class StartPrompts : public QObject
{
public:
    StartPrompts(const QPointer<QWidget> &splash, std::function<int()> homeRequested)
        : m_splash(splash), m_homeRequested(std::move(homeRequested))
    {
        connect(&m_poll, &QTimer::timeout, this, &StartPrompts::look);
        m_poll.start(20);
    }

    QStringList shown;
    QList<bool> splashThere;
    QList<int> homeRequests;

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answered)
            return;
        m_answered = modal;
        shown.append(QString::fromLatin1(modal->metaObject()->className()));
        splashThere.append(!m_splash.isNull());
        homeRequests.append(m_homeRequested());
        const char *button = qobject_cast<TfrmSetDefault *>(modal) ? "btnNo" : "btnClose";
        if (auto *press = modal->findChild<QPushButton *>(QLatin1String(button)))
            press->click();
        if (modal->isVisible())
            QMetaObject::invokeMethod(modal, "reject");
    }

    QTimer m_poll;
    QPointer<QWidget> m_answered;
    QPointer<QWidget> m_splash;
    std::function<int()> m_homeRequested;
};

QString storedValue(const char *key)
{
    return settings::ReadSetting(QLatin1String(key), QString());
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // A first start in its order: the splash until the background start ends, then, with the
    // home page already asked for, the default-browser question and then the tips. Every key
    // it read is then on disk with its default.
    void firstStartSplashQuestionTipsAndDefaults()
    {
        MainWindowFixture fixture;
        auto window = fixture.makeWindow();
        auto splash = std::make_unique<TfrmAbout>();
        splash->setSplashMode(true);
        splash->show();
        const QPointer<QWidget> splashShown = splash.get();
        window->setSplash(std::move(splash));
        StartPrompts prompts(splashShown, [&window] {
            TfrmPage *page = window->services().pages.activePage();
            return page ? MainWindowFixture::fake(page)->calls.goHome : 0;
        });

        MainWindowFixture::finishStart(*window);
        QTRY_COMPARE(prompts.shown, (QStringList{QStringLiteral("TfrmSetDefault"), QStringLiteral("TfrmTips")}));
        QCOMPARE(prompts.splashThere, (QList<bool>{false, false}));
        QCOMPARE(prompts.homeRequests, (QList<int>{1, 1}));

        const QByteArray ini = fixture.readFile(QStringLiteral("pomelo.ini"));
        QVERIFY(ini.startsWith("[Pomelo Settings]\r\n"));
        for (const char *line : {"Maximized=yes\r\n", "StopAutoPopup=yes\r\n", "ActionWhenExit=0\r\n",
                                 "DefaultNewPage=1\r\n", "EMailClient=msimn.exe\r\n", "ClearCoockies=\xB7\xF1\r\n",
                                 "Linksbar=\xB7\xF1\r\n", "CheckDefault=yes\r\n", "ShowTips=yes\r\n",
                                 "ProperlyClosed=\xB7\xF1\r\n"})
            QVERIFY2(ini.contains(line), line);
        QVERIFY(ini.contains("\r\nLeft=") && ini.contains("\r\nWidth="));
        QCOMPARE(window->services().pages.count(), 1);
    }

    // Every command of the menus and bars was given its behaviour by some part: none stays
    // greyed out for want of one. What is greyed out is so by its own rule.
    void everyCommandHasItsBehaviour()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        QStringList unattached;
        for (QAction *action : window->services().actions.actions()) {
            if (auto *command = qobject_cast<commands::Command *>(action); command && !command->isAttached())
                unattached.append(command->objectName());
        }
        QCOMPARE(unattached, QStringList());
    }

    void pagesFileListsOpenPagesActiveFirst()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        const QStringList sites{QStringLiteral("http://one.test/"), QStringLiteral("http://two.test/"),
                                QStringLiteral("http://three.test/")};
        QList<TfrmPage *> opened;
        for (const QString &site : sites) {
            TfrmPage *page = window->services().pages.OpenPage(false, true);
            MainWindowFixture::fake(page)->finishNavigation(site, site);
            opened.append(page);
        }
        window->services().pages.OpenPage(false, true); // a blank page is never saved
        window->services().pages.bringToFront(opened.at(1));
        emit window->services().pages.relay().pageListChanged();
        QTRY_COMPARE(fixture.readFile(QStringLiteral("pages.dat")),
                 QByteArray("http://two.test/\r\nhttp://three.test/\r\nhttp://one.test/\r\n"));

        // Closing a page rewrites the file without it and records it as recent.
        opened.at(1)->close();
        QTRY_COMPARE(fixture.readFile(QStringLiteral("pages.dat")),
                     QByteArray("http://three.test/\r\nhttp://one.test/\r\n"));
        QCOMPARE(fixture.readFile(QStringLiteral("recents.dat")),
                 QByteArray("http://two.test/\r\nhttp://two.test/\r\n"));
    }

    // The start opens the command-line target first, then reopens the saved pages in front of
    // it (asking first after a crash), and opens the home page only when nothing else opened.
    void restoreAfterAbnormalEnd_data()
    {
        QTest::addColumn<QString>("properlyClosed");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("homePageOn");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("expectedFrontFirst");
        QTest::addColumn<bool>("homeOpened");
        const QStringList saved{QStringLiteral("http://front.test/"), QStringLiteral("http://middle.test/"),
                                QStringLiteral("http://back.test/")};
        const QString target = QStringLiteral("http://target.test/");
        const QStringList blank{QStringLiteral("about:blank")};
        QTest::newRow("crash, answered yes") << QStringLiteral("否") << QString() << false << true << true << saved
                                             << false;
        QTest::newRow("crash, answered no") << QStringLiteral("否") << QString() << false << false << true
                                            << QStringList() << false;
        QTest::newRow("proper exit: no question") << QStringLiteral("yes") << QString() << false << false << false
                                                  << saved << false;
        QTest::newRow("misspelt value counts as proper") << QStringLiteral("no") << QString() << false << false
                                                         << false << saved << false;
        QTest::newRow("crash, answered no: the home page") << QStringLiteral("否") << QString() << true << false
                                                           << true << blank << true;
        QTest::newRow("crash, answered yes: no home page") << QStringLiteral("否") << QString() << true << true
                                                           << true << saved << false;
        QTest::newRow("target, then the saved pages in front of it")
            << QStringLiteral("yes") << target << true << false << false << saved + QStringList{target} << false;
        QTest::newRow("crash, answered no: the target alone")
            << QStringLiteral("否") << target << true << false << true << QStringList{target} << false;
    }
    void restoreAfterAbnormalEnd()
    {
        QFETCH(QString, properlyClosed);
        QFETCH(QString, target);
        QFETCH(bool, homePageOn);
        QFETCH(bool, answerYes);
        QFETCH(bool, asked);
        QFETCH(QStringList, expectedFrontFirst);
        QFETCH(bool, homeOpened);
        MainWindowFixture fixture;
        fixture.writeFile(QStringLiteral("pages.dat"),
                          QStringLiteral("http://front.test/\r\nhttp://middle.test/\r\nhttp://back.test/\r\n"));
        fixture.writeIni({QStringLiteral("CheckDefault=否"), QStringLiteral("ShowTips=否"),
                          QStringLiteral("StartsWithHomePage=") + settings::BoolToSetting(homePageOn),
                          QStringLiteral("ProperlyClosed=") + properlyClosed});
        platform::MessageBoxScript::answerNext(answerYes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
        std::optional<CommandLine> commandLine;
        if (!target.isEmpty())
            commandLine.emplace(target);
        auto window = fixture.makeWindow();
        MainWindowFixture::finishStart(*window);

        const auto shown = platform::MessageBoxScript::shown();
        QCOMPARE(shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(shown.first().text, QStringLiteral("Pomelo 上次非正常关闭。你是否要恢复所有打开的页面？"));
            QCOMPARE(shown.first().caption, QStringLiteral("Pomelo 6.5"));
        }
        QCOMPARE(window->services().pages.addresses(), expectedFrontFirst);
        QStringList loaded; // the addresses in the order the pages were opened
        int homes = 0;
        for (const FakeWebBrowser *browser : std::as_const(fixture.browsers)) {
            loaded += browser->calls.navigated;
            homes += browser->calls.goHome;
        }
        QCOMPARE(homes, homeOpened ? 1 : 0);
        if (homeOpened)
            QCOMPARE(MainWindowFixture::fake(window->services().pages.activePage())->calls.goHome, 1);
        // Each page opened in front of those before it. The file keeps the saved pages until
        // they are back, then lists the reopened ones; a declined restore leaves only the pages
        // that are open.
        QStringList expectedLoaded;
        QByteArray expectedFile;
        for (const QString &address : expectedFrontFirst) {
            if (address == QLatin1String("about:blank"))
                continue;
            expectedLoaded.prepend(address);
            expectedFile += address.toLatin1() + "\r\n";
        }
        QCOMPARE(loaded, expectedLoaded);
        QCOMPARE(fixture.readFile(QStringLiteral("pages.dat")), expectedFile);
        QVERIFY(fixture.readFile(QStringLiteral("pomelo.ini")).contains("ProperlyClosed=\xB7\xF1"));
    }

    void exitPrompt()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *page = window->services().pages.OpenPage(false, true);
        MainWindowFixture::fake(page)->finishNavigation(QStringLiteral("http://kept.test/"), QStringLiteral("Kept"));
        const QByteArray iniBefore = fixture.readFile(QStringLiteral("pomelo.ini"));

        // Cancel: nothing written, the window and its page stay.
        answerExitPrompt("chbExitDirectly", "btnCancel");
        window->requestClose();
        QVERIFY(window->isVisible());
        QCOMPARE(window->services().pages.count(), 1);
        QCOMPARE(fixture.readFile(QStringLiteral("pomelo.ini")), iniBefore);

        // "Save automatically" chosen, answered No: not saved this time, saved without asking next time.
        answerExitPrompt("chbSaveExit", "btnNo");
        window->requestClose();
        QVERIFY(!window->isVisible());
        QCOMPARE(fixture.readFile(QStringLiteral("pages.dat")), QByteArray());
        const QByteArray ini = fixture.readFile(QStringLiteral("pomelo.ini"));
        QVERIFY(ini.contains("ActionWhenExit=1\r\n"));
        QVERIFY(ini.contains("ProperlyClosed=yes\r\n"));
        QCOMPARE(fixture.readFile(QStringLiteral("recents.dat")), QByteArray("Kept\r\nhttp://kept.test/\r\n"));
    }

    // What a close does with pages.dat and "ActionWhenExit": the stored choice, the exit
    // prompt's answer and the radio button chosen in it, and the command that saves anyway.
    void closeSavesOrClearsThePages_data()
    {
        QTest::addColumn<int>("actionWhenExit");
        QTest::addColumn<bool>("saveAndExit");
        // The prompt's button and radio button; no button: no prompt may show.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QByteArray>("pagesFile");
        QTest::addColumn<QString>("storedAction");
        const QByteArray saved("http://two.test/\r\nhttp://one.test/\r\n");
        const QByteArray cleared;
        const QByteArray untouched("http://earlier.test/\r\n");
        QTest::newRow("Yes, keep asking") << 0 << false << "btnYes" << "chbPromptExit" << saved << "0";
        QTest::newRow("Yes, save from now on") << 0 << false << "btnYes" << "chbSaveExit" << saved << "1";
        QTest::newRow("Yes, exit directly from now on") << 0 << false << "btnYes" << "chbExitDirectly" << saved << "2";
        QTest::newRow("No, keep asking") << 0 << false << "btnNo" << "chbPromptExit" << cleared << "0";
        QTest::newRow("No, exit directly from now on") << 0 << false << "btnNo" << "chbExitDirectly" << cleared << "2";
        QTest::newRow("saved without asking") << 1 << false << "" << "" << saved << "1";
        QTest::newRow("exit directly") << 2 << false << "" << "" << cleared << "2";
        QTest::newRow("save and exit over exit directly") << 2 << true << "" << "" << saved << "2";
        QTest::newRow("save and exit over the prompt") << 0 << true << "" << "" << saved << "0";
        QTest::newRow("unknown choice leaves the file alone") << 7 << false << "" << "" << untouched << "7";
    }
    void closeSavesOrClearsThePages()
    {
        QFETCH(int, actionWhenExit);
        QFETCH(bool, saveAndExit);
        QFETCH(QString, button);
        QFETCH(QString, radio);
        QFETCH(QByteArray, pagesFile);
        QFETCH(QString, storedAction);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow({QStringLiteral("ActionWhenExit=%1").arg(actionWhenExit)});
        for (const char *site : {"http://one.test/", "http://two.test/"})
            MainWindowFixture::fake(window->services().pages.OpenPage(false, true))
                ->finishNavigation(QLatin1String(site), QLatin1String(site));
        // Whatever the close leaves in the file, it is not what the pages wrote on their way.
        fixture.writeFile(QStringLiteral("pages.dat"), QStringLiteral("http://earlier.test/\r\n"));

        ExitPromptWatch prompt(radio, button);
        if (saveAndExit) {
            window->services().actions.updateActions();
            QAction *saveExit = window->services().actions.action(QStringLiteral("actSaveExit"));
            QVERIFY(saveExit->isEnabled());
            saveExit->trigger();
        } else {
            window->requestClose();
        }
        QCOMPARE(prompt.shown, !button.isEmpty());
        QVERIFY(!window->isVisible());
        QCOMPARE(fixture.readFile(QStringLiteral("pages.dat")), pagesFile);
        QCOMPARE(storedValue("ActionWhenExit"), storedAction);
        QCOMPARE(storedValue("ProperlyClosed"), QStringLiteral("yes"));
    }

    void onlyBlankPagesCloseWithoutPrompt_data()
    {
        QTest::addColumn<int>("actionWhenExit");
        QTest::addColumn<bool>("saveAndExit");
        QTest::newRow("ask") << 0 << false;
        QTest::newRow("exit directly") << 2 << false;
        QTest::newRow("save and exit") << 0 << true;
    }
    void onlyBlankPagesCloseWithoutPrompt()
    {
        QFETCH(int, actionWhenExit);
        QFETCH(bool, saveAndExit);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow({QStringLiteral("ActionWhenExit=%1").arg(actionWhenExit)});
        window->services().pages.OpenPage(false, true);
        const QString kept = QStringLiteral("http://kept.test/\r\n");
        fixture.writeFile(QStringLiteral("pages.dat"), kept);

        ExitPromptWatch prompt{QString(), QString()};
        window->services().actions.updateActions();
        if (saveAndExit)
            window->services().actions.action(QStringLiteral("actSaveExit"))->trigger();
        else
            window->requestClose();
        QVERIFY(!prompt.shown);
        QVERIFY(!window->isVisible());
        QCOMPARE(fixture.readFile(QStringLiteral("pages.dat")), platform::toCp936(kept));
        QCOMPARE(storedValue("ActionWhenExit"), QString::number(actionWhenExit));
    }

    void closeButtonGoesToTrayOnlyWhenThereIsOne()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow(QStringList{QStringLiteral("ActionWhenExit=2")});
        // Offscreen there is no system tray: hiding there would strand the window, so it closes.
        QVERIFY(window->close());
        QCOMPARE(windowPart<chrome::WindowChrome>(*window).HiddenInTray(), false);
    }

    void secondStartHandOff()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        window->WMCopyData(QString());
        QCOMPARE(window->services().pages.count(), 0);
        window->WMCopyData(QStringLiteral("http://handed.test/a b"));
        QCOMPARE(window->services().pages.count(), 1);
        QCOMPARE(MainWindowFixture::fake(window->services().pages.activePage())->calls.navigated,
                 QStringList{QStringLiteral("http://handed.test/a b")});
    }

    void titlesReachTabAndCaption()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *first = window->services().pages.OpenPage(false, true);
        QCOMPARE(window->windowTitle(), QStringLiteral("about:blank - Pomelo 6.5"));
        MainWindowFixture::fake(first)->finishNavigation(QStringLiteral("http://r.test/"), QStringLiteral("R & D"));
        QCOMPARE(first->TabButton()->Caption(), QStringLiteral("R && D"));
        QCOMPARE(first->TabButton()->toolTip(), QStringLiteral("R & D"));
        QCOMPARE(window->windowTitle(), QStringLiteral("R & D - Pomelo 6.5"));
        QCOMPARE(windowPart<navigation::AddressBar>(*window).cbAddress()->currentText(), QStringLiteral("http://r.test/"));

        // A page opened with Ctrl held stays behind: its title does not reach the caption.
        TfrmPage *second = window->services().pages.OpenPage(false, false);
        QCOMPARE(window->services().pages.activePage(), first);
        MainWindowFixture::fake(second)->finishNavigation(QStringLiteral("http://s.test/"), QStringLiteral("S"));
        QCOMPARE(window->windowTitle(), QStringLiteral("R & D - Pomelo 6.5"));

        first->close();
        QTRY_COMPARE(window->services().pages.activePage(), second);
        second->close();
        QTRY_COMPARE(window->services().pages.count(), 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Pomelo 6.5"));
        QCOMPARE(windowPart<navigation::AddressBar>(*window).cbAddress()->currentText(), QString());
    }
};

POMELO_WINDOW_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
