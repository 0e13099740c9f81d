// The item tree of every action bar, checked against the published outlines: each
// line is an item's caption, then its command, shown shortcut, image, and whether it
// is an icon-only button or hidden.
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace commands;

// Flattens the item tree of ten action bars into indented text and compares each with a stored
// outline. barTrees_data supplies a bar's index, window title and outline; for each row barTrees
// builds its own ActionManager, checks that the bar is the right one, has describe walk its items
// depth first, and compares the lines in order. The outlines must match what describe writes to
// the character, so a change to its wording, order of facts or indent has to be made in the
// outlines too.
class TestActionBarTrees : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with barTrees by the _data suffix and runs barTrees once for each row
    // added here.
    void barTrees_data();
    void barTrees();
};

namespace {

// Appends one line per item to lines and calls itself for submenus. The container is the widget
// that holds the items: it decides whether a picture is expected and whether an item can have a
// tool button, so a nested call passes the submenu and not the bar.
void describe(QWidget *container, const QList<QAction *> &items, int depth, QStringList &lines)
{
    // Two spaces per level: an entry at depth 2, such as actNewBlank under File and New, gets
    // four.
    const QString indent(depth * 2, QLatin1Char(' '));
    for (QAction *item : items) {
        // A separator ends here, before any other fact is read, so a hidden one would print the
        // same line as a visible one.
        if (item->isSeparator()) {
            lines << indent + QStringLiteral("separator");
            continue;
        }
        QStringList facts;
        // An item that is no ActionItem, or has no command behind it, contributes no name. Plain
        // submenu headings such as "文件(&F)" therefore show just their caption.
        if (auto *actionItem = qobject_cast<ActionItem *>(item); actionItem && actionItem->action())
            facts << actionItem->action()->objectName();
        // This is the item's own shortcut, not the command's. The Back entry in the main menu
        // prints Ctrl+Left, while the toolbar button for the same actBack prints none.
        if (!item->shortcut().isEmpty())
            facts << item->shortcut().toString(QKeySequence::PortableText);
        // Image 0 is a real picture, used by "新建", so the test is for zero or more; a negative
        // index means no image.
        if (const int image = imageIndexOf(item); image >= 0) {
            // Items directly on a menu bar may have an index without a picture. Elsewhere a null
            // icon adds " without picture", which no outline contains, so the comparison fails on
            // that very line.
            const bool pictureExpected = !qobject_cast<QMenuBar *>(container);
            facts << QStringLiteral("image %1").arg(image)
                         + (pictureExpected && item->icon().isNull() ? QStringLiteral(" without picture") : QString());
        }
        // Just the top level of a toolbar gets this far. In a nested call the container is a menu,
        // the cast gives null and no button style is looked up.
        if (auto *bar = qobject_cast<QToolBar *>(container)) {
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(item));
            if (button && button->toolButtonStyle() == Qt::ToolButtonIconOnly)
                facts << QStringLiteral("icon only");
        }
        // Hidden items stay in the outline with a mark, so an item that wrongly appears or
        // disappears changes its line.
        if (!item->isVisible())
            facts << QStringLiteral("hidden");
        // The quotes make trailing spaces count: the caption of actSaveExit in the File menu ends
        // in two.
        QString line = indent + QLatin1Char('"') + item->text() + QLatin1Char('"');
        if (!facts.isEmpty())
            line += QStringLiteral(" — ") + facts.join(QStringLiteral(", "));
        // The parent's line goes in before the call for its submenu, which gives the outline its
        // order of parent first, children below.
        lines << line;
        if (item->menu())
            describe(item->menu(), item->menu()->actions(), depth + 1, lines);
    }
}

} // namespace

