// The action manager at work: attaching behaviour, items that mirror their command,
// radio groups, shortcuts, default marks, the idle pass and run-time action lists.
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/CaptionHelpers.h"
#include "core/commands/MenuHelpers.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using namespace commands;

// Each test slot builds its own ActionManager, so handlers and marks set in one test cannot reach
// the next. Qt Test runs the private slots in turn; a slot ending in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestActionManager : public QObject
{
    Q_OBJECT
private slots:
    void unattachedCommandsStayDisabled();
    void choosingAnItemRunsItsCommand_data();
    void choosingAnItemRunsItsCommand();
    void itemsMirrorTheirCommand();
    void hidingWebMailHidesBothItems();
    void radioGroups();
    void updateHandlersRunWhenIdle();
    void shortcutRunsTheCommand();
    void defaultEntryIsBold();
    void runTimeActionsAndTheirItems();
};

namespace {

// The item of a bar found by the captions along its path, "&" removed.
QAction *itemAt(QWidget *bar, const QStringList &path)
{
    // The search goes down one level per caption. For {"文件(F)", "打开(O)"} the first caption is
    // looked up in the bar itself, the second in the menu of the item just found.
    QList<QAction *> level = bar->actions();
    QAction *item = nullptr;
    for (const QString &caption : path) {
        const int index = FindItemByCaption(level, caption);
        if (index < 0)
            return nullptr;
        item = level.at(index);
        // An item without a menu leaves an empty level, so a path that goes deeper ends in nullptr
        // at the next caption instead of following a null menu. An empty path gives nullptr too,
        // because item starts that way.
        level = item->menu() ? item->menu()->actions() : QList<QAction *>();
    }
    return item;
}

// Runs the event loop as a running program's loop runs, idle between events, until it is
// quit; false when `bound` ms pass first.
bool runUntilQuit(QEventLoop &loop, int bound)
{
    // Only the guard's timeout clears this, so a loop that was quit by the code under test returns
    // true. The guard is a local and dies with the function, so it cannot fire into a later run.
    bool quitInTime = true;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
        quitInTime = false;
        loop.quit();
    });
    // The guard has to run before exec(), which does not return until something quits the loop.
    guard.start(bound);
    loop.exec();
    return quitInTime;
}

} // namespace

void TestActionManager::unattachedCommandsStayDisabled()
{
    ActionManager manager;
    // A fresh manager has no behaviour attached to its commands, so each one must start out
    // disabled. The object name in the message tells which one did not.
    for (QAction *action : manager.actions())
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));

    QAction *open = itemAt(manager.MainMenuBar(), {QStringLiteral("文件(F)"), QStringLiteral("打开(O)")});
    QVERIFY(open);
    QVERIFY(!open->isEnabled());

    // Nobody can switch on a command that has no behaviour: the idle pass takes it back.
    QAction *save = manager.action(QStringLiteral("actSave"));
    // This goes round attach() and sets the state directly on the command; the change holds only
    // until updateActions() finds no handler behind it.
    save->setEnabled(true);
    manager.updateActions();
    QVERIFY(!save->isEnabled());

    int runs = 0;
    // attach() enables the command at once, without waiting for an idle pass, and the menu item
    // follows. The updateActions() call below must then leave it enabled, since a handler now
    // exists.
    QVERIFY(manager.attach(QStringLiteral("actOpen"), [&] { ++runs; }));
    QVERIFY(manager.action(QStringLiteral("actOpen"))->isEnabled());
    QVERIFY(open->isEnabled());
    manager.updateActions();
    QVERIFY(open->isEnabled());
    // An unknown command name is refused with false. The count of 0 after it shows that attaching
    // stores a handler without calling it.
    QVERIFY(!manager.attach(QStringLiteral("actNoSuchCommand"), [&] { ++runs; }));
    QCOMPARE(runs, 0);
}

