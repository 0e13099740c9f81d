// The command catalogue and the bars' item trees, checked against the published
// tables: one row per command, one outline per bar.
#include "ui/commands/ActionItem.h"
#include "ui/commands/ActionManager.h"
#include "ui/commands/Command.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace commands;

class TestActionCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void catalogue_data();
    void catalogue();
    void catalogueHoldsNothingElse();
    void barTrees_data();
    void barTrees();
};

namespace {

int g_position = 0;

// One command as the catalogue lists it; flags as written there ("auto-check, group 5, tag 4").
void row(const char *name, const char *caption, const char *shortcut, const char *hint, int image,
         const char *flags)
{
    bool autoCheck = false, checked = false, hidden = false;
    int group = 0, tag = 0;
    for (const QString &flag : QString::fromUtf8(flags).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = flag.trimmed().split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("auto-check"))
            autoCheck = true;
        else if (words.at(0) == QLatin1String("checked"))
            checked = true;
        else if (words.at(0) == QLatin1String("hidden"))
            hidden = true;
        else if (words.at(0) == QLatin1String("group"))
            group = words.at(1).toInt();
        else if (words.at(0) == QLatin1String("tag"))
            tag = words.at(1).toInt();
        else
            qFatal("unknown flag %s", qPrintable(flag));
    }
    QTest::newRow(name) << g_position++ << QString::fromUtf8(caption) << QString::fromUtf8(shortcut)
                        << QString::fromUtf8(hint) << image << autoCheck << checked << group << tag << hidden;
}

void describe(QWidget *container, const QList<QAction *> &items, int depth, QStringList &lines)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    for (QAction *item : items) {
        if (item->isSeparator()) {
            lines << indent + QStringLiteral("separator");
            continue;
        }
        QStringList facts;
        if (auto *actionItem = qobject_cast<ActionItem *>(item); actionItem && actionItem->action())
            facts << actionItem->action()->objectName();
        if (!item->shortcut().isEmpty())
            facts << item->shortcut().toString(QKeySequence::PortableText);
        if (const int image = imageIndexOf(item); image >= 0) {
            const bool pictureExpected = !qobject_cast<QMenuBar *>(container);
            facts << QStringLiteral("image %1").arg(image)
                         + (pictureExpected && item->icon().isNull() ? QStringLiteral(" without picture") : QString());
        }
        if (auto *bar = qobject_cast<QToolBar *>(container)) {
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(item));
            if (button && button->toolButtonStyle() == Qt::ToolButtonIconOnly)
                facts << QStringLiteral("icon only");
        }
        if (!item->isVisible())
            facts << QStringLiteral("hidden");
        QString line = indent + QLatin1Char('"') + item->text() + QLatin1Char('"');
        if (!facts.isEmpty())
            line += QStringLiteral(" — ") + facts.join(QStringLiteral(", "));
        lines << line;
        if (item->menu())
            describe(item->menu(), item->menu()->actions(), depth + 1, lines);
    }
}

} // namespace

