#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "app/TfrmExit.h"
#include "pages/tabs/TabButton.h"

#include <QApplication>
#include <QComboBox>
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

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWritesEveryKeyWithItsDefault()
    {
        MainWindowFixture fixture;
        auto window = fixture.makeWindow();
        MainWindowFixture::finishStart(*window);
        const QByteArray ini = fixture.readFile(QStringLiteral("pomelo.ini"));
        QVERIFY(ini.startsWith("[Pomelo Settings]\r\n"));
        for (const char *line : {"Maximized=yes\r\n", "StopAutoPopup=yes\r\n", "ActionWhenExit=0\r\n",
                                 "DefaultNewPage=1\r\n", "EMailClient=msimn.exe\r\n", "ClearCoockies=\xB7\xF1\r\n",
                                 "Linksbar=\xB7\xF1\r\n", "ShowTips=yes\r\n", "ProperlyClosed=\xB7\xF1\r\n"})
            QVERIFY2(ini.contains(line), line);
        QVERIFY(ini.contains("\r\nLeft=") && ini.contains("\r\nWidth="));
        // The home page opened because nothing else did.
        QCOMPARE(window->pageWindows().count(), 1);
        QCOMPARE(MainWindowFixture::fake(window->pageWindows().activePage())->calls.goHome, 1);
    }

    void pagesFileListsOpenPagesActiveFirst()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        const QStringList sites{QStringLiteral("http://one.test/"), QStringLiteral("http://two.test/"),
                                QStringLiteral("http://three.test/")};
        QList<TfrmPage *> opened;
        for (const QString &site : sites) {
            TfrmPage *page = window->pageWindows().OpenPage(false, true);
            MainWindowFixture::fake(page)->finishNavigation(site, site);
            opened.append(page);
        }
        window->pageWindows().OpenPage(false, true); // a blank page is never saved
        window->pageWindows().bringToFront(opened.at(1));
        emit window->pageWindows().relay().pageListChanged();
        QCOMPARE(fixture.readFile(QStringLiteral("pages.dat")),
                 QByteArray("http://two.test/\r\nhttp://three.test/\r\nhttp://one.test/\r\n"));

        // Closing a page rewrites the file without it and records it as recent.
        opened.at(1)->close();
        QTRY_COMPARE(fixture.readFile(QStringLiteral("pages.dat")),
                     QByteArray("http://three.test/\r\nhttp://one.test/\r\n"));
        QCOMPARE(fixture.readFile(QStringLiteral("recents.dat")),
                 QByteArray("http://two.test/\r\nhttp://two.test/\r\n"));
    }

    void restoreAfterAbnormalEnd_data()
    {
        QTest::addColumn<QString>("properlyClosed");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("expectedFrontFirst");
        const QStringList saved{QStringLiteral("http://front.test/"), QStringLiteral("http://middle.test/"),
                                QStringLiteral("http://back.test/")};
        QTest::newRow("crash, answered yes") << QStringLiteral("否") << true << true << saved;
        QTest::newRow("crash, answered no") << QStringLiteral("否") << false << true << QStringList();
        QTest::newRow("proper exit: no question") << QStringLiteral("yes") << false << false << saved;
        QTest::newRow("misspelt value counts as proper") << QStringLiteral("no") << false << false << saved;
    }
    void restoreAfterAbnormalEnd()
    {
        QFETCH(QString, properlyClosed);
        QFETCH(bool, answerYes);
        QFETCH(bool, asked);
        QFETCH(QStringList, expectedFrontFirst);
        MainWindowFixture fixture;
        fixture.writeFile(QStringLiteral("pages.dat"),
                          QStringLiteral("http://front.test/\r\nhttp://middle.test/\r\nhttp://back.test/\r\n"));
        platform::MessageBoxScript::answerNext(answerYes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
        auto window = fixture.startedWindow(QStringList{QStringLiteral("ProperlyClosed=") + properlyClosed});

        const auto shown = platform::MessageBoxScript::shown();
        QCOMPARE(shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(shown.first().text, QStringLiteral("Pomelo 上次非正常关闭。你是否要恢复所有打开的页面？"));
            QCOMPARE(shown.first().caption, QStringLiteral("Pomelo 6.5"));
        }
        QCOMPARE(window->pageWindows().addresses(), expectedFrontFirst);
        // The file keeps the saved pages until they are back, then lists the reopened ones; a
        // declined restore leaves only the pages that are open.
        QByteArray expectedFile;
        for (const QString &address : expectedFrontFirst)
            expectedFile += address.toLatin1() + "\r\n";
        QCOMPARE(fixture.readFile(QStringLiteral("pages.dat")), expectedFile);
        QVERIFY(fixture.readFile(QStringLiteral("pomelo.ini")).contains("ProperlyClosed=\xB7\xF1"));
    }

    void exitPrompt()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *page = window->pageWindows().OpenPage(false, true);
        MainWindowFixture::fake(page)->finishNavigation(QStringLiteral("http://kept.test/"), QStringLiteral("Kept"));
        const QByteArray iniBefore = fixture.readFile(QStringLiteral("pomelo.ini"));

        // Cancel: nothing written, the window and its page stay.
        answerExitPrompt("chbExitDirectly", "btnCancel");
        window->requestClose();
        QVERIFY(window->isVisible());
        QCOMPARE(window->pageWindows().count(), 1);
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

    void onlyBlankPagesCloseWithoutPrompt()
    {
        MainWindowFixture fixture;
        fixture.writeFile(QStringLiteral("pages.dat"), QString());
        auto window = fixture.startedWindow();
        window->pageWindows().OpenPage(false, true);
        window->requestClose(); // a prompt here would block the test
        QVERIFY(!window->isVisible());
        QVERIFY(!QFile::exists(fixture.folder.filePath(QStringLiteral("pages.dat")))
                || fixture.readFile(QStringLiteral("pages.dat")).isEmpty());
    }

    void closeButtonGoesToTrayOnlyWhenThereIsOne()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow(QStringList{QStringLiteral("ActionWhenExit=2")});
        // Offscreen there is no system tray: hiding there would strand the window, so it closes.
        QVERIFY(window->close());
        QCOMPARE(window->HiddenInTray, false);
    }

    void secondStartHandOff()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        window->WMCopyData(QString());
        QCOMPARE(window->pageWindows().count(), 0);
        window->WMCopyData(QStringLiteral("http://handed.test/a b"));
        QCOMPARE(window->pageWindows().count(), 1);
        QCOMPARE(MainWindowFixture::fake(window->pageWindows().activePage())->calls.navigated,
                 QStringList{QStringLiteral("http://handed.test/a b")});
    }

    void titlesReachTabAndCaption()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *first = window->pageWindows().OpenPage(false, true);
        QCOMPARE(window->windowTitle(), QStringLiteral("about:blank - Pomelo 6.5"));
        MainWindowFixture::fake(first)->finishNavigation(QStringLiteral("http://r.test/"), QStringLiteral("R & D"));
        QCOMPARE(first->TabButton->Caption(), QStringLiteral("R && D"));
        QCOMPARE(first->TabButton->toolTip(), QStringLiteral("R & D"));
        QCOMPARE(window->windowTitle(), QStringLiteral("R & D - Pomelo 6.5"));
        QCOMPARE(window->cbAddress()->currentText(), QStringLiteral("http://r.test/"));

        // A page opened with Ctrl held stays behind: its title does not reach the caption.
        TfrmPage *second = window->pageWindows().OpenPage(false, false);
        QCOMPARE(window->pageWindows().activePage(), first);
        MainWindowFixture::fake(second)->finishNavigation(QStringLiteral("http://s.test/"), QStringLiteral("S"));
        QCOMPARE(window->windowTitle(), QStringLiteral("R & D - Pomelo 6.5"));

        first->close();
        QTRY_COMPARE(window->pageWindows().activePage(), second);
        second->close();
        QTRY_COMPARE(window->pageWindows().count(), 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Pomelo 6.5"));
        QCOMPARE(window->cbAddress()->currentText(), QString());
    }
};

POMELO_WINDOW_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
