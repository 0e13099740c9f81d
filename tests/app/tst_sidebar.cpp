/*
 * Checks the side bar through what a user can see and what is stored: its width, the one expanded
 * band, the checked commands and the four setting keys. A helper starts a window from given
 * settings, reads these states back and plays mouse events on the splitter. The tests then trigger
 * commands, click titles or drag, and compare all the views with each other. Layout and command
 * states are refreshed before they are read, as neither has to be current right after an action.
 */
#include <QAction>
#include <QFrame>
#include <QMouseEvent>
#include <QTest>

#include "MainWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "sidebar/SideSplitter.h"

namespace {

// A fixed window size, not maximized, keeps the pixel widths in these tests independent of the
// screen.
const QStringList Placed{QStringLiteral("Maximized=否"), QStringLiteral("Width=900"),
                          QStringLiteral("Height=600")};

// The four arrays run in parallel: 0 is search, 1 favorites, 2 history. A band number in any test
// indexes all of them, so they must keep the same order. The fourth letter of a command's name,
// after "act", is also its mark in checkedCommands().
const char *const Commands[] = {"actSearchBand", "actFavoritesBand", "actHistoryBand"};
const char *const Panels[] = {"pnlSearch", "pnlFavorites", "pnlHistory"};
const char *const Titles[] = {"lsbSearch", "lsbFavorites", "lsbHistory"};
const char *const BandKeys[] = {"SearchBand", "FavoritesBand", "HistoryBand"};

// A started window with its fixture. The fixture is declared first and so is destroyed last, which
// keeps it alive for as long as the window exists.
struct Started
{
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;

    explicit Started(const QStringList &ini = {}) { window = fixture.startedWindow(Placed + ini); }

