/*
 * Checks the recent pages from the stored file to the menu and back. Each test writes recents.dat
 * before it starts the window, then reads the sub-menu by its captions or triggers its entries.
 * The clear command is answered through a scripted message box, after which both the file and the
 * menu are compared. Menu items are found by their visible captions, so a changed caption breaks
 * the lookup as well as the comparison.
 */
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "MainWindowFixture.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"

// The recent pages as the window shows them: the "打开最近的" sub-menu over recents.dat and the
// feature setting, and the Tools menu's command that clears them.
namespace {

// Each record is a title line followed by an address line, both ended by CR LF. The file runs from
// oldest to newest, so 乙, written last, comes first in the menu.
const QString Twice = QStringLiteral("甲\r\nhttp://a.test/\r\n乙\r\nhttp://b.test/\r\n");
const QString OpenAll = QStringLiteral("打开所有最近打开的页面");
const QString ClearAll = QStringLiteral("清除所有最近打开的页面");
const QString Question = QStringLiteral("你确定要清除最近打开的页面的列表吗？");

// Walks from the menu bar to the File menu and on to the sub-menu. QList::value() gives null for
// an index outside the list, so a caption that isn't found ends in nullptr and not in a crash.
QMenu *recentsMenu(TfrmPomeloMain &window)
{
    QMenuBar *bar = window.services().actions.MainMenuBar();
    QAction *file = bar->actions().value(commands::FindItemByCaption(bar, QStringLiteral("文件(F)")));
    if (!file || !file->menu())
        return nullptr;
    QAction *recents = file->menu()->actions().value(commands::FindItemByCaption(file, QStringLiteral("打开最近的")));
    return recents ? recents->menu() : nullptr;
}

// Flattens a menu to one string per item, with "-" for a separator, so that order, separators and
// texts are compared in one go.
QStringList captions(QMenu *menu)
{
    QStringList texts;
    for (QAction *item : menu->actions())
        texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    return texts;
}

// Returns the first item whose text matches exactly, or nullptr. The text is the raw one, in which
// a shown "&" is doubled.
QAction *entry(QMenu *menu, const QString &caption)
{
    for (QAction *item : menu->actions()) {
        if (item->text() == caption)
            return item;
    }
    return nullptr;
}

} // namespace

class TestRecentsMenu : public QObject
{
    Q_OBJECT
private slots:
    void subMenuFollowsTheFile_data()
    {
        QTest::addColumn<bool>("featureOn");
        QTest::addColumn<QString>("recents");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two records, newest first")
            << true << Twice << QStringList{OpenAll, QStringLiteral("-"), QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("-"), ClearAll};
        QTest::newRow("no file") << true << QString() << QStringList{QStringLiteral("[空]")};
        // Cut to 50 bytes of the file's code page with "..." after it; "&" shows as itself.
        QTest::newRow("long title with &")
            << true << QStringLiteral("R&D %1\r\nhttp://r.test/\r\n").arg(QString(60, u'中'))
            << QStringList{OpenAll, QStringLiteral("-"), QStringLiteral("R&&D %1...").arg(QString(23, u'中')), QStringLiteral("-"), ClearAll};
        // The empty list is never compared: with the feature off the test stops once it has seen
        // that the sub-menu's action is hidden.
        QTest::newRow("feature off") << false << Twice << QStringList();
    }
    void subMenuFollowsTheFile()
    {
        QFETCH(bool, featureOn);
        QFETCH(QString, recents);
        QFETCH(QStringList, expected);
        MainWindowFixture fixture;
        // An empty text stands for no file at all, not for an empty file, so nothing is written in
        // that row.
        if (!recents.isEmpty())
            fixture.writeFile(QStringLiteral("recents.dat"), recents);
        auto window = fixture.startedWindow({featureOn ? QStringLiteral("EnableRecentPages=yes")
                                                       : QStringLiteral("EnableRecentPages=否")});

        QCOMPARE(window->services().actions.action(QStringLiteral("actRecents"))->isVisible(), featureOn);
        if (!featureOn)
            return;
        QMenu *menu = recentsMenu(*window);
        QVERIFY(menu);
        // The long title traced: "R&D " takes 4 bytes and 中 takes two in a Chinese code page, so
        // 23 of the 60 characters make 4 + 46 = 50 bytes. The doubled "&" and the dots come after
        // the cut and don't count towards it.
        QCOMPARE(captions(menu), expected);
        // QIcon has no comparison of its own, so both icons are rendered at the same size and
        // compared as images.
        const QImage recentImage = window->services().actions.ilMain().icon(17).pixmap(16, 16).toImage();
        for (QAction *item : menu->actions()) {
            // The cast gives null for items of another class, such as separators. A status tip
            // that starts with "http" tells a page's entry from the two commands, which are not
            // checked for this icon.
            auto *shown = qobject_cast<commands::ActionItem *>(item);
            if (shown && shown->action() && shown->action()->statusTip().startsWith(QLatin1String("http")))
                QCOMPARE(item->icon().pixmap(16, 16).toImage(), recentImage);
        }
    }