void TestActionManager::choosingAnItemRunsItsCommand_data()
{
    // A row names the bar by object name, the captions down to the item, and the command expected
    // behind it. checkedAfter is the mark expected on command and item afterwards, and also the
    // mark the handler sees while it runs.
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("checkedAfter");

    QTest::newRow("menu entry") << "MainMenuBar" << QStringList{"文件(F)", "打开(O)"} << "actOpen" << true << false;
    // No handler is attached here, so the command stays disabled and choosing its entry must
    // neither run anything nor set a mark.
    QTest::newRow("entry of a disabled command") << "MainMenuBar" << QStringList{"文件(F)", "保存(S)"} << "actSave"
                                                 << false << false;
    // An auto-check command flips its mark before its handler runs: it starts unmarked, so the
    // handler already sees true.
    QTest::newRow("auto-check entry") << "MainMenuBar" << QStringList{"查看(V)", "全屏(F)"} << "actFullScreen"
                                      << true << true;
    QTest::newRow("tool button") << "MainToolBar" << QStringList{"过滤"} << "actStopPopup" << true << true;
    QTest::newRow("band button, not auto-check")
        << "MainToolBar" << QStringList{"搜索(E)"} << "actSearchBand" << true << false;
    QTest::newRow("drop-down entry") << "GoBar" << QStringList{"Go", "在新窗口打开(O)"} << "actOpenAddressNew" << true
                                     << false;
    QTest::newRow("context menu entry") << "PopupMenus" << QStringList{"标号范围菜单(T)", "关闭(C)"} << "actCClose"
                                        << true << false;
}

void TestActionManager::choosingAnItemRunsItsCommand()
{
    QFETCH(QString, bar);
    QFETCH(QStringList, path);
    QFETCH(QString, command);
    QFETCH(bool, attached);
    QFETCH(bool, checkedAfter);

    ActionManager manager;
    QWidget *barWidget = nullptr;
    // The table holds the bar as a string, so the bar is found by its object name. QWidget is the
    // common type, as menu bars, tool bars and the context menus are all reached this way.
    for (int i = 0; i < manager.actionBarCount(); ++i) {
        if (manager.actionBar(i)->objectName() == bar)
            barWidget = manager.actionBar(i);
    }
    QVERIFY(barWidget);
    QAction *item = itemAt(barWidget, path);
    QVERIFY(item);

    QAction *action = manager.action(command);
    int runs = 0;
    bool checkedWhenRun = false;
    // In the row without a handler, checkedWhenRun keeps its initial false, which is what that row
    // expects.
    if (attached)
        manager.attach(command, [&] { ++runs; checkedWhenRun = action->isChecked(); });
    // The item is triggered, not the command, so the test covers the whole way from item to
    // command to handler.
    item->trigger();

    QCOMPARE(runs, attached ? 1 : 0);
    QCOMPARE(checkedWhenRun, checkedAfter);
    QCOMPARE(action->isChecked(), checkedAfter);
    QCOMPARE(item->isChecked(), checkedAfter);
}

void TestActionManager::itemsMirrorTheirCommand()
{
    ActionManager manager;
    // The empty handler is there because a command counts as usable only once behaviour is
    // attached.
    manager.attach(QStringLiteral("actStopPopup"), [] {});
    QAction *command = manager.action(QStringLiteral("actStopPopup"));
    // Three items of one command in three different bars. The menu and tray entries have captions
    // of their own, while the tool button shows the command's caption; the last checks depend on
    // that difference.
    const QList<QAction *> items{
        itemAt(manager.MainMenuBar(), {QStringLiteral("工具(T)"), QStringLiteral("过滤不必要的弹出页面(B)")}),
        itemAt(manager.MainToolBar(), {QStringLiteral("过滤")}),
        itemAt(manager.PopupMenus(), {QStringLiteral("TrayIconMenu"), QStringLiteral("过滤不必要的弹出页(B)")}),
    };
    for (QAction *item : items)
        QVERIFY(item);

    // Changes are made on the command alone and the items are read straight afterwards with no
    // event loop in between, so the mirroring has to happen within the setter call.
    command->setChecked(true);
    for (QAction *item : items)
        QVERIFY(item->isChecked());
    command->setEnabled(false);
    for (QAction *item : items)
        QVERIFY(!item->isEnabled());
    // Mark and enabled state are put back together to show that both also travel in the other
    // direction.
    command->setChecked(false);
    command->setEnabled(true);
    for (QAction *item : items) {
        QVERIFY(!item->isChecked());
        QVERIFY(item->isEnabled());
    }

    // An item without a caption of its own follows its command's caption; the others keep theirs.
    command->setText(QStringLiteral("拦截"));
    QCOMPARE(items.at(1)->text(), QStringLiteral("拦截"));
    QCOMPARE(items.at(0)->text(), QStringLiteral("过滤不必要的弹出页面(&B)"));
    // The button's tool tip is not taken from the new caption: the text is now "拦截", the tip is
    // still the old one.
    QCOMPARE(items.at(1)->toolTip(), QStringLiteral("过滤不必要的弹出页"));
}

