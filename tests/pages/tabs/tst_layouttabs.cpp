/*
 * Checks how LayoutTabs spreads a number of tabs over a strip of a given width. One test compares
 * chosen widths with worked results, another sweeps many counts and widths and checks the rules
 * that hold for each layout. A tab is 60 to 160 pixels wide and 22 high, with a pitch of its width
 * plus 2 across and 25 down, and the strip is 25 pixels per row plus 2 high.
 */
#include "pages/tabs/TabLayout.h"

#include <QTest>

using tabs::LayoutTabs;

class TestLayoutTabs : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void noTabsKeepsTheStrip();
    void everyLayoutIsARegularGrid();
};

void TestLayoutTabs::layout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<int>("stripHeight");

    QTest::newRow("800, one tab") << 1 << 800 << 160 << 1 << 27;
    QTest::newRow("800, four tabs still preferred") << 4 << 800 << 160 << 4 << 27;
    // Five preferred tabs would need 5 x 162 = 810 pixels, so they shrink instead of wrapping.
    QTest::newRow("800, five tabs shrink") << 5 << 800 << 157 << 5 << 27;
    QTest::newRow("800, twelve tabs in one row") << 12 << 800 << 64 << 12 << 27;
    // Twelve minimum tabs take 12 x 62 = 744 pixels and a thirteenth would pass 800. The 56 left
    // over give each tab 4 more, hence 64.
    QTest::newRow("800, thirteen tabs wrap") << 13 << 800 << 64 << 12 << 52;
    QTest::newRow("800, twenty-five tabs in three rows") << 25 << 800 << 64 << 12 << 77;
    QTest::newRow("one pixel short of preferred") << 2 << 324 << 159 << 2 << 27;
    QTest::newRow("exactly n x 62 is not enough") << 2 << 125 << 60 << 2 << 27;
    // 300 - 4 x 62 leaves 52, or 13 more per tab. Ten tabs at four to a row make three rows: 3 x
    // 25 + 2 = 77.
    QTest::newRow("remainder shared out") << 10 << 300 << 73 << 4 << 77;
    QTest::newRow("small remainder shared out") << 3 << 130 << 63 << 2 << 52;
    // 126 - 2 x 62 leaves 2, no more than the tabs in a row, so nothing is handed out and the tabs
    // stay at 60.
    QTest::newRow("remainder not above tabs per row") << 3 << 126 << 60 << 2 << 52;
    QTest::newRow("one minimum tab per row") << 2 << 62 << 60 << 1 << 52;
    // One tab per row is the least, even where its 60 pixels run past the edge.
    QTest::newRow("narrower than one tab") << 3 << 50 << 60 << 1 << 77;
    QTest::newRow("no width yet") << 2 << 0 << 60 << 1 << 52;
    QTest::newRow("very wide") << 3 << 100000 << 160 << 3 << 27;
}

void TestLayoutTabs::layout()
{
    QFETCH(int, count);
    QFETCH(int, stripWidth);
    QFETCH(int, tabWidth);
    QFETCH(int, perRow);
    QFETCH(int, stripHeight);

    const std::optional<tabs::TabLayout> layout = LayoutTabs(count, stripWidth);
    QVERIFY(layout);
    QCOMPARE(layout->tabsPerRow, perRow);
    QCOMPARE(layout->stripHeight, stripHeight);
    QCOMPARE(layout->tabs.size(), count);
    const int last = count - 1;
    // The last tab depends on both the column and the row count. With 13 tabs at 12 per row it is
    // index 12: column 0, row 1, so left 1 and top 26.
    QCOMPARE(layout->tabs.at(last),
             QRect((last % perRow) * (tabWidth + 2) + 1, (last / perRow) * 25 + 1, tabWidth, 22));
}

void TestLayoutTabs::noTabsKeepsTheStrip()
{
    // Without tabs there is no layout at all, rather than one with no rows.
    QVERIFY(!LayoutTabs(0, 800));
}

// Over many strips: tabs in order along rows of equal pitch, between the minimum and preferred
// widths, never past the strip's right edge once one minimum tab fits, rows counted in the
// strip height.
void TestLayoutTabs::everyLayoutIsARegularGrid()
{
    for (int count = 1; count <= 30; ++count) {
        for (int width = 0; width <= 2000; width += 7) {
            const std::optional<tabs::TabLayout> layout = LayoutTabs(count, width);
            QVERIFY(layout);
            const QList<QRect> &rects = layout->tabs;
            const int perRow = layout->tabsPerRow;
            const int tabWidth = rects.first().width();
            QVERIFY2(tabWidth >= 60 && tabWidth <= 160, qPrintable(QString::number(tabWidth)));
            // Rounds up: 13 tabs at 12 per row give (13 + 11) / 12 = 2 rows.
            QCOMPARE(layout->rows, (count + perRow - 1) / perRow);
            QCOMPARE(layout->stripHeight, layout->rows * 25 + 2);
            for (int i = 0; i < count; ++i) {
                const QRect &r = rects.at(i);
                QCOMPARE(r.size(), QSize(tabWidth, 22));
                QCOMPARE(r.left(), (i % perRow) * (tabWidth + 2) + 1);
                QCOMPARE(r.top(), (i / perRow) * 25 + 1);
                // QRect::right() is the last pixel inside, so it has to stay strictly below the
                // width. Under 62 pixels the minimum width wins and tabs may overrun.
                if (width >= 62)
                    QVERIFY2(r.right() < width, qPrintable(QStringLiteral("%1 tabs, %2 wide")
                                                               .arg(count).arg(width)));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestLayoutTabs)
#include "tst_layouttabs.moc"