void TestActionCatalogue::catalogue_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("autoCheck");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("hidden");

    g_position = 0;
    // name, caption, shortcut, hint, image, flags
    row("actNewCurrent", "当前页", "", "", -1, "");
    row("actNewBlank", "空白页", "", "", -1, "");
    row("actNewHomepage", "主页", "", "", -1, "");
    row("actNewClipboard", "来自剪贴板", "", "", -1, "");
    row("actOpen", "打开", "Ctrl+O", "", -1, "");
    row("actSave", "保存", "Ctrl+S", "", -1, "");
    row("actClose", "关闭", "Ctrl+F4", "", -1, "");
    row("actCloseAll", "全部关闭", "Ctrl+Shift+F4", "", -1, "");
    row("actCloseExcept", "除当前页外全部关闭", "", "", -1, "");
    row("actOffline", "脱机工作", "", "", 29, "");
    row("actProperties", "属性", "", "", -1, "");
    row("actPageSetup", "页面设定", "", "", -1, "");
    row("actPrintPreview", "打印预览", "", "", -1, "");
    row("actPrint", "打印(&T)", "", "打印", 10, "");
    row("actSaveExit", "保存所有页面并退出", "", "", -1, "");
    row("actExit", "退出", "", "", 28, "");
    row("actCopy", "复制", "Ctrl+C", "", -1, "");
    row("actCut", "剪切", "Ctrl+X", "", -1, "");
    row("actPaste", "粘贴", "Ctrl+V", "", -1, "");
    row("actSelectAll", "全部选中", "Ctrl+A", "", -1, "");
    row("actFind", "在此页查找", "Ctrl+F", "", -1, "");
    row("actStandardButtons", "标准按钮", "", "", -1, "auto-check");
    row("actAddressBar", "地址栏", "", "", -1, "auto-check");
    row("actLinksBar", "链接", "", "", -1, "auto-check");
    row("actStatusBar", "状态栏", "", "", -1, "auto-check");
    row("actPageTabs", "换页", "", "", -1, "auto-check");
    row("actSource", "源文件", "", "", -1, "");
    row("actFullScreen", "全屏", "F11", "全屏", 9, "auto-check");
    row("actBack", "后退", "Ctrl+Left", "后退", 1, "");
    row("actForward", "前进", "Ctrl+Right", "前进", 2, "");
    row("actHome", "主页", "Ctrl+Home", "主页", 5, "");
    row("actStop", "停止", "Esc", "停止", 3, "");
    row("actStopAll", "全部停止", "Shift+Esc", "", -1, "");
    row("actRefresh", "刷新", "F5", "刷新", 4, "");
    row("actRefreshAll", "全部刷新", "Shift+F5", "", -1, "");
    row("actPreviousPage", "前一窗口", "Ctrl+Up", "前一窗口", 14, "");
    row("actNextPage", "后一窗口", "Ctrl+Down", "后一窗口", 15, "");
    row("actSearchBand", "搜索区", "", "搜索", 6, "group 4");
    row("actFavoritesBand", "收藏区", "", "收藏", 7, "group 4");
    row("actHistoryBand", "历史区", "", "历史", 8, "group 4");
    row("actAddFavorites", "添加到收藏夹...", "", "", 18, "");
    row("actOrganizeFavorites", "整理收藏夹...", "", "", 19, "");
    row("actStopPopup", "过滤", "", "过滤不必要的弹出页", 13, "auto-check");
    row("actAllowPictures", "允许图片", "", "", 12, "auto-check");
    row("actAllowVideos", "允许视频", "", "", 42, "auto-check");
    row("actAllowSounds", "允许声音", "", "", 40, "auto-check");
    row("actPOMELOOptions", "Pomelo 选项...", "", "", 20, "");
    row("actInternetOptions", "Internet 选项...", "", "", 41, "");
    row("actCascade", "阶梯排列", "", "", -1, "");
    row("actTileHorizontally", "纵向平铺", "", "", -1, "");
    row("actTileVertically", "垂直排列", "", "", -1, "");
    row("actArrangeIcons", "排列图标", "", "", -1, "");
    row("actMinimizeAll", "全部最小化", "", "", -1, "");
    row("actRestoreAll", "全部恢复", "", "", -1, "");
    row("actHelp", "帮助", "F1", "", 43, "");
    row("actComments", "向作者提建议", "", "", 44, "");
    row("actPOMELOHOME", "Pomelo 主页", "", "", -1, "");
    row("actCheckNew", "检测新版本", "", "", -1, "");
    row("actAbout", "关于 Pomelo...", "", "", 39, "");
    row("actNew", "新建", "Ctrl+N", "新窗口", 0, "");
    row("actMail", "邮件", "", "邮件", 11, "");
    row("actReadMail", "阅读邮件", "", "", -1, "");
    row("actNewMessage", "新邮件", "", "", -1, "");
    row("actSendLink", "发送链接", "", "", -1, "");
    row("actGO", "Go", "", "Go", 16, "");
    row("actImportFavorites", "导入收藏夹", "", "", -1, "");
    row("actExportFavorites", "导出收藏夹", "", "", -1, "");
    row("actRecents", "打开最近的", "", "", -1, "");
    row("actAddLink", "添加链接...", "", "", 30, "");
    row("actOrganizeLinks", "整理链接...", "", "", 31, "");
    row("actLinks", "链接", "", "全部链接", 17, "");
    row("actOpenAllLinks", "打开此文件夹的所有链接", "", "", -1, "");
    row("actCloseChecked", "关闭选中的...", "", "", -1, "");
    row("actCMaximize", "最大化", "", "", 37, "");
    row("actCMinimize", "最小化", "", "", 36, "");
    row("actCRestore", "恢复", "", "", 35, "");
    row("actCClose", "关闭", "", "", 38, "");
    row("actCRefresh", "刷新", "", "", 4, "");
    row("actCDuplicate", "副本", "", "", -1, "");
    row("actCCloseExcept", "关闭除此以外的全部窗口", "", "", -1, "");
    row("actCustomizeTrayIcon", "自定义托盘图标...", "", "", 22, "");
    row("actMaximizeAll", "全部最大化", "", "", -1, "");
    row("actShowHide", "隐藏Pomelo", "", "", -1, "");
    row("actFavoOpen", "打开", "", "", -1, "");
    row("actFavoOpenNew", "在新窗口打开", "", "", -1, "");
    row("actHistOpen", "打开", "", "", -1, "");
    row("actHistOpenNew", "在新窗口打开", "", "", -1, "");
    row("actClearRecords", "清除记录", "", "", 24, "");
    row("actClearTypedAddress", "清除键入地址", "", "", -1, "");
    row("actClearRecents", "清除最近的页面", "", "", -1, "");
    row("actClearACPW", "清除自动完成的口令", "", "", -1, "");
    row("actClearCookies", "清除Cookies", "", "", -1, "");
    row("actClearHistory", "清除访问网站的历史记录", "", "", 24, "");
    row("actClearTemp", "清除Internet临时文件", "", "", -1, "");
    row("actMailMenu", "邮件", "", "", 11, "");
    row("actWebMail", "邮件", "", "邮件", 11, "hidden");
    row("actPopupForeground", "在前景打开弹出页面", "", "", -1, "auto-check");
    row("actPrintDlg", "打印", "Ctrl+P", "", 10, "");
    row("actTSLargest", "最大", "", "", -1, "auto-check, group 5, tag 4");
    row("actTSLarger", "较大", "", "", -1, "auto-check, group 5, tag 3");
    row("actTSMedium", "中等", "", "", -1, "auto-check, checked, group 5, tag 2");
    row("actTSSmaller", "较小", "", "", -1, "auto-check, group 5, tag 1");
    row("actTSSmallest", "最小", "", "", -1, "auto-check, group 5");
    row("actLEnglish", "English", "", "", -1, "tag 1");
    row("actLWesternEuropean", "Western European", "", "", -1, "tag 2");
    row("actLCentralEuropean", "Central European", "", "", -1, "tag 3");
    row("actLChineseSimplified", "简体中文", "", "", -1, "tag 4");
    row("actLChineseTraditional", "繁体中文", "", "", -1, "tag 5");
    row("actLKorean", "Korean", "", "", -1, "tag 6");
    row("actLThai", "Thai", "", "", -1, "tag 7");
    row("actLJapanese", "Japanese", "", "", -1, "tag 8");
    row("actLArabic", "Arabic", "", "", -1, "tag 9");
    row("actLBaltic", "Baltic", "", "", -1, "tag 10");
    row("actLCyrillic", "Cyrillic", "", "", -1, "tag 11");
    row("actLGreek", "Greek", "", "", -1, "tag 12");
    row("actLHebrew", "Hebrew", "", "", -1, "tag 13");
    row("actLTurkish", "Turkish", "", "", -1, "tag 14");
    row("actLVietnamese", "Vietnamese", "", "", -1, "tag 15");
    row("actOpenAddressNew", "在新窗口打开", "", "", -1, "");
    row("actGoFromClipboard", "来自剪贴板", "", "", -1, "");
    row("actOpenAddress", "打开", "", "", -1, "");
    row("actResetSearch", "重置", "", "", 45, "");
    row("actClearKeywords", "清除关键字", "", "", 24, "");
    row("actHSearch", "搜索", "", "", 46, "auto-check");
    row("actCAddFavorites", "添加到收藏夹...", "", "", 18, "");
    row("actCAddLinks", "添加到链接...", "", "", 30, "");
    row("actDonate", "为 Pomelo 捐款", "", "", -1, "");
    row("actTips", "最有用的提示", "", "", -1, "");
}