void TestActionBarTrees::barTrees_data()
{
    // The column types must be those QFETCH asks for in barTrees, and each row must stream its
    // values in this order.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("outline");

    // The raw string needs the tree delimiter because captions such as "文件(&F)" contain a closing
    // parenthesis followed by a quote, which would end a plain raw string. Spaces inside it count,
    // so outline lines start at the left margin whatever the indent of the code.
    QTest::newRow("MainMenuBar") << 0 << QStringLiteral("")
                          << QStringLiteral(R"tree("文件(&F)"
  "新建(&N)" — image 0
    "空白页(&B)" — actNewBlank
    "当前页(&C)" — actNewCurrent
    "主页(&H)" — actNewHomepage
    separator
    "来自剪贴板(&F)" — actNewClipboard
  "打开(&O)" — actOpen, Ctrl+O
  "打开最近的" — actRecents
    "(空)"
  "保存(&S)" — actSave, Ctrl+S
  separator
  "关闭(&C)" — actClose, Ctrl+F4
  "全部关闭(&L)" — actCloseAll, Ctrl+Shift+F4
  "除当前页全部关闭(&E)" — actCloseExcept
  "关闭选中的..." — actCloseChecked
  separator
  "脱机工作(&W)" — actOffline, image 29
  "属性(&R)" — actProperties
  separator
  "页面设置(&A)" — actPageSetup
  "打印预览(&I)" — actPrintPreview
  "打印" — actPrintDlg, Ctrl+P, image 10
  separator
  "发送链接..." — actSendLink
  separator
  "保存所有打开的页面并退出(&V)  " — actSaveExit
  "退出(&X)" — actExit, image 28
"编辑(&E)"
  "复制(&C)" — actCopy, Ctrl+C
  "剪切(&U)" — actCut, Ctrl+X
  "粘贴(&P)" — actPaste, Ctrl+V
  separator
  "全选(&S)" — actSelectAll, Ctrl+A
  separator
  "在此页查找(&F)..." — actFind, Ctrl+F
"查看(&V)"
  "标准按钮(&S)" — actStandardButtons
  "地址栏(&A)" — actAddressBar
  "链接(&L)" — actLinksBar
  "窗口栏(&W)" — actPageTabs
  "状态栏(&T)" — actStatusBar
  separator
  "搜索区(&R)" — actSearchBand, image 6
  "收藏区(&V)" — actFavoritesBand, image 7
  "历史区(&H)" — actHistoryBand, image 8
  separator
  "文字大小(&X)"
    "最大(&L)" — actTSLargest
    "较大(&A)" — actTSLarger
    "中等(&M)" — actTSMedium
    "较小(&S)" — actTSSmaller
    "最小(&E)" — actTSSmallest
  "语言编码(&N)"
    "&English" — actLEnglish
    separator
    "&Central European" — actLCentralEuropean
    "&Western European" — actLWesternEuropean
    separator
    "简体中文(&H)" — actLChineseSimplified
    "繁体中文(&I)" — actLChineseTraditional
    separator
    "&Japanese" — actLJapanese
    "&Korean" — actLKorean
    "&Thai" — actLThai
    separator
    "&Arabic" — actLArabic
    "&Baltic" — actLBaltic
    "C&yrillic" — actLCyrillic
    "&Greek" — actLGreek
    "Heb&rew" — actLHebrew
    "T&urkish" — actLTurkish
    "&Vietnamese" — actLVietnamese
  separator
  "源文件(&O)" — actSource
  "全屏(&F)" — actFullScreen, F11
"导航(&N)"
  "后退" — actBack, Ctrl+Left, image 1
  "前进" — actForward, Ctrl+Right, image 2
  separator
  "主页" — actHome, Ctrl+Home, image 5
  separator
  "停止" — actStop, Esc, image 3
  "全部停止" — actStopAll, Shift+Esc
  "刷新(&R)" — actRefresh, F5, image 4
  "全部刷新(&E)" — actRefreshAll, Shift+F5
  separator
  "前一窗口(&P)" — actPreviousPage, Ctrl+Up, image 14
  "后一窗口(&N)" — actNextPage, Ctrl+Down, image 15
"收藏夹(&A)"
  "添加到收藏夹(&A)..." — actAddFavorites, image 18
  "整理收藏夹(&O)..." — actOrganizeFavorites, image 19
  "导入收藏夹(&I)" — actImportFavorites
  "导出收藏夹(&E)" — actExportFavorites
  separator
"工具(&T)"
  "邮件" — actMailMenu, image 11
    "新邮件(&N)..." — actNewMessage
    "发送链接(&S)..." — actSendLink
    separator
    "阅读邮件(&R)" — actReadMail
  "邮件" — actWebMail, image 11, hidden
  "清除记录(&C)" — actClearRecords, image 24
    "清除键入地址(&C)" — actClearTypedAddress
    "清除最近的页面(&L)" — actClearRecents
    "清除自动执行的口令(&E)" — actClearACPW
    "清除Cookies(&A)" — actClearCookies
    "清除访问网址的历史记录(&R)" — actClearHistory
    "清楚Internet临时文件(&T)" — actClearTemp
  separator
  "在前景打开弹出页面(&O)" — actPopupForeground
  "过滤不必要的弹出页面(&B)" — actStopPopup, image 13
  "允许图片(&L)" — actAllowPictures, image 12
  "允许声音(&S)" — actAllowSounds, image 40
  "允许视频(&W)" — actAllowVideos, image 42
  separator
  "&Pomelo 选项..." — actPOMELOOptions, image 20
  "I&nternet 选项..." — actInternetOptions, image 41
"窗口(&W)"
  "阶梯排列(&C)" — actCascade
  "纵向平铺(&T)" — actTileHorizontally
  "垂直排列(&I)" — actTileVertically
  "排列图标(&A)" — actArrangeIcons
  separator
  "全部最大化(&X)" — actMaximizeAll
  "全部还原(&R)" — actRestoreAll
  "全部最小化(&M)" — actMinimizeAll
  separator
  "全部关闭(&L)" — actCloseAll, Ctrl+Shift+F4
  "除了当前页全部关闭(&O)" — actCloseExcept
  "关闭选中的(&S)..." — actCloseChecked
"帮助(&H)"
  "帮助(&H)" — actHelp, F1, image 43
  "最有用的提示(&M)..." — actTips
  separator
  "为 Pomelo 捐款(&D)" — actDonate
  separator
  "&Pomelo 主页" — actPOMELOHOME
  "检测新版本(&C)" — actCheckNew
  separator
  "给作者提建议(&S)" — actComments, image 44
  separator
  "关于..." — actAbout, image 39)tree");
    // Items carry their own captions: actPreviousPage reads "前一页(&V)" here and "前一窗口(&P)" in the
    // main menu. None of these buttons shows a shortcut.
    QTest::newRow("MainToolBar") << 1 << QStringLiteral("")
                          << QStringLiteral(R"tree("后退" — actBack, image 1
  "虚设" — hidden
"前进" — actForward, image 2
  "虚设(&D)"
"停止" — actStop, image 3, icon only
"刷新" — actRefresh, image 4, icon only
"主页" — actHome, image 5, icon only
separator
"搜索(&E)" — actSearchBand, image 6, icon only
"收藏(&A)" — actFavoritesBand, image 7, icon only
"历史(&I)" — actHistoryBand, image 8, icon only
separator
"全屏(&U)" — actFullScreen, image 9, icon only
"打印(&P)" — actPrint, image 10, icon only
"邮件" — actMail, image 11
  "新邮件(&N)..." — actNewMessage
  "发送链接(&S)..." — actSendLink
  separator
  "阅读邮件(&R)..." — actReadMail
"邮件" — actWebMail, image 11, hidden
separator
"过滤" — actStopPopup, image 13
separator
"前一页(&V)" — actPreviousPage, image 14, icon only
"后一页(&X)" — actNextPage, image 15, icon only
separator
"新建" — actNew, image 0
  "空白页(&B)" — actNewBlank
  "当前页(&C)" — actNewCurrent
  "主页(&H)" — actNewHomepage
  separator
  "来自剪贴板(&F)" — actNewClipboard)tree");
    QTest::newRow("GoBar") << 2 << QStringLiteral("")
                          << QStringLiteral(R"tree("Go" — actGO, image 16
  "打开" — actOpenAddress
  "在新窗口打开(&O)" — actOpenAddressNew
  separator
  "来自剪贴板(&F)" — actGoFromClipboard)tree");
    // The last separator stands at depth 0, on the bar itself; the two before it belong to the
    // submenu of actLinks.
    QTest::newRow("LinksMenu") << 3 << QStringLiteral("链接菜单")
                          << QStringLiteral(R"tree("链接" — actLinks, image 17
  "添加链接..." — actAddLink, image 30
  "整理链接..." — actOrganizeLinks, image 31
  separator
  "打开此文件夹的所有链接" — actOpenAllLinks
  separator
separator)tree");
    // An empty outline states that the bar has no items at all.
    QTest::newRow("LinkFoldersBar") << 4 << QStringLiteral("链接文件夹")
                          << QStringLiteral("");
    QTest::newRow("LinkButtonsBar") << 5 << QStringLiteral("")
                          << QStringLiteral("");
    // Four menus share this bar as its top-level items, and one command may appear in several of
    // them, as actCloseAll does.
    QTest::newRow("PopupMenus") << 6 << QStringLiteral("弹出菜单")
                          << QStringLiteral(R"tree("标号范围菜单(&T)"
  "添加到(&)"
    "添加到收藏夹..." — actCAddFavorites, image 18
    "添加到链接..." — actCAddLinks, image 30
  separator
  "关闭全部(&L)" — actCloseAll, Ctrl+Shift+F4
  "关闭除此以外的全部窗口" — actCCloseExcept
  "关闭选中的(&S)..." — actCloseChecked
  separator
  "&副本" — actCDuplicate
  "刷新(&E)" — actCRefresh, image 4
  separator
  "恢复(&R)" — actCRestore, image 35
  "最小化(&M)" — actCMinimize, image 36
  "最大化(&A)" — actCMaximize, image 37
  separator
  "关闭(&C)" — actCClose, image 38
"T&rayIconMenu"
  "隐藏Pomelo(&H) " — actShowHide
  separator
  "全部关闭(&L)" — actCloseAll, Ctrl+Shift+F4
  "全部刷新(&R)" — actRefreshAll, Shift+F5
  "脱机工作(&W)" — actOffline, image 29
  separator
  "过滤不必要的弹出页(&B)" — actStopPopup, image 13
  "允许图片(&O)" — actAllowPictures, image 12
  "允许声音(&S)" — actAllowSounds, image 40
  "允许视频(&V)" — actAllowVideos, image 42
  separator
  "&Pomelo 选项..." — actPOMELOOptions, image 20
  "自定义托盘图标(&C)..." — actCustomizeTrayIcon, image 22
  separator
  "关于 Pomelo(&A)..." — actAbout, image 39
  separator
  "保存所有页面并退出" — actSaveExit
  "退出" — actExit, image 28
"收藏范围(&F)"
  "打开" — actFavoOpen
  "在新窗口打开" — actFavoOpenNew
"历史范围(&H)"
  "打开(&O)" — actHistOpen
  "在新窗口打开" — actHistOpenNew)tree");
    QTest::newRow("ToolBarSearch") << 7 << QStringLiteral("")
                          << QStringLiteral(R"tree("重置" — actResetSearch, image 45
"清除关键字" — actClearKeywords, image 24)tree");
    QTest::newRow("ToolBarFavorites") << 8 << QStringLiteral("")
                          << QStringLiteral(R"tree("添加..." — actAddFavorites, image 18
"整理..." — actOrganizeFavorites, image 19)tree");
    // The image belongs to the item as well: actClearHistory has image 24 here but none in the
    // main menu.
    QTest::newRow("ToolBarHistory") << 9 << QStringLiteral("")
                          << QStringLiteral(R"tree("搜索" — actHSearch, image 46
"清除历史" — actClearHistory, image 24)tree");
}