void TestActionManager::hidingWebMailHidesBothItems()
{
    ActionManager manager;
    QAction *webMail = manager.action(QStringLiteral("actWebMail"));
    QList<QAction *> items;
    // Position 5 counts from 0, so this is the sixth top-level menu. The casts give both list
    // elements the same pointer type, which the braced list needs.
    for (QWidget *bar : {static_cast<QWidget *>(manager.MainToolBar()),
                         static_cast<QWidget *>(manager.MainMenuBar()->actions().at(5)->menu())}) {
        for (QAction *item : bar->actions()) {
            // Items are picked by the command behind them, not by caption. Actions that are not an
            // ActionItem give null here and are passed over.
            auto *actionItem = qobject_cast<ActionItem *>(item);
            if (actionItem && actionItem->action() == webMail)
                items.append(item);
        }
    }
    // Without this count, an empty list would let the loops below succeed without checking
    // anything.
    QCOMPARE(items.size(), 2);

    // Visibility is set explicitly first, so the test does not depend on how the command starts
    // out. An action's isVisible() reports its own flag; the bars need not be on screen.
    webMail->setVisible(true);
    for (QAction *item : items)
        QVERIFY(item->isVisible());
    webMail->setVisible(false);
    for (QAction *item : items)
        QVERIFY(!item->isVisible());
}

void TestActionManager::radioGroups()
{
    ActionManager manager;
    QAction *largest = manager.action(QStringLiteral("actTSLargest"));
    QAction *larger = manager.action(QStringLiteral("actTSLarger"));
    QAction *medium = manager.action(QStringLiteral("actTSMedium"));
    // A disabled command ignores trigger(), so the group gets handlers before any member is
    // triggered.
    for (const char *name : {"actTSLargest", "actTSLarger", "actTSMedium", "actTSSmaller", "actTSSmallest"})
        manager.attach(QString::fromLatin1(name), [] {});

    // Text sizes: auto-check radio commands.
    larger->trigger();
    QVERIFY(larger->isChecked());
    QVERIFY(!medium->isChecked());
    // Executing the marked member again must not clear it, although an ordinary auto-check command
    // would flip to unmarked.
    larger->trigger();
    QVERIFY(larger->isChecked());
    // The group also holds when a mark is set directly, without executing the command.
    largest->setChecked(true);
    QVERIFY(!larger->isChecked());

    // Band commands: one group, but their handlers set the marks, so executing leaves them.
    QAction *search = manager.action(QStringLiteral("actSearchBand"));
    QAction *favorites = manager.action(QStringLiteral("actFavoritesBand"));
    QAction *history = manager.action(QStringLiteral("actHistoryBand"));
    // Starts as true so that the false expected later can only come from the handler having run.
    bool favoritesCheckedWhenRun = true;
    manager.attach(QStringLiteral("actFavoritesBand"), [&] { favoritesCheckedWhenRun = favorites->isChecked(); });
    // The mark is moved from search to favorites and back to show the exclusion both ways. It ends
    // on search, which is the state the trigger below must leave untouched.
    search->setChecked(true);
    favorites->setChecked(true);
    QVERIFY(!search->isChecked());
    search->setChecked(true);
    QVERIFY(!favorites->isChecked());
    // Executing would normally move a radio mark to the executed command. Here the mark stays on
    // search, both while the handler runs and afterwards.
    favorites->trigger();
    QVERIFY(!favoritesCheckedWhenRun);
    QVERIFY(!favorites->isChecked());
    QVERIFY(search->isChecked());
    QVERIFY(!history->isChecked());
}

