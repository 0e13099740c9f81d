/*
 * Checks the arithmetic that shares favorites out over menu levels and decides which links get a
 * place on the links bar. The functions under test take plain numbers and return lists, so no menu
 * or bar is built. Two tests are driven by tables: Qt Test runs the function once for each row of
 * the matching _data function, and QFETCH picks the values up by column name.
 */
#include "sidebar/FavoritesMenuRules.h"

#include <QTest>

// How favorites spread over menu levels and which links fit on the links bar.
class TestFavoritesMenuRules : public QObject
{
    Q_OBJECT
private slots:
    void menuLevels_data()
    {
        QTest::addColumn<int>("entriesBefore");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("maxEntries");
        QTest::addColumn<QList<int>>("sizes");
        // The Favorites menu on a 768-pixel screen: four commands, a separator, open-all and its
        // separator come before the favorites, so 25 fit before the overflow entry.
        const int max = 32;
        // 32 - 7 = 25 places are left, so 25 items need no second level.
        QTest::newRow("root level exactly full") << 7 << 25 << max << QList<int>{25};
        QTest::newRow("one more than fits") << 7 << 26 << max << QList<int>{25, 1};
        // The entries before the favorites take room on the first level only: 60 items split into
        // 25, then a full 32, then 3.
        QTest::newRow("overflow levels hold the maximum each") << 7 << 25 + 32 + 3 << max << QList<int>{25, 32, 3};
        QTest::newRow("overflow level exactly full") << 7 << 25 + 32 << max << QList<int>{25, 32};
        // No items still gives one level of size 0, not an empty list.
        QTest::newRow("empty folder") << 2 << 0 << max << QList<int>{0};
        // 32 - 40 is below zero, yet the first level takes one item, so sharing out always moves
        // forward. The other 2 go to the next level.
        QTest::newRow("a level already full takes one") << 40 << 3 << max << QList<int>{1, 2};
    }
    void menuLevels()
    {
        QFETCH(int, entriesBefore);
        QFETCH(int, items);
        QFETCH(int, maxEntries);
        QFETCH(QList<int>, sizes);
        QCOMPARE(sidebar::MenuLevelSizes(entriesBefore, items, maxEntries), sizes);
    }

    void maxMenuEntriesFollowsTheScreen()
    {
        QCOMPARE(sidebar::MaxMenuEntries(768), 32);
        QCOMPARE(sidebar::MaxMenuEntries(1080), 47);
    }

    void linksBarPlaces_data()
    {
        using Items = QList<sidebar::LinksBarItem>;
        // Each item is a flag, true for a folder, and a width in pixels. Every link takes 3 pixels
        // more than its own width, as 94 counting for 97 shows.
        QTest::addColumn<Items>("items");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QList<bool>>("placed");
        QTest::newRow("all fit") << Items{{true, 50}, {false, 60}, {false, 60}} << 400 << QList<bool>{true, true, true};
        // 97 + 97 = 194 used before the third: within 200, so it is placed and reaches past.
        QTest::newRow("last placed reaches past the edge")
            << Items{{false, 94}, {false, 94}, {false, 94}, {false, 10}} << 200 << QList<bool>{true, true, true, false};
        // 97 + 3 = 100 is not over the bar's 100, so the next link is still placed, although it
        // lies wholly beyond the edge.
        QTest::newRow("used width exactly the bar still places")
            << Items{{false, 97}, {false, 10}} << 100 << QList<bool>{true, true};
        // 98 + 3 = 101 is over 100, and the second link is left out.
        QTest::newRow("one pixel over stops")
            << Items{{false, 98}, {false, 10}} << 100 << QList<bool>{true, false};
        // The widths alone make exactly 120, which would still let the third in; the added spacing
        // takes the sum past the bar.
        QTest::newRow("folders and buttons count together")
            << Items{{true, 60}, {false, 60}, {true, 10}} << 120 << QList<bool>{true, true, false};
        // The first link is placed though it is wider than the bar, because nothing was used
        // before it. After that even a 1-pixel item is left out.
        QTest::newRow("a full bar places nothing after")
            << Items{{false, 300}, {true, 1}, {false, 1}} << 100 << QList<bool>{true, false, false};
    }
    void linksBarPlaces()
    {
        QFETCH(QList<sidebar::LinksBarItem>, items);
        QFETCH(int, barWidth);
        QFETCH(QList<bool>, placed);
        QCOMPARE(sidebar::LinksBarPlaces(items, barWidth), placed);
    }
};

// Pure calculations need no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestFavoritesMenuRules)
#include "tst_favoritesmenurules.moc"