void TestActionCatalogue::catalogue()
{
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, hint);
    QFETCH(int, image);
    QFETCH(bool, autoCheck);
    QFETCH(bool, checked);
    QFETCH(int, group);
    QFETCH(int, tag);
    QFETCH(bool, hidden);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    ActionManager manager;
    QAction *action = manager.action(name);
    QVERIFY(action);
    QCOMPARE(action->objectName(), name);
    QCOMPARE(manager.actions().indexOf(action), position);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(action->statusTip(), hint);
    if (!hint.isEmpty())
        QCOMPARE(action->toolTip(), hint);
    QCOMPARE(imageIndexOf(action), image);
    QCOMPARE(action->icon().isNull(), image < 0);
    QCOMPARE(action->isChecked(), checked);
    QCOMPARE(action->isVisible(), !hidden);
    QCOMPARE(action->data().toInt(), tag);
    QCOMPARE(qobject_cast<Command *>(action)->group(), group);

    // Executing changes the mark only for an auto-check command, and never clears
    // the mark of a checked radio command; the handler sees the mark as it ends up.
    const bool before = action->isChecked();
    const bool after = autoCheck ? (group > 0 && before) || !before : before;
    bool seen = !after;
    manager.attach(name, [&] { seen = action->isChecked(); });
    action->trigger();
    QCOMPARE(seen, after);
    QCOMPARE(action->isChecked(), after);
}