void TestActionManager::updateHandlersRunWhenIdle()
{
    ActionManager manager;
    int passes = 0;
    QEventLoop loop;
    // A std::function, so the second part of the test can replace the condition that ends the loop
    // while the attached handler stays the same.
    std::function<bool()> done = [&] { return passes >= 1; };
    // The third argument is the update handler, which the idle pass calls with the command's
    // action. It counts the pass, disables the command and quits the loop once done() holds.
    manager.attach(QStringLiteral("actClose"), [] {}, [&](QAction *action) {
        ++passes;
        action->setEnabled(false);
        if (done())
            loop.quit();
    });
    // Attaching has enabled the command and no pass has run yet, so the handler's
    // setEnabled(false) shows only after the loop below.
    QVERIFY(manager.action(QStringLiteral("actClose"))->isEnabled());

    QVERIFY(runUntilQuit(loop, 5000));
    QVERIFY(passes >= 1);
    QVERIFY(!manager.action(QStringLiteral("actClose"))->isEnabled());

    // With nothing happening the loop sleeps instead of running the pass over and over: up to
    // a wake-up a second later and the pass after it, the pass runs twice at most.
    const int before = passes;
    bool woken = false;
    QTimer::singleShot(1000, &loop, [&woken] { woken = true; });
    // The timer only sets the flag; the loop ends in the pass that follows it. With passes at 1,
    // one pass on entering the loop makes 2 and the one after the wake-up makes 3, a difference of
    // 2.
    done = [&woken] { return woken; };
    QVERIFY(runUntilQuit(loop, 5000));
    QVERIFY2(passes - before <= 2, qPrintable(QString::number(passes - before)));
}

void TestActionManager::shortcutRunsTheCommand()
{
    ActionManager manager;
    QMainWindow window;
    window.setMenuBar(manager.MainMenuBar());
    manager.installShortcuts(&window);
    window.show();
    window.activateWindow();
    // Qt matches window shortcuts against the active window, so keys sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QAction *fullScreen = manager.action(QStringLiteral("actFullScreen"));
    QAction *viewItem = itemAt(manager.MainMenuBar(), {QStringLiteral("查看(V)"), QStringLiteral("全屏(F)")});
    QVERIFY(viewItem);

    // Not attached: disabled, so the key does nothing.
    QTest::keyClick(&window, Qt::Key_F11);
    // F11 belongs to an auto-check command, so a key that got through would have left a mark.
    QVERIFY(!fullScreen->isChecked());

    int runs = 0;
    manager.attach(QStringLiteral("actFullScreen"), [&] { ++runs; });
    QTest::keyClick(&window, Qt::Key_F11);
    // Exactly one run per key press, although the command also has an entry in the window's menu
    // bar.
    QCOMPARE(runs, 1);
    QVERIFY(fullScreen->isChecked());
    QVERIFY(viewItem->isChecked());
    // The second press flips the mark back, and the menu entry follows.
    QTest::keyClick(&window, Qt::Key_F11);
    QCOMPARE(runs, 2);
    QVERIFY(!viewItem->isChecked());

    // A command that is not auto-check keeps its mark when its key runs it.
    bool checkedWhenRun = true;
    QAction *newPage = manager.action(QStringLiteral("actNew"));
    manager.attach(QStringLiteral("actNew"), [&] { checkedWhenRun = newPage->isChecked(); });
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    // The flag began as true, so false also proves that Ctrl+N reached the handler.
    QVERIFY(!checkedWhenRun);
    QVERIFY(!newPage->isChecked());
}

