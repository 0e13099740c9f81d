// The command catalogue, checked against the published table: one row per command.
#include "core/commands/ActionManager.h"
#include "core/commands/Command.h"

#include <QSet>
#include <QTest>

using namespace commands;

// Checks each command that ActionManager creates against a table of expected values, then checks
// that there are no others. catalogue_data lists the commands through row, which turns a short
// flag text into columns and numbers the rows with the shared counter g_position. For each row
// catalogue builds its own manager, compares the command's properties and triggers it once to see
// what happens to its mark. catalogueHoldsNothingElse closes the gap that a row-by-row test
// leaves: a command with no row. The order of the rows is itself tested, so a new command's row
// must go at its place in the manager's list.
class TestActionCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void catalogue_data();
    void catalogue();
    // Has no data function, so it runs once, apart from the rows.
    void catalogueHoldsNothingElse();
};

namespace {

// Index the next row will get. It goes up by one with each call of row, so inserting a row shifts
// the expected position of all that follow.
int g_position = 0;

// One command as the catalogue lists it; flags as written there ("auto-check, group 5, tag 4").
void row(const char *name, const char *caption, const char *shortcut, const char *hint, int image,
         const char *flags)
{
    // These defaults stand for whatever the flags leave out; an empty text means a visible,
    // unchecked command with no auto-check, group 0 and tag 0.
    bool autoCheck = false, checked = false, hidden = false;
    int group = 0, tag = 0;
    // Skipping empty parts matters for the many rows with "": otherwise one empty word would come
    // out and end in qFatal below.
    for (const QString &flag : QString::fromUtf8(flags).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The comma split leaves a leading space, as in " group 5". Untrimmed, its first word
        // would be empty and count as unknown. "auto-check, group 5, tag 4" thus gives autoCheck
        // true, group 5 and tag 4. A misspelt flag aborts the run instead of quietly testing a
        // default.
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
    // The values go in the order of the addColumn calls in catalogue_data. The row is named after
    // the command, and catalogue uses that name to look it up.
    QTest::newRow(name) << g_position++ << QString::fromUtf8(caption) << QString::fromUtf8(shortcut)
                        << QString::fromUtf8(hint) << image << autoCheck << checked << group << tag << hidden;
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

    // Starts the count afresh, so positions begin at 0 each time the table is built.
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
    // actPrint and actPrintDlg are separate commands with the same image; the one with Ctrl+P is
    // actPrintDlg.
    row("actPrint", "打印(&T)", "", "打印", 10, "");
    row("actSaveExit", "保存所有页面并退出", "", "", -1, "");
    row("actExit", "退出", "", "", 28, "");
    row("actCopy", "复制", "Ctrl+C", "", -1, "");
    row("actCut", "剪切", "Ctrl+X", "", -1, "");
    row("actPaste", "粘贴", "Ctrl+V", "", -1, "");
    row("actSelectAll", "全部选中", "Ctrl+A", "", -1, "");
    row("actFind", "在此页查找", "Ctrl+F", "", -1, "");
    // Auto-check with no group: each of these switches by itself, and triggering it turns its mark
    // on or off without regard to the others.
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
    // The three band commands share group 4 but aren't auto-check, so triggering one leaves its
    // mark as it was. Whatever should mark them has to do so itself.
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
    // The shortcut belongs to the command here, although the toolbar outline in the action bar
    // test shows none for the actNew item.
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
    // The one command that starts hidden; its caption, hint and image are the same as those of
    // actMail.
    row("actWebMail", "邮件", "", "邮件", 11, "hidden");
    row("actPopupForeground", "在前景打开弹出页面", "", "", -1, "auto-check");
    row("actPrintDlg", "打印", "Ctrl+P", "", 10, "");
    // The text sizes form group 5, with tags from 4 for the largest down to 0 for the smallest.
    // Just one of them, actTSMedium, starts checked.
    row("actTSLargest", "最大", "", "", -1, "auto-check, group 5, tag 4");
    row("actTSLarger", "较大", "", "", -1, "auto-check, group 5, tag 3");
    row("actTSMedium", "中等", "", "", -1, "auto-check, checked, group 5, tag 2");
    row("actTSSmaller", "较小", "", "", -1, "auto-check, group 5, tag 1");
    // No tag is written, so the expected value is the default 0.
    row("actTSSmallest", "最小", "", "", -1, "auto-check, group 5");
    // The encodings are told apart by tags 1 to 15. They have neither auto-check nor a group, so
    // triggering one changes no mark.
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
    // Works as a switch, unlike the other commands for the search, favorites and history toolbars.
    row("actHSearch", "搜索", "", "", 46, "auto-check");
    row("actCAddFavorites", "添加到收藏夹...", "", "", 18, "");
    row("actCAddLinks", "添加到链接...", "", "", 30, "");
    row("actDonate", "为 Pomelo 捐款", "", "", -1, "");
    // The last of 128 rows, at position 127.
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

    // Each row needs a new manager: the trigger at the end changes marks, and a shared manager
    // would carry them into the checks of initial state for later rows.
    ActionManager manager;
    QAction *action = manager.action(name);
    // Stops the row when the name is unknown, before the pointer is used.
    QVERIFY(action);
    QCOMPARE(action->objectName(), name);
    // Checks the order of the list; indexOf gives -1 for a command that isn't in it, which matches
    // no row.
    QCOMPARE(manager.actions().indexOf(action), position);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(action->statusTip(), hint);
    // Without a tool tip of its own a QAction returns one derived from its text, so comparing it
    // with an empty hint would fail for commands such as actCopy.
    if (!hint.isEmpty())
        QCOMPARE(action->toolTip(), hint);
    QCOMPARE(imageIndexOf(action), image);
    // The icon has to agree with the index both ways: a picture for zero and up, none for -1.
    QCOMPARE(action->icon().isNull(), image < 0);
    QCOMPARE(action->isChecked(), checked);
    QCOMPARE(action->isVisible(), !hidden);
    // An unset value converts to 0, so commands without a tag pass with the default from row.
    QCOMPARE(action->data().toInt(), tag);
    QCOMPARE(qobject_cast<Command *>(action)->group(), group);

    // Executing changes the mark only for an auto-check command, and never clears
    // the mark of a checked radio command; the handler sees the mark as it ends up.
    const bool before = action->isChecked();
    // An unmarked auto-check command such as actFullScreen goes from false to true. actTSMedium,
    // in group 5 and already marked, stays true. actSearchBand isn't auto-check, so it keeps false
    // even though it has a group. An ungrouped auto-check command that started marked would go to
    // false.
    const bool after = autoCheck ? (group > 0 && before) || !before : before;
    // Starts as the opposite of the expected mark, so a handler that is never called fails the
    // comparison below instead of passing by chance.
    bool seen = !after;
    // The handler captures locals by reference, so it may run just while this test function does.
    manager.attach(name, [&] { seen = action->isChecked(); });
    action->trigger();
    // Compares the mark at the time of the handler, then the mark after the trigger. A command
    // that changed its mark after calling the handler would pass the second check but fail this
    // one.
    QCOMPARE(seen, after);
    QCOMPARE(action->isChecked(), after);
}

void TestActionCatalogue::catalogueHoldsNothingElse()
{
    ActionManager manager;
    QSet<QString> names;
    for (QAction *action : manager.actions())
        names.insert(action->objectName());
    // A set drops repeated names, so two commands sharing one would give 127 here. With the list
    // size below also at 128, and each of the 128 rows found by name in catalogue, nothing can be
    // left over. A new command needs a row and both numbers raised.
    QCOMPARE(names.size(), 128);
    QCOMPARE(manager.actions().size(), 128);
}

// Creates the application object before the first ActionManager is built.
QTEST_MAIN(TestActionCatalogue)
#include "tst_actioncatalogue.moc"