void TestActionCatalogue::catalogueHoldsNothingElse()
{
    ActionManager manager;
    QSet<QString> names;
    for (QAction *action : manager.actions())
        names.insert(action->objectName());
    QCOMPARE(names.size(), 128);
    QCOMPARE(manager.actions().size(), 128);
}

void TestActionCatalogue::barTrees_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("outline");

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
    QTest::newRow("LinksMenu") << 3 << QStringLiteral("链接菜单")
                          << QStringLiteral(R"tree("链接" — actLinks, image 17
  "添加链接..." — actAddLink, image 30
  "整理链接..." — actOrganizeLinks, image 31
  separator
  "打开此文件夹的所有链接" — actOpenAllLinks
  separator
separator)tree");
    QTest::newRow("LinkFoldersBar") << 4 << QStringLiteral("链接文件夹")
                          << QStringLiteral("");
    QTest::newRow("LinkButtonsBar") << 5 << QStringLiteral("")
                          << QStringLiteral("");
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
    QTest::newRow("ToolBarHistory") << 9 << QStringLiteral("")
                          << QStringLiteral(R"tree("搜索" — actHSearch, image 46
"清除历史" — actClearHistory, image 24)tree");
}

void TestActionCatalogue::barTrees()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QString, outline);

    ActionManager manager;
    QWidget *bar = manager.actionBar(index);
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(bar->windowTitle(), title);
    QCOMPARE(FindActionBar(manager, bar), index);

    QStringList lines;
    describe(bar, bar->actions(), 0, lines);
    const QStringList expected = outline.isEmpty() ? QStringList() : outline.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());
}

QTEST_MAIN(TestActionCatalogue)
#include "tst_actioncatalogue.moc"
