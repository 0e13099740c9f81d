// Finding bars and items, stripping the tool bar's accelerators and showing a
// context menu, on the real bars of the action manager.
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace commands;

// The expected positions are those of the bars the manager builds, so adding or moving an entry
// there means changing the numbers here.
class TestMenuHelpers : public QObject
{
    Q_OBJECT
private slots:
    void findActionBar();
    void findItemByCaption_data();
    void findItemByCaption();
    void findItemByCaptionInsideAnItem();
    void stripToolBarAccelerators();
    void showActionPopupRunsTheChosenCommand();
};

void TestMenuHelpers::findActionBar()
{
    ActionManager manager;
    // The result is the index that actionBar() takes.
    QCOMPARE(FindActionBar(manager, manager.MainMenuBar()), 0);
    QCOMPARE(FindActionBar(manager, manager.PopupMenus()), 6);
    QCOMPARE(FindActionBar(manager, manager.ToolBarHistory()), 9);
    // A bar the manager does not own gives -1, and so does a null pointer.
    QToolBar stranger;
    QCOMPARE(FindActionBar(manager, &stranger), -1);
    QCOMPARE(FindActionBar(manager, nullptr), -1);
}

void TestMenuHelpers::findItemByCaption_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("position");

    QTest::newRow("File menu") << "MainMenuBar" << "文件(F)" << 0;
    QTest::newRow("Favorites menu") << "MainMenuBar" << "收藏夹(A)" << 4;
    // Ampersands are removed from the items' captions but not from the text searched for, so a
    // caption written with one matches nothing.
    QTest::newRow("the caption with its ampersand") << "MainMenuBar" << "文件(&F)" << -1;
    QTest::newRow("only the whole caption") << "MainMenuBar" << "文件" << -1;
    QTest::newRow("Back button") << "MainToolBar" << "后退" << 0;
    QTest::newRow("Forward button") << "MainToolBar" << "前进" << 1;
    QTest::newRow("tray menu") << "PopupMenus" << "TrayIconMenu" << 1;
    QTest::newRow("history menu") << "PopupMenus" << "历史范围(H)" << 3;
    // This is the name by which popupMenu() finds the menu, not the caption it shows, so a search
    // by caption misses it.
    QTest::newRow("missing") << "PopupMenus" << "TabContextMenu" << -1;
    // The caption exists on the main tool bar; the search must stay within the bar it was given.
    QTest::newRow("empty bar") << "LinkButtonsBar" << "后退" << -1;
}

void TestMenuHelpers::findItemByCaption()
{
    QFETCH(QString, bar);
    QFETCH(QString, caption);
    QFETCH(int, position);

    ActionManager manager;
    QWidget *barWidget = nullptr;
    for (int i = 0; i < manager.actionBarCount(); ++i) {
        if (manager.actionBar(i)->objectName() == bar)
            barWidget = manager.actionBar(i);
    }
    QVERIFY(barWidget);
    QCOMPARE(FindItemByCaption(barWidget, caption), position);
}

void TestMenuHelpers::findItemByCaptionInsideAnItem()
{
    ActionManager manager;
    QAction *file = manager.MainMenuBar()->actions().at(0);
    // Given an item, the search covers the entries of that item's menu, and the position counts
    // within that menu.
    QCOMPARE(FindItemByCaption(file, QStringLiteral("打开最近的")), 2);
    QCOMPARE(FindItemByCaption(file, QStringLiteral("没有这一项")), -1);

    // Several equal captions: the first one counts.
    QAction *view = manager.MainMenuBar()->actions().at(2);
    QAction *encoding = view->menu()->actions().at(FindItemByCaption(view, QStringLiteral("语言编码(N)")));
    QCOMPARE(FindItemByCaption(encoding, QStringLiteral("English")), 0);

    // An item without children and no item at all have nothing to find.
    QAction *open = file->menu()->actions().at(FindItemByCaption(file, QStringLiteral("打开(O)")));
    // The item's own caption is not found, because only its children are searched and it has none.
    QCOMPARE(FindItemByCaption(open, QStringLiteral("打开(O)")), -1);
    // The cast chooses the overload; a bare nullptr would fit more than one.
    QCOMPARE(FindItemByCaption(static_cast<QAction *>(nullptr), QStringLiteral("x")), -1);
    // One menu reached in two ways, by name and by the caption it shows. An unknown name gives
    // nullptr.
    QCOMPARE(manager.popupMenu(QStringLiteral("TabContextMenu")),
             manager.PopupMenus()->actions().at(FindItemByCaption(manager.PopupMenus(), QStringLiteral("标号范围菜单(T)"))));
    QCOMPARE(manager.popupMenu(QStringLiteral("NoSuchMenu")), nullptr);
}