    // The Tools menu's command asks first, whether the feature is on or off; only with it on
    // does the file become empty.
    void clearCommandAsksThenEmpties_data()
    {
        QTest::addColumn<bool>("featureOn");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("on, yes") << true << true << true;
        QTest::newRow("on, no") << true << false << false;
        QTest::newRow("off, yes") << false << true << false;
    }
    void clearCommandAsksThenEmpties()
    {
        QFETCH(bool, featureOn);
        QFETCH(bool, answerYes);
        QFETCH(bool, emptied);
        MainWindowFixture fixture;
        fixture.writeFile(QStringLiteral("recents.dat"), Twice);
        // Taken as raw bytes from the disk, because the stored encoding need not be that of the
        // string. A refused clear must leave exactly these bytes.
        const QByteArray before = fixture.readFile(QStringLiteral("recents.dat"));
        auto window = fixture.startedWindow({featureOn ? QStringLiteral("EnableRecentPages=yes")
                                                       : QStringLiteral("EnableRecentPages=否")});
        QAction *clear = window->services().actions.action(QStringLiteral("actClearRecents"));
        // Hovering emits the action's hovered() signal without running the command. The command
        // has to be enabled afterwards in every row, even with the feature off.
        clear->activate(QAction::Hover);
        QVERIFY(clear->isEnabled());

        // The script is cleared after the start, so that what is counted below belongs to this
        // command. The answer must be queued before trigger(), which runs the command's handler
        // before it returns.
        platform::MessageBoxScript::reset();
        platform::MessageBoxScript::answerNext(answerYes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
        clear->trigger();
        const QList<platform::MessageBoxScript::Shown> shown = platform::MessageBoxScript::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, Question);
        QCOMPARE(shown.first().caption, QStringLiteral("Pomelo 6.5"));
        QCOMPARE(shown.first().buttons, platform::MessageButtons::YesNo);
        // With the feature off the file stays as it was even though the user said yes.
        QCOMPARE(fixture.readFile(QStringLiteral("recents.dat")), emptied ? QByteArray() : before);
        const QStringList full{OpenAll, QStringLiteral("-"), QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("-"), ClearAll};
        // The sub-menu is fetched afresh after the command. Emptied, it shows the same single
        // placeholder as when there is no file; refused, it shows the full list.
        if (featureOn)
            QCOMPARE(captions(recentsMenu(*window)), emptied ? QStringList{QStringLiteral("[空]")} : full);
    }

    // Open all opens every recent page, newest first; with Ctrl held they open behind the
    // page in front.
    void openAllWithCtrlOpensBehind()
    {
        MainWindowFixture fixture;
        fixture.writeFile(QStringLiteral("recents.dat"), Twice);
        auto window = fixture.startedWindow();
        TfrmPage *front = window->services().pages.OpenPage(false, true);
        QVERIFY(MainWindowFixture::fake(front)->finishNavigation(QStringLiteral("http://front.test/"),
                                                                 QStringLiteral("Front")));
        // Opening reads the keyboard state and not the menu event, so the key is pressed on the
        // window first. The check below makes sure the simulated key really shows as held before
        // anything relies on it.
        QTest::keyPress(window.get(), Qt::Key_Control, Qt::ControlModifier);
        QVERIFY(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
        entry(recentsMenu(*window), OpenAll)->trigger();
        // Let go before the comparisons, so that a failed one, which leaves the test at once,
        // can't leave Ctrl held for whatever runs next.
        QTest::keyRelease(window.get(), Qt::Key_Control);

        // The page in front and one for each of the two records.
        QCOMPARE(window->services().pages.count(), 3);
        QCOMPARE(window->services().pages.activePage(), front);
        QStringList opened;
        // The first browser belongs to the page opened by the test itself, so it is skipped. The
        // others are read in the order in which they were created, which gives the order of
        // opening.
        for (FakeWebBrowser *browser : fixture.browsers.mid(1))
            opened += browser->calls.navigated;
        // The extra parentheses keep the commas inside the braces from being taken for further
        // macro arguments.
        QCOMPARE(opened, (QStringList{QStringLiteral("http://b.test/"), QStringLiteral("http://a.test/")}));
    }
};

POMELO_WINDOW_TEST_MAIN(TestRecentsMenu)
#include "tst_recentsmenu.moc"