void TestActionManager::defaultEntryIsBold()
{
    ActionManager manager;
    // The blank at the end belongs to the caption; captions are compared whole, so leaving it out
    // would find nothing.
    QAction *showHide = itemAt(manager.PopupMenus(), {QStringLiteral("TrayIconMenu"), QStringLiteral("隐藏Pomelo(H) ")});
    QAction *closeAll = itemAt(manager.PopupMenus(), {QStringLiteral("TrayIconMenu"), QStringLiteral("全部关闭(L)")});
    QVERIFY(showHide);
    QVERIFY(closeAll);
    QVERIFY(!showHide->font().bold());

    // The mark is set on the command and shows as bold type on its item. closeAll serves as the
    // control: its command is not marked, so its font must not change.
    setDefaultEntry(manager.action(QStringLiteral("actShowHide")), true);
    QVERIFY(showHide->font().bold());
    QVERIFY(!closeAll->font().bold());
    QVERIFY(isDefaultEntry(manager.action(QStringLiteral("actShowHide"))));

    // The mark shows on every item of the command, also on one made later.
    QMenu menu;
    QAction *later = addItem(&menu, manager.action(QStringLiteral("actShowHide")));
    QVERIFY(later->font().bold());

    // Clearing the mark has to reach the item added a moment ago as well as the one built with the
    // bars.
    setDefaultEntry(manager.action(QStringLiteral("actShowHide")), false);
    QVERIFY(!showHide->font().bold());
    QVERIFY(!later->font().bold());
}

void TestActionManager::runTimeActionsAndTheirItems()
{
    ActionManager manager;
    QAction *back = itemAt(manager.MainToolBar(), {QStringLiteral("后退")});
    QVERIFY(back && back->menu());
    // The button runs its command; its arrow opens the drop-down.
    auto *button = qobject_cast<QToolButton *>(manager.MainToolBar()->widgetForAction(back));
    QVERIFY(button);
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    QMenu *dropDown = back->menu();
    QCOMPARE(dropDown->actions().size(), 1);

    // Emptied first, so that the later comparisons of the drop-down's contents see only what this
    // test adds.
    removeItems(dropDown);
    QVERIFY(dropDown->actions().isEmpty());

    int travelled = 0;
    const QString title = QStringLiteral("R&D 部门");
    // The title is 8 bytes, well below 40, so nothing is cut and only the ampersand is doubled:
    // "R&&D 部门". The address given here turns up as the tool tip of the item.
    QAction *entry = manager.alMain().add(ShortCaption(title, 40), 17, QStringLiteral("http://127.0.0.1/"),
                                          [&] { ++travelled; });
    QCOMPARE(imageIndexOf(entry), 17);
    QVERIFY(!entry->icon().isNull());
    // The entry's text already holds a doubled ampersand and limit 0 doubles again without
    // cutting, so two become four in the item's caption.
    QAction *item = addItem(dropDown, entry, ShortCaption(entry->text(), 0));
    QCOMPARE(item->text(), QStringLiteral("R&&&&D 部门"));
    QCOMPARE(imageIndexOf(item), 17);
    QCOMPARE(item->toolTip(), QStringLiteral("http://127.0.0.1/"));
    QCOMPARE(dropDown->actions(), QList<QAction *>{item});

    item->trigger();
    QCOMPARE(travelled, 1);

    // A freed action is gone once the loop has run; its item is left without a command.
    const QPointer<QAction> freed = entry;
    // free() takes the action off the list at once but leaves its deletion to a deferred event, so
    // the list is empty before the object is gone.
    manager.alMain().free(entry);
    QVERIFY(manager.alMain().actions().isEmpty());
    // Naming the event type makes Qt carry out deferred deletions right here, with no event loop
    // running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(freed.isNull());
    // The item outlives its command and can still be chosen; doing so must run nothing, so the
    // count stays at 1.
    item->trigger();
    QCOMPARE(travelled, 1);

    // A negative picture index is kept and can be read back, but gives no icon.
    QAction *placeholder = addPlainItem(dropDown, QStringLiteral("[Dummy]"), -4);
    QCOMPARE(imageIndexOf(placeholder), -4);
    QVERIFY(placeholder->icon().isNull());
    // The drop-down holds item at position 0 and the placeholder at 1. With 1 as the second
    // argument the first stays and the placeholder goes.
    removeItems(dropDown, 1);
    QCOMPARE(dropDown->actions(), QList<QAction *>{item});
}

// The tests build menus, tool bars and a window, so they need the full application object this
// macro creates.
QTEST_MAIN(TestActionManager)
#include "tst_actionmanager.moc"
