/*
 * Runs the page commands of the main window with fake browser controls and checks what they do to
 * the pages. A test builds its own PageCommandsFixture, opens pages, triggers actions by name,
 * then compares the page list, the calls recorded by the fakes and the files recents.dat and
 * pages.dat. Two pages matter throughout: the active one, and the context page set for the tab
 * menu, which the actC commands work on. The answer to a message box must be queued before the
 * command that asks. Effects that may arrive after a command returns are polled with the QTRY
 * macros.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>

#include "pages/tabs/TabButton.h"
#include "tst_pagecommands_fixture.h"
#include "core/commands/ActionItem.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "tests/support/WindowPart.h"

using platform::MessageAnswer;
using platform::MessageBoxScript;

namespace {

const QString CloseAllQuestion = QStringLiteral("你确定要关闭所有的浏览窗口吗？");
// Asked by both commands that spare one page, the one for the active page and the one for the tab
// menu.
const QString CloseExceptQuestion = QStringLiteral("你确定要关闭除了选中窗口外的全部窗口吗？");

// Page windows are children of the viewport, so their geometry is relative to it. Measuring the
// viewport rather than the whole area leaves out frame and scroll bars.
QSize pageAreaSize(TfrmPomeloMain &window)
{
    return window.findChild<QMdiArea *>()->viewport()->size();
}

// The expected content of a list file: each text in code page 936 followed by CR LF. An empty list
// gives empty bytes.
QByteArray lines(const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &text : texts)
        bytes += platform::toCp936(text) + "\r\n";
    return bytes;
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot with the same name. The fixture is built
// inside the slot, so a row never sees the pages of the row before.
class TestPageCommands : public QObject
{
    Q_OBJECT
private slots:
    void newPageKinds_data()
    {
        QTest::addColumn<int>("defaultNewPage");
        // Empty opens nothing, about:blank opens a page without a location, and anything else is
        // loaded as a site.
        QTest::addColumn<QString>("openFirst");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("expected");
        const QString site = QStringLiteral("http://site.test/");
        QTest::newRow("current page, none open") << 1 << QString() << "actNewCurrent" << "blank";
        // A page without a location has no address to copy, so the command falls back to a blank
        // page.
        QTest::newRow("current page, a page without location") << 1 << "about:blank" << "actNewCurrent" << "blank";
        QTest::newRow("current page, a loaded page") << 1 << site << "actNewCurrent" << "current";
        QTest::newRow("home page") << 2 << site << "actNewHomepage" << "home";
        QTest::newRow("blank page") << 0 << site << "actNewBlank" << "blank";
        // Here no valid value came before, so there is no earlier mark to keep; compare
        // valueOutsideTheKindsKeepsTheMark.
        QTest::newRow("unknown value marks nothing") << 7 << site << QString() << "blank";
    }
    void newPageKinds()
    {
        QFETCH(int, defaultNewPage);
        QFETCH(QString, openFirst);
        QFETCH(QString, marked);
        QFETCH(QString, expected);
        PageCommandsFixture f({QStringLiteral("DefaultNewPage=%1").arg(defaultNewPage)});
        // Checks the unmarked entries as well: at most one of the three carries the mark, and none
        // does when the column is empty.
        for (const char *name : {"actNewBlank", "actNewCurrent", "actNewHomepage"})
            QCOMPARE(commands::isDefaultEntry(f.action(name)), marked == QLatin1String(name));
        if (openFirst == QLatin1String("about:blank"))
            f.window->services().pages.OpenPage(false, true);
        else if (!openFirst.isEmpty())
            f.openSite(openFirst, QStringLiteral("Site"));
        const int before = f.window->services().pages.count();

        QVERIFY(f.run("actNew"));
        QCOMPARE(f.window->services().pages.count(), before + 1);
        TfrmPage *opened = f.window->services().pages.activePage();
        const FakeWebBrowser::Calls &calls = MainWindowFixture::fake(opened)->calls;
        // The three outcomes are told apart by the recorded calls. The fake merely records the
        // call for the home page, so Url() stays about:blank there just as for a blank page.
        QCOMPARE(calls.navigated, expected == QLatin1String("current") ? QStringList{openFirst} : QStringList());
        QCOMPARE(calls.goHome, expected == QLatin1String("home") ? 1 : 0);
        QCOMPARE(opened->Url(), expected == QLatin1String("current") ? openFirst : QStringLiteral("about:blank"));
    }

    void valueOutsideTheKindsKeepsTheMark()
    {
        // Starts with a valid kind, the home page, and then loads 5, which is none of the kinds.
        // The mark and what actNew opens must both stay with the earlier choice.
        PageCommandsFixture f({QStringLiteral("DefaultNewPage=2")});
        settings::WriteSetting(settings::keys::DefaultNewPage, 5);
        f.window->services().preferences.load();
        QVERIFY(commands::isDefaultEntry(f.action("actNewHomepage")));
        QVERIFY(f.run("actNew"));
        QCOMPARE(MainWindowFixture::fake(f.window->services().pages.activePage())->calls.goHome, 1);
    }

    void newPageFromClipboardTakes254Bytes()
    {
        PageCommandsFixture f;
        // 130 double-byte characters: 260 bytes, of which 127 whole characters fit.
        const QString text(130, QChar(0x4E2D));
        QGuiApplication::clipboard()->setText(text);
        QVERIFY(f.run("actNewClipboard"));
        // 127 characters of two bytes make exactly 254 bytes. The shortened text reaches the
        // browser as it is, with no scheme put in front.
        QCOMPARE(MainWindowFixture::fake(f.window->services().pages.activePage())->calls.navigated, QStringList{text.left(127)});
    }

    void closeAll_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void closeAll()
    {
        QFETCH(bool, answerYes);
        PageCommandsFixture f;
        QStringList recents;
        for (int i = 1; i <= 5; ++i) {
            const QString url = QStringLiteral("http://p%1.test/").arg(i);
            f.openSite(url, QStringLiteral("P%1").arg(i));
            // Two entries for each page, title then address, in opening order; lines() turns them
            // into the expected file.
            recents << QStringLiteral("P%1").arg(i) << url;
        }
        // A context page is set so that both outcomes can be seen on it: No must leave it alone,
        // Yes must clear it.
        TfrmPage *underMenu = f.window->services().pages.pages().at(2);
        f.window->services().pages.setContextPage(underMenu);
        // Must be set up once the pages exist and before the command runs, as it samples
        // recents.dat while they close.
        RecentsWhileClosing watch(f, f.window->services().pages.pages());

        MessageBoxScript::answerNext(answerYes ? MessageAnswer::Yes : MessageAnswer::No);
        QVERIFY(f.run("actCloseAll"));
        const auto shown = MessageBoxScript::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, CloseAllQuestion);
        QCOMPARE(shown.first().caption, QStringLiteral("Pomelo 6.5"));
        QCOMPARE(shown.first().icon, platform::MessageIcon::Question);
        QCOMPARE(shown.first().buttons, platform::MessageButtons::YesNo);

        // A refusal changes nothing: all five pages and the context page stay, and recents.dat is
        // not even created.
        if (!answerYes) {
            QCOMPARE(f.window->services().pages.count(), 5);
            QCOMPARE(f.window->services().pages.contextPage(), underMenu);
            QVERIFY(!QFile::exists(f.folder.filePath(QStringLiteral("recents.dat"))));
            return;
        }
        QCOMPARE(f.window->services().pages.count(), 0);
        QCOMPARE(f.window->services().pages.contextPage(), nullptr);
        QVERIFY(!f.window->services().pages.ClosingAll);
        // Closed from the back: the page that was in front is the newest record.
        QCOMPARE(f.readFile(QStringLiteral("recents.dat")), lines(recents));
        // One snapshot for each of the five closed pages, all empty: the records reach the file
        // only after the last page has gone.
        QCOMPARE(watch.snapshots, QList<QByteArray>(5, QByteArray()));
        // The file ends with the newest record while the menu begins with it, so the order is
        // reversed here. The page records start at the third caption.
        QCOMPARE(f.recentMenuCaptions().mid(2, 5),
                 (QStringList{QStringLiteral("P5"), QStringLiteral("P4"), QStringLiteral("P3"),
                              QStringLiteral("P2"), QStringLiteral("P1")}));
        // Polled, since the list of open pages may be rewritten after the command has returned.
        QTRY_COMPARE(f.readFile(QStringLiteral("pages.dat")), QByteArray());
        QCOMPARE(windowPart<navigation::AddressBar>(*f.window).cbAddress()->currentText(), QString());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Pomelo 6.5"));
    }

    void closeExcept_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("contextPage"); // position in creation order, -1 for none
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<int>("kept");        // position in creation order, -1 when all stay
        // Pages a, b, c are opened in that order and b is brought to the front.
        QTest::newRow("all but the active page") << "actCloseExcept" << -1 << true << 1;
        QTest::newRow("all but the active page, No") << "actCloseExcept" << -1 << false << -1;
        // The page under the menu is c while b is in front. The tab command goes by the menu, so c
        // survives and becomes the active page.
        QTest::newRow("tab: all but a background page") << "actCCloseExcept" << 2 << true << 2;
        QTest::newRow("tab: all but the active page") << "actCCloseExcept" << 1 << true << 1;
        QTest::newRow("tab: No") << "actCCloseExcept" << 0 << false << -1;
    }
    void closeExcept()
    {
        QFETCH(QString, command);
        QFETCH(int, contextPage);
        QFETCH(bool, answerYes);
        QFETCH(int, kept);
        PageCommandsFixture f;
        const QStringList urls{QStringLiteral("http://a.test/"), QStringLiteral("http://b.test/"),
                               QStringLiteral("http://c.test/")};
        QList<TfrmPage *> created;
        for (const QString &url : urls)
            created.append(f.openSite(url, url.mid(7, 1)));
        // From here on the front order differs from the opening order, so the positions in the
        // table are looked up in created and not in pages().
        f.window->services().pages.bringToFront(created.at(1));
        // With -1 no context page is set, which is enough for actCloseExcept because it spares the
        // active page.
        if (contextPage >= 0)
            f.window->services().pages.setContextPage(created.at(contextPage));
        const QStringList before = f.openUrls();
        RecentsWhileClosing watch(f, created);

        MessageBoxScript::answerNext(answerYes ? MessageAnswer::Yes : MessageAnswer::No);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the whole call.
        QVERIFY(f.run(command.toLatin1().constData()));
        QCOMPARE(MessageBoxScript::shown().size(), 1);
        QCOMPARE(MessageBoxScript::shown().first().text, CloseExceptQuestion);
        if (kept < 0) {
            QCOMPARE(f.openUrls(), before);
            QVERIFY(!QFile::exists(f.folder.filePath(QStringLiteral("recents.dat"))));
            return;
        }
        QCOMPARE(f.openUrls(), QStringList{urls.at(kept)});
        QCOMPARE(f.window->services().pages.activePage(), created.at(kept));
        QCOMPARE(windowPart<navigation::AddressBar>(*f.window).cbAddress()->currentText(), urls.at(kept));
        QVERIFY(!f.window->services().pages.ClosingAll);
        // Written once, after both pages had gone; the page left open stays in pages.dat.
        QCOMPARE(watch.snapshots, QList<QByteArray>(2, QByteArray()));
        // Two closed pages with a title line and an address line each make four line ends.
        QCOMPARE(f.readFile(QStringLiteral("recents.dat")).count("\r\n"), 4);
        QVERIFY(!f.readFile(QStringLiteral("recents.dat")).contains(urls.at(kept).toLatin1()));
        QTRY_COMPARE(f.readFile(QStringLiteral("pages.dat")), lines({urls.at(kept)}));
    }

    void closeActivePage()
    {
        PageCommandsFixture f;
        TfrmPage *back = f.openSite(QStringLiteral("http://back.test/"), QStringLiteral("Back"));
        // A QPointer turns null when its object is destroyed, so the test can wait for a deletion
        // that happens after the command returns.
        QPointer<TfrmPage> front = f.openSite(QStringLiteral("http://front.test/"), QStringLiteral("Front"));
        QVERIFY(f.run("actClose"));
        QTRY_VERIFY(front.isNull());
        QCOMPARE(f.window->services().pages.activePage(), back);
        // Closing a single page asks no question, unlike the commands that close several.
        QCOMPARE(MessageBoxScript::shown().size(), 0);
    }

    void tabCommandEnabling_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("enabled");
        // These four need only a page under the menu. The other three depend on its window state,
        // and the command for the state the page is already in is off.
        const QStringList always{QStringLiteral("actCClose"), QStringLiteral("actCRefresh"),
                                 QStringLiteral("actCDuplicate"), QStringLiteral("actCCloseExcept")};
        QTest::newRow("no page under the menu") << "none" << QStringList();
        QTest::newRow("normal") << "normal" << always + QStringList{"actCMaximize", "actCMinimize"};
        QTest::newRow("minimized") << "minimized" << always + QStringList{"actCMaximize", "actCRestore"};
        QTest::newRow("maximized") << "maximized" << always + QStringList{"actCMinimize", "actCRestore"};
        // The minimized state wins over the maximized one beneath it, so the commands offered are
        // the same as for a page that is just minimized.
        QTest::newRow("minimized while maximized") << "minimized maximized"
                                                   << always + QStringList{"actCMaximize", "actCRestore"};
        QTest::newRow("page already closed") << "closed" << QStringList();
    }
    void tabCommandEnabling()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, enabled);
        PageCommandsFixture f;
        // This second page keeps the window from being empty. In the closed case the commands are
        // therefore off because the context page has gone, not because no page is left.
        f.openSite(QStringLiteral("http://other.test/"), QStringLiteral("Other"));
        TfrmPage *page = f.openSite(QStringLiteral("http://menu.test/"), QStringLiteral("Menu"));
        if (state != QLatin1String("none"))
            f.window->services().pages.setContextPage(page);
        // The combined state matches both this test and the next. Maximizing has to come first so
        // that the page ends up minimized.
        if (state.contains(QLatin1String("maximized")))
            page->MaximizePage();
        if (state.contains(QLatin1String("minimized")))
            page->showMinimized();
        // Closed only after it was made the context page, so the enabling rules have to notice
        // that it has gone.
        if (state == QLatin1String("closed"))
            page->close();
        // Commands that should be off are checked too, and passing the name as the message tells
        // which one failed.
        for (const char *name : {"actCMaximize", "actCMinimize", "actCRestore", "actCClose", "actCRefresh",
                                 "actCDuplicate", "actCCloseExcept"})
            QVERIFY2(f.enabled(name) == enabled.contains(QLatin1String(name)), name);
    }

    void tabCommandsActOnThePageUnderTheMenu()
    {
        PageCommandsFixture f;
        QPointer<TfrmPage> back = f.openSite(QStringLiteral("http://back.test/"), QStringLiteral("Back"));
        TfrmPage *blank = f.window->services().pages.OpenPage(false, true);
        TfrmPage *front = f.openSite(QStringLiteral("http://front.test/"), QStringLiteral("Front"));
        // The context page differs from the active one, so a command that went by the active page
        // would show in the calls of front.
        f.window->services().pages.setContextPage(back);

        QVERIFY(f.run("actCRefresh"));
        QCOMPARE(MainWindowFixture::fake(back)->calls.refresh, 1);
        QCOMPARE(MainWindowFixture::fake(front)->calls.refresh, 0);

        QVERIFY(f.run("actCDuplicate"));
        // Three pages and the copy make four. The copy becomes the active page and loads the
        // address of the page under the menu.
        QCOMPARE(f.window->services().pages.count(), 4);
        TfrmPage *copy = f.window->services().pages.activePage();
        QCOMPARE(MainWindowFixture::fake(copy)->calls.navigated, QStringList{QStringLiteral("http://back.test/")});

        QVERIFY(f.run("actCClose"));
        QTRY_VERIFY(back.isNull());
        QCOMPARE(f.window->services().pages.activePage(), copy);

        // A page without a location is never refreshed; the window commands need none.
        f.window->services().pages.setContextPage(blank);
        QVERIFY(f.run("actCRefresh"));
        QCOMPARE(MainWindowFixture::fake(blank)->calls.refresh, 0);
        QVERIFY(f.run("actCMinimize"));
        QTRY_VERIFY(blank->isMinimized());
        QVERIFY(f.run("actCMaximize"));
        // Both states are tested because a page can be maximized and minimized at the same time.
        QTRY_VERIFY(blank->IsMaximized() && !blank->isMinimized());
        QVERIFY(f.run("actCRestore"));
        QTRY_VERIFY(!blank->IsMaximized());
    }

    void tabContextMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("remaining");
        const QString back = QStringLiteral("http://back.test/");
        const QString front = QStringLiteral("http://front.test/");
        // The text of a QAction keeps the & that marks its shortcut letter, so the captions have
        // to be given with it.
        QTest::newRow("close") << "关闭(&C)" << QStringList{front};
        QTest::newRow("close all") << "关闭全部(&L)" << QStringList();
        QTest::newRow("close all others") << "关闭除此以外的全部窗口" << QStringList{back};
        // The copy comes last, so the address of the first page appears twice, at either end.
        QTest::newRow("duplicate") << "&副本" << QStringList{back, front, back};
    }
    void tabContextMenu()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, remaining);
        PageCommandsFixture f;
        TfrmPage *back = f.openSite(QStringLiteral("http://back.test/"), QStringLiteral("Back"));
        f.openSite(QStringLiteral("http://front.test/"), QStringLiteral("Front"));
        // Needed by the rows that close several pages, which ask first.
        MessageBoxScript::answerNext(MessageAnswer::Yes);
        bool chosen = false;
        // The right click below does not return while the menu is open, so the choice has to be
        // scheduled before it. The timer then fires inside the event loop of the menu.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Without a menu, chosen stays false and the check after the click fails, instead of a
            // null pointer being used here.
            if (!menu)
                return;
            // What the idle pass does while the menu is open.
            f.window->services().actions.updateActions();
            for (QAction *entry : menu->actions()) {
                // A disabled entry is passed over, so chosen also proves that the item was
                // enabled.
                if (entry->text() == item && entry->isEnabled()) {
                    entry->trigger();
                    chosen = true;
                }
            }
            // Ends the event loop of the menu, which lets the mouse click return.
            menu->close();
        });
        QTest::mouseClick(back->TabButton(), Qt::RightButton);
        QVERIFY(chosen);
        QTRY_COMPARE(f.openUrls(), remaining);
        // The context page lasts only as long as the menu and what was chosen from it.
        QCOMPARE(f.window->services().pages.contextPage(), nullptr);
    }

    // A tab right-clicked for its menu is drawn pressed while the menu shows and no longer once
    // it has closed; the front tab stays the one down tab. Afterwards only one tab looks
    // pressed, also once the user has moved on to another tab.
    void rightClickedTabIsReleased_data()
    {
        QTest::addColumn<bool>("onFrontTab");
        QTest::newRow("background tab") << false;
        QTest::newRow("front tab") << true;
    }
    void rightClickedTabIsReleased()
    {
        QFETCH(bool, onFrontTab);
        PageCommandsFixture f;
        TfrmPage *back = f.openSite(QStringLiteral("http://back.test/"), QStringLiteral("Back"));
        TfrmPage *front = f.openSite(QStringLiteral("http://front.test/"), QStringLiteral("Front"));
        TTabButton *clicked = (onFrontTab ? front : back)->TabButton();
        bool pressedWhileShown = false;
        // Scheduled ahead of the click for the same reason as in tabContextMenu: the tab can be
        // looked at only while the menu holds up the click. Closing the menu lets the test go on.
        QTimer::singleShot(0, [&] {
            pressedWhileShown = clicked->isDown() || clicked->isChecked();
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
        QTest::mouseClick(clicked, Qt::RightButton);
        QVERIFY(pressedWhileShown);
        // A right click on a background tab opens its menu without bringing its page to the front.
        QCOMPARE(f.window->services().pages.activePage(), front);
        QVERIFY(!back->TabButton()->isDown() && !back->TabButton()->isChecked());

        // Moving to the other tab would bring out a pressed look left over from the right click:
        // the tab of the former front page must now be neither down nor checked.
        QTest::mouseClick(back->TabButton(), Qt::LeftButton);
        QTRY_COMPARE(f.window->services().pages.activePage(), back);
        QVERIFY(!front->TabButton()->isDown() && !front->TabButton()->isChecked());
    }

    void enablingRules_data()
    {
        // Page kinds separated by spaces, opened from left to right, so the last one ends up in
        // front.
        QTest::addColumn<QString>("pages");
        QTest::addColumn<bool>("clipboardText");
        QTest::addColumn<QStringList>("enabled");
        // Menu parents carry the empty handler only so that they open.
        const QStringList always{"actNew", "actNewBlank", "actNewHomepage", "actRecents", "actLinks",
                                 "actClearRecords", "actMailMenu"};
        const QStringList pageOpen{"actClose", "actCloseAll", "actCloseChecked", "actMaximizeAll", "actRestoreAll",
                                   "actMinimizeAll", "actStopAll", "actRefreshAll", "actCascade",
                                   "actTileHorizontally", "actTileVertically", "actArrangeIcons"};
        QTest::newRow("no page") << "" << false << always;
        QTest::newRow("no page, text on the clipboard") << "" << true << always + QStringList{"actNewClipboard"};
        QTest::newRow("a page without location") << "blank" << false << always + pageOpen;
        QTest::newRow("a loaded page") << "site" << false << always + pageOpen + QStringList{"actNewCurrent"};
        // The front page has no location, so actNewCurrent is off although a loaded page lies
        // behind it. The second page is what turns on actCloseExcept.
        QTest::newRow("two pages, loaded one behind") << "site blank" << false
                                                     << always + pageOpen + QStringList{"actCloseExcept"};
    }
    void enablingRules()
    {
        QFETCH(QString, pages);
        QFETCH(bool, clipboardText);
        QFETCH(QStringList, enabled);
        // The clipboard outlives the fixture. Without the clear, text from an earlier row or test
        // would enable actNewClipboard in rows that expect it off.
        if (clipboardText)
            QGuiApplication::clipboard()->setText(QStringLiteral("http://clip.test/"));
        else
            QGuiApplication::clipboard()->clear();
        PageCommandsFixture f;
        // Skipping empty parts matters for the rows with no page: otherwise the empty string would
        // yield one empty part, and the else branch would open a blank page for it.
        for (const QString &kind : pages.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (kind == QLatin1String("site"))
                f.openSite(QStringLiteral("http://site.test/"), QStringLiteral("Site"));
            else
                f.window->services().pages.OpenPage(false, true);
        }
        for (const char *name : {"actNew", "actNewBlank", "actNewCurrent", "actNewHomepage", "actNewClipboard",
                                 "actClose", "actCloseAll", "actCloseExcept", "actCloseChecked", "actMaximizeAll",
                                 "actRestoreAll", "actMinimizeAll", "actStopAll", "actRefreshAll", "actCascade",
                                 "actTileHorizontally", "actTileVertically", "actArrangeIcons", "actRecents", "actLinks",
                                 "actClearRecords", "actMailMenu"})
            QVERIFY2(f.enabled(name) == enabled.contains(QLatin1String(name)), name);
    }

    void arrangements_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("cascade") << "actCascade";
        QTest::newRow("horizontal bands") << "actTileHorizontally";
        QTest::newRow("vertical columns") << "actTileVertically";
    }
    void arrangements()
    {
        QFETCH(QString, command);
        PageCommandsFixture f;
        for (int i = 1; i <= 3; ++i)
            f.openSite(QStringLiteral("http://p%1.test/").arg(i), QStringLiteral("P%1").arg(i));
        // pages() lists the front page first, which the checks on the active page and on the
        // cascade order below depend on.
        const QList<TfrmPage *> frontFirst = f.window->services().pages.pages();
        // One page behind the front is maximized so that the arrangement has to bring it out of
        // that state, too.
        frontFirst.at(1)->MaximizePage();
        QList<QRect> before;
        for (TfrmPage *page : frontFirst)
            before.append(page->geometry());

        QVERIFY(f.run(command.toLatin1().constData()));
        // Page geometry is relative to the viewport, so the area starts at 0, 0.
        const QRect area(QPoint(0, 0), pageAreaSize(*f.window));
        QList<QRect> after;
        for (TfrmPage *page : frontFirst) {
            QVERIFY(!page->IsMaximized());
            QVERIFY(area.contains(page->geometry()));
            after.append(page->geometry());
        }
        // A page that already lay in the right place could pass the layout checks by chance, so
        // each one must have changed its geometry.
        for (int i = 0; i < 3; ++i)
            QVERIFY2(after.at(i) != before.at(i), qPrintable(QString::number(i)));
        QCOMPARE(f.window->services().pages.activePage(), frontFirst.first());

        if (command == QLatin1String("actCascade")) {
            // Same size, one equal step apart, the front page furthest down and right.
            const QPoint step = after.at(0).topLeft() - after.at(1).topLeft();
            QVERIFY(step.x() > 0 && step.x() == step.y());
            QCOMPARE(after.at(1).topLeft() - after.at(2).topLeft(), step);
            QCOMPARE(after.at(0).size(), after.at(2).size());
        } else {
            // Bands take the full width and are stacked from the top; columns take the full height
            // and run from the left.
            const bool bands = command == QLatin1String("actTileHorizontally");
            // The running edge of the pages placed so far. Each page must begin exactly there, and
            // the final sum must equal the area, so gaps, overlaps and leftover pixels all fail.
            int covered = 0;
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(bands ? after.at(i).width() : after.at(i).height(),
                         bands ? area.width() : area.height());
                QCOMPARE(bands ? after.at(i).top() : after.at(i).left(), covered);
                covered += bands ? after.at(i).height() : after.at(i).width();
            }
            QCOMPARE(covered, bands ? area.height() : area.width());
        }
    }

    void arrangeIconsLinesUpMinimizedPages()
    {
        PageCommandsFixture f;
        TfrmPage *normal = f.openSite(QStringLiteral("http://n.test/"), QStringLiteral("N"));
        const QRect normalGeometry = normal->geometry();
        QList<TfrmPage *> minimized;
        for (int i = 0; i < 2; ++i) {
            TfrmPage *page = f.openSite(QStringLiteral("http://m%1.test/").arg(i), QStringLiteral("M"));
            page->showMinimized();
            // Puts the two pages at x 40 and 70, near the top, so that lining them up at the
            // bottom has to move both.
            page->move(40 + 30 * i, 20);
            minimized.append(page);
        }
        QVERIFY(f.run("actArrangeIcons"));
        const QSize area = pageAreaSize(*f.window);
        QList<int> lefts;
        for (TfrmPage *page : minimized) {
            // QRect::bottom() is top + height - 1, so one is added to get the edge that must meet
            // the end of the area.
            QCOMPARE(page->geometry().bottom() + 1, area.height());
            lefts.append(page->x());
        }
        // Which page takes which place is left open, so the positions are sorted before comparing:
        // one at 0, the other one page width further.
        std::sort(lefts.begin(), lefts.end());
        QCOMPARE(lefts, (QList<int>{0, minimized.first()->width()}));
        // A page that is not minimized keeps its place and size.
        QCOMPARE(normal->geometry(), normalGeometry);
    }

    void commandsOnAllPages()
    {
        PageCommandsFixture f;
        TfrmPage *first = f.openSite(QStringLiteral("http://one.test/"), QStringLiteral("One"));
        TfrmPage *blank = f.window->services().pages.OpenPage(false, true);
        TfrmPage *front = f.openSite(QStringLiteral("http://three.test/"), QStringLiteral("Three"));
        const QList<TfrmPage *> all{first, blank, front};

        QVERIFY(f.run("actStopAll"));
        QVERIFY(f.run("actRefreshAll"));
        for (TfrmPage *page : all) {
            QCOMPARE(MainWindowFixture::fake(page)->calls.stop, 1);
            // Stopping reaches the blank page as well, but it has no location and is left out of
            // the refresh.
            QCOMPARE(MainWindowFixture::fake(page)->calls.refresh, page == blank ? 0 : 1);
        }

        QVERIFY(f.run("actMinimizeAll"));
        QTRY_VERIFY(std::all_of(all.begin(), all.end(), [](TfrmPage *page) { return page->isMinimized(); }));
        QVERIFY(f.run("actRestoreAll"));
        QTRY_VERIFY(std::none_of(all.begin(), all.end(), [](TfrmPage *page) { return page->isMinimized(); }));

        // Minimizing and restoring may have changed the order, so the front page is set again
        // before checking that maximizing all keeps it there.
        f.window->services().pages.bringToFront(front);
        QVERIFY(f.run("actMaximizeAll"));
        QTRY_VERIFY(std::all_of(all.begin(), all.end(), [](TfrmPage *page) { return page->IsMaximized(); }));
        QCOMPARE(f.window->services().pages.activePage(), front);
        // The same command that undid the minimizing above must also undo the maximizing.
        QVERIFY(f.run("actRestoreAll"));
        QTRY_VERIFY(std::none_of(all.begin(), all.end(), [](TfrmPage *page) { return page->IsMaximized(); }));
    }
};

POMELO_WINDOW_TEST_MAIN(TestPageCommands)
#include "tst_pagecommands.moc"