void TestMenuHelpers::stripToolBarAccelerators()
{
    ActionManager manager;
    QToolBar *bar = manager.MainToolBar();
    QAction *forward = bar->actions().at(FindItemByCaption(bar, QStringLiteral("前进")));

    StripToolBarAccelerators(bar);
    // The captions are collected to show that only the ampersand goes: the letter in brackets
    // stays.
    QStringList captions;
    for (QAction *item : bar->actions()) {
        QVERIFY2(!item->text().contains(QLatin1Char('&')), qPrintable(item->text()));
        captions << item->text();
    }
    QVERIFY(captions.contains(QStringLiteral("搜索(E)")));
    QVERIFY(captions.contains(QStringLiteral("后一页(X)")));
    // Only the top level: the drop-down entries keep their accelerators.
    QCOMPARE(forward->menu()->actions().at(0)->text(), QStringLiteral("虚设(&D)"));
    // A stripped caption is the item's own: a later caption of the command does not bring "&" back.
    manager.action(QStringLiteral("actSearchBand"))->setText(QStringLiteral("搜索区(&R)"));
    // If the button followed its command's new caption, this search would give -1 and at() would
    // fail.
    QCOMPARE(bar->actions().at(FindItemByCaption(bar, QStringLiteral("搜索(E)")))->text(), QStringLiteral("搜索(E)"));
}

void TestMenuHelpers::showActionPopupRunsTheChosenCommand()
{
    ActionManager manager;
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    int closes = 0;
    // Without a handler the entry would be disabled and the key below would choose nothing.
    manager.attach(QStringLiteral("actCClose"), [&] { ++closes; });
    QAction *tabMenu = manager.popupMenu(QStringLiteral("TabContextMenu"));
    QVERIFY(tabMenu);
    // Remembered beforehand, to compare with the menu's contents after the pop-up has closed.
    const QList<QAction *> items = tabMenu->menu()->actions();

    const QPoint point(120, 80);
    QPointer<QMenu> shown;
    QPoint shownAt;
    QWidget *shownParent = nullptr;
    // ShowActionPopup() returns only after the menu has closed, so the key press is queued
    // beforehand and delivered by the event loop the pop-up runs. The locals captured by reference
    // stay alive during that call.
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!shown)
            return;
        // Position and parent are read while the menu is open, since it no longer exists once the
        // call returns.
        shownAt = shown->geometry().topLeft();
        shownParent = shown->parentWidget();
        // The accelerator of the close entry: it chooses the entry and thereby closes the menu,
        // which lets the blocked call go on.
        QTest::keyClick(shown, Qt::Key_C);
    });
    ShowActionPopup(&owner, tabMenu, point);

    // A default QPoint is (0, 0), so this fails if no pop-up was found. The chosen point is away
    // from the origin for that reason.
    QVERIFY(!shownAt.isNull());
    // A pop-up's geometry is in screen coordinates, so the point is taken as a screen position and
    // not shifted by the owner's.
    QCOMPARE(shownAt, point);
    QCOMPARE(shownParent, &owner);
    QCOMPARE(closes, 1);
    // The pointer cleared itself, so the temporary menu was deleted and not merely hidden.
    QVERIFY(shown.isNull());
    // The pop-up borrowed the items; the context menu still has all of them.
    QCOMPARE(tabMenu->menu()->actions(), items);
}

QTEST_MAIN(TestMenuHelpers)
#include "tst_menuhelpers.moc"