    // Finds a widget by object name and type. A wrong name or type gives null, which the helpers
    // below use unchecked.
    template <typename T = QWidget> T *widget(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    QAction *action(const char *name) const { return window->services().actions.action(QLatin1String(name)); }
    QFrame *side() const { return widget<QFrame>("pnlSide"); }
    sidebar::SideSplitter *splitter() const { return widget<sidebar::SideSplitter>("dfsSplitter"); }
    static QString value(const char *key) { return settings::ReadSetting(QLatin1String(key), QString()); }

    // The stored keys, "SideBar" first, then the three band keys.
    static QStringList keys()
    {
        return {value("SideBar"), value(BandKeys[0]), value(BandKeys[1]), value(BandKeys[2])};
    }
    // Which band commands show as checked after an idle pass: one letter each, "-" unchecked.
    QString checkedCommands() const
    {
        // The checked marks are brought up to date by this pass. Without it the marks could still
        // show the state before the last command.
        window->services().actions.updateActions();
        QString marks;
        for (const char *command : Commands)
            marks += action(command)->isChecked() ? QLatin1Char(command[3]) : QLatin1Char('-');
        return marks;
    }
    // The main band as the layout shows it: the one panel taller than its title.
    int expandedBand() const
    {
        // Pending layout work has to run first, or the heights would still be those from before
        // the switch.
        QCoreApplication::processEvents();
        // Stays -1 when no band is expanded and becomes -2 when a second one is found, so neither
        // case can pass for a valid band number.
        int expanded = -1;
        for (int band = 0; band < 3; ++band) {
            // A collapsed panel is about as high as its title. The one pixel of slack keeps a
            // border or rounding from counting as expanded.
            if (widget(Panels[band])->height() > widget(Titles[band])->height() + 1) {
                if (expanded != -1)
                    return -2;
                expanded = band;
            }
        }
        return expanded;
    }
    // A closed side bar can keep a width of one pixel, so a width above zero is not enough to call
    // it open.
    bool open() const { return side()->width() > 1; }

    // Drags the splitter by dx pixels and lets it go, as a mouse would.
    void drag(int dx) const
    {
        // Plays press, move and release. Points are in the splitter's own coordinates, and dx is
        // relative to where it stands, so a caller who wants a certain width passes the wanted
        // width minus the current one.
        sidebar::SideSplitter *bar = splitter();
        const QPoint start(2, 10);
        send(bar, QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(bar, QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
        QCoreApplication::processEvents();
        send(bar, QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::NoButton);
        QCoreApplication::processEvents();
    }
    void clickSplitterButton() const
    {
        sidebar::SideSplitter *bar = splitter();
        // The button's place is read just before the click, because it depends on the splitter's
        // current geometry.
        const QPoint at = bar->buttonRect().center();
        send(bar, QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(bar, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    static void send(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // The held buttons are those after the event: left for press and move, none for release.
        // sendEvent() handles the event before it returns, so it may live on the stack.
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
};

} // namespace

// The side bar: its three band commands, the main band's layout, the splitter and the start.
class TestSideBar : public QObject
{
    Q_OBJECT
private slots:
    void bandCommandsSwitchCloseAndStore_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("mainBand");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("checked");
        const QStringList closed;
        const QStringList favoritesOpen{QStringLiteral("SideBar=yes"), QStringLiteral("FavoritesBand=yes")};
        QTest::newRow("history opens a closed side bar")
            << closed << 2 << true << 2 << QStringList{"yes", "否", "否", "yes"} << "--H";
        QTest::newRow("search switches the main band")
            << favoritesOpen << 0 << true << 0 << QStringList{"yes", "yes", "否", "否"} << "S--";
        // The band number of this row is not compared, since a closed side bar has no expanded
        // band to look at. What counts is that only "SideBar" turns to 否 while the band's own key
        // stays.
        QTest::newRow("the main band's own command closes, keeping its key")
            << favoritesOpen << 1 << false << 1 << QStringList{"否", "否", "yes", "否"} << "---";
    }
    void bandCommandsSwitchCloseAndStore()
    {
        QFETCH(QStringList, ini);
        QFETCH(int, command);
        QFETCH(bool, opened);
        QFETCH(int, mainBand);
        QFETCH(QStringList, keys);
        QFETCH(QString, checked);
        Started s(ini);
        // Traced for the first row: command 2 on a closed side bar opens it, stores yes for the
        // bar and for history, and leaves "--H" checked.
        s.action(Commands[command])->trigger();
        QCOMPARE(s.open(), opened);
        QCOMPARE(s.keys(), keys);
        QCOMPARE(s.checkedCommands(), checked);
        if (opened)
            QCOMPARE(s.expandedBand(), mainBand);

        // The same command again closes an open side bar and opens a closed one with that band.
        s.action(Commands[command])->trigger();
        // By now the command's band is the main one in every row, so the second trigger simply
        // flips open and closed. In the third row, closed by the first trigger, it brings the
        // favorites band back and "-F-" with it.
        QCOMPARE(s.open(), !opened);
        QString reopened = QStringLiteral("---");
        if (!opened)
            reopened[command] = QLatin1Char(Commands[command][3]);
        QCOMPARE(s.checkedCommands(), reopened);
        QCOMPARE(s.value("SideBar"), opened ? QStringLiteral("否") : QStringLiteral("yes"));
        // Holds after closing as well as after opening: closing never clears the main band's key,
        // which is how the side bar knows what to bring back.
        QCOMPARE(s.value(BandKeys[command]), QStringLiteral("yes"));
        if (!opened)
            QCOMPARE(s.expandedBand(), command);
    }

    void titlesSwitchTheMainBandExceptItsOwn()
    {
        Started s({QStringLiteral("SideBar=yes"), QStringLiteral("HistoryBand=yes")});
        QCOMPARE(s.expandedBand(), 2);
        // The title of the main band is bold, with the search title as the exception tested at the
        // end.
        const auto bold = [&s](int band) { return s.widget(Titles[band])->font().bold(); };
        QVERIFY(bold(2));
        QVERIFY(!bold(1));

        // A click on the main band's own title changes nothing. Unlike the band's command, it does
        // not close the side bar.
        QTest::mouseClick(s.widget(Titles[2]), Qt::LeftButton);
        QCOMPARE(s.expandedBand(), 2);

        QTest::mouseClick(s.widget(Titles[1]), Qt::LeftButton);
        QCOMPARE(s.expandedBand(), 1);
        QVERIFY(bold(1));
        QVERIFY(!bold(2));
        QCOMPARE(s.keys(), (QStringList{"yes", "否", "yes", "否"}));

        // The search title stays plain even as the main band.
        QTest::mouseClick(s.widget(Titles[0]), Qt::LeftButton);
        QCOMPARE(s.expandedBand(), 0);
        QVERIFY(!bold(0));
        QCOMPARE(s.checkedCommands(), QStringLiteral("S--"));
    }

    void splitterRefusesNarrowWidthsAndClosesAtTheEdge()
    {
        Started s;
        s.action("actSearchBand")->trigger();
        // The width of a side bar that has none stored. The drags below are reckoned from it.
        QCOMPARE(s.side()->width(), 195);

        // A drag of -126 would give 69 pixels and is refused, so the old width stays. One pixel
        // less, -125, gives 70, the narrowest width that is accepted.
        s.drag(69 - 195);
        QCOMPARE(s.side()->width(), 195);
        s.drag(70 - 195);
        QCOMPARE(s.side()->width(), 70);
        QVERIFY(s.open());
        QCOMPARE(s.checkedCommands(), QStringLiteral("S--"));

        s.drag(250 - 70);
        QCOMPARE(s.side()->width(), 250);

        // Fully left: the one-pixel width, which counts as closed in every respect.
        s.drag(-400);
        // A drag of -400 from 250 goes far past the edge. It isn't refused like 69 but ends at the
        // one pixel that means closed.
        QCOMPARE(s.side()->width(), 1);
        QCOMPARE(s.value("SideBar"), QStringLiteral("否"));
        QCOMPARE(s.checkedCommands(), QStringLiteral("---"));

        // A band command opens it again, as wide as it was last open.
        s.action("actHistoryBand")->trigger();
        // The 250 of the last open state comes back, not the closed width of 1 and not the first
        // 195.
        QCOMPARE(s.side()->width(), 250);
        QCOMPARE(s.expandedBand(), 2);
        QCOMPARE(s.keys(), (QStringList{"yes", "否", "否", "yes"}));
    }

    void splitterButtonClosesAndRestoresTheStoredBand()
    {
        Started s({QStringLiteral("SideBar=yes"), QStringLiteral("SearchBand=yes")});
        QVERIFY(s.open());
        QCOMPARE(s.expandedBand(), 0);
        // Moves 65 pixels to 260, a width that differs from the starting one, so that the restored
        // width can't be mistaken for the default.
        s.drag(260 - 195);

        s.clickSplitterButton();
        QVERIFY(!s.open());
        // The button changes the bar's key alone. The search band's yes survives and names the
        // band to restore on the next click.
        QCOMPARE(s.keys(), (QStringList{"否", "yes", "否", "否"}));

        s.clickSplitterButton();
        QCOMPARE(s.side()->width(), 260);
        QCOMPARE(s.expandedBand(), 0);
        QCOMPARE(s.checkedCommands(), QStringLiteral("S--"));
    }

    void startOpensWhatWasStored_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("mainBand");
        QTest::newRow("history stored main") << QStringList{"SideBar=yes", "HistoryBand=yes"} << true << 2;
        QTest::newRow("search stored main") << QStringList{"SideBar=yes", "SearchBand=yes"} << true << 0;
        // The band number -1 is a filler in the closed rows, which return to the band through the
        // splitter button instead.
        QTest::newRow("stored closed") << QStringList{"SideBar=否", "HistoryBand=yes"} << false << -1;
        // A stored yes for the side bar is not enough: without a marked band it starts closed.
        QTest::newRow("open but no band marked") << QStringList{"SideBar=yes"} << false << -1;
        QTest::newRow("first start") << QStringList{} << false << -1;
    }
    void startOpensWhatWasStored()
    {
        QFETCH(QStringList, ini);
        QFETCH(bool, opened);
        QFETCH(int, mainBand);
        Started s(ini);
        QCOMPARE(s.open(), opened);
        if (opened) {
            QCOMPARE(s.expandedBand(), mainBand);
            return;
        }
        QCOMPARE(s.checkedCommands(), QStringLiteral("---"));
        // Restored through the splitter, the side bar opens the band the keys name, the
        // favorites band when none is marked.
        s.clickSplitterButton();
        QVERIFY(s.open());
        // Of the three closed rows just one marks history and must open band 2. The other two,
        // with no band marked, must open band 1.
        const bool historyMarked = ini.contains(QStringLiteral("HistoryBand=yes"));
        QCOMPARE(s.expandedBand(), historyMarked ? 2 : 1);
    }
};

POMELO_WINDOW_TEST_MAIN(TestSideBar)

#include "tst_sidebar.moc"