void TestActionBarTrees::barTrees()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QString, outline);

    // A new manager for each row keeps one bar's checks from affecting the next.
    ActionManager manager;
    QWidget *bar = manager.actionBar(index);
    // QVERIFY returns from the test on failure, so a missing bar stops here before it is used.
    QVERIFY(bar);
    // The row's name doubles as the expected object name, so renaming a row changes what is
    // tested.
    QCOMPARE(bar->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(bar->windowTitle(), title);
    // The lookup is checked in reverse too: the widget has to lead back to the index it came from.
    QCOMPARE(FindActionBar(manager, bar), index);

    QStringList lines;
    describe(bar, bar->actions(), 0, lines);
    // Splitting an empty string gives a list with one empty string, not an empty list. Without
    // this case the two bars with no items would be expected to give one line and would fail.
    const QStringList expected = outline.isEmpty() ? QStringList() : outline.split(QLatin1Char('\n'));
    // The shared part is compared before the lengths, so a failure shows the first line that
    // differs instead of two bare counts. The smaller size keeps both indexes in range.
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    // Catches items missing from the end or added there, which the loop above doesn't reach.
    QCOMPARE(lines.size(), expected.size());
}

// Creates the application object before the tests run, which the widgets built by ActionManager
// need. The moc file is included after it because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TestActionBarTrees)
#include "tst_actionbartrees.moc"
