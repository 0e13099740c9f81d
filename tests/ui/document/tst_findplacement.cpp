#include <QTest>

#include "ui/document/FindPlacement.h"

// Screen 1000 x 800; the dialog is 300 x 120.
class TestFindPlacement : public QObject
{
    Q_OBJECT
private slots:
    void dialogLeavesTheMatch_data()
    {
        QTest::addColumn<QRect>("dialog");
        QTest::addColumn<QRect>("match");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 1000, 800);
        QTest::newRow("not covering: stays") << QRect(600, 50, 300, 120) << QRect(100, 400, 60, 20) << QPoint(600, 50);
        QTest::newRow("no match: stays") << QRect(100, 380, 300, 120) << QRect() << QPoint(100, 380);
        // Above is 400 - 8 - 120 = 272; below is 420 + 8 = 428: the nearer one is taken.
        QTest::newRow("above, nearer") << QRect(100, 300, 300, 120) << QRect(150, 400, 60, 20) << QPoint(100, 272);
        QTest::newRow("below, nearer") << QRect(100, 410, 300, 120) << QRect(150, 400, 60, 20) << QPoint(100, 428);
        // The match near the top: no room above.
        QTest::newRow("below, no room above") << QRect(100, 0, 300, 120) << QRect(150, 40, 60, 20) << QPoint(100, 68);
        // Near the bottom: no room below.
        QTest::newRow("above, no room below") << QRect(100, 680, 300, 120) << QRect(150, 760, 60, 20) << QPoint(100, 632);
        // A match as tall as the screen: beside it, on the nearer side.
        QTest::newRow("beside") << QRect(450, 300, 300, 120) << QRect(400, 0, 100, 800) << QPoint(508, 300);
        QTest::newRow("beside, left") << QRect(650, 300, 300, 120) << QRect(700, 0, 100, 800) << QPoint(392, 300);
        QTest::newRow("nowhere fits: stays") << QRect(100, 300, 300, 120) << QRect(0, 0, 1000, 800) << QPoint(100, 300);
        // Partly off screen before: brought inside while moved.
        QTest::newRow("clamped into the screen") << QRect(850, 380, 300, 120) << QRect(900, 400, 60, 20) << QPoint(700, 428);
    }
    void dialogLeavesTheMatch()
    {
        QFETCH(QRect, dialog);
        QFETCH(QRect, match);
        QFETCH(QPoint, place);
        const QRect screen(0, 0, 1000, 800);
        const QPoint moved = document::placeAwayFromMatch(dialog, match, screen);
        QCOMPARE(moved, place);
        if (moved != dialog.topLeft())
            QVERIFY(!QRect(moved, dialog.size()).intersects(match));
    }
};

QTEST_APPLESS_MAIN(TestFindPlacement)
#include "tst_findplacement.moc"
