/*
 * Checks small functions of the page window against tables of input and expected output: the
 * progress icon and percentage, the place of a newly opened page, the test for script addresses,
 * and the caption texts. A rule with a table has a _data slot that fills in the rows, and Qt Test
 * runs the slot of the same name once per row. The rows share no state, so they can be added or
 * reordered freely.
 */
#include <QTest>

#include "pages/window/PagePlacement.h"
#include "pages/window/PageText.h"
#include "pages/window/ProgressIcon.h"

// The small rules a page window applies to what its control reports.
class TestPageRules : public QObject
{
    Q_OBJECT
private slots:
    void progressIcon_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("progressMax");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("percent");
        // Icons 1 to 8 follow 1 + progress * 8 / progressMax in whole numbers: 12 of 100 gives 1,
        // 125 of 1000 gives 2. Zero progress gets the separate icon 9.
        QTest::newRow("no progress: idle") << 0 << 100 << 9 << 0;
        QTest::newRow("no maximum: empty clock") << 50 << 0 << 0 << 0;
        QTest::newRow("negative maximum") << 50 << -1 << 0 << 0;
        QTest::newRow("first eighth") << 1 << 100 << 1 << 1;
        QTest::newRow("just under an eighth") << 12 << 100 << 1 << 12;
        QTest::newRow("an eighth") << 125 << 1000 << 2 << 12;
        QTest::newRow("half") << 50 << 100 << 5 << 50;
        QTest::newRow("almost done") << 99 << 100 << 8 << 99;
        // The eighths alone would give 1 + 8 = 9 here, which is the idle icon, so a full count
        // must end at 0 instead.
        QTest::newRow("done is out of range: empty clock") << 100 << 100 << 0 << 100;
        QTest::newRow("negative progress below zero") << -200 << 100 << 0 << -200;
        // 2000000000 times 8 or times 100 does not fit in 32 bits, so the products need a wider
        // type; 95.2 percent is cut to 95.
        QTest::newRow("byte counts do not overflow") << 2000000000 << 2100000000 << 8 << 95;
    }
    void progressIcon()
    {
        QFETCH(int, progress);
        QFETCH(int, progressMax);
        QFETCH(int, icon);
        QFETCH(int, percent);
        QCOMPARE(pages::progressIconIndex(progress, progressMax), icon);
        QCOMPARE(pages::progressPercent(progress, progressMax), percent);
    }

    void defaultPlaces_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("step");
        QTest::addColumn<QRect>("place");
        // 1000 x 600: pages of 750 x 450, room for 150 / 25 = 6 steps, so 7 places.
        QTest::newRow("first page in the corner") << QSize(1000, 600) << 0 << 25 << QRect(0, 0, 750, 450);
        QTest::newRow("second one step on") << QSize(1000, 600) << 1 << 25 << QRect(25, 25, 750, 450);
        QTest::newRow("last place ends at the area's edge") << QSize(1000, 600) << 6 << 25 << QRect(150, 150, 750, 450);
        QTest::newRow("then back in the corner") << QSize(1000, 600) << 7 << 25 << QRect(0, 0, 750, 450);
        // The height leaves 150 / 25 = 6 steps and the width 500 / 25 = 20; the smaller count
        // gives 7 places, so index 7 wraps to the corner.
        QTest::newRow("the narrower side decides") << QSize(2000, 600) << 7 << 25 << QRect(0, 0, 1500, 450);
        // Smaller than the smallest page: every page in the corner.
        QTest::newRow("tiny area") << QSize(200, 100) << 3 << 25 << QRect(0, 0, 300, 200);
        // A step of 0 counts as one pixel, which also keeps it from being a divisor: index 2 lands
        // at (2, 2).
        QTest::newRow("no step") << QSize(1000, 600) << 2 << 0 << QRect(2, 2, 750, 450);
    }
    void defaultPlaces()
    {
        QFETCH(QSize, area);
        QFETCH(int, opened);
        QFETCH(int, step);
        QFETCH(QRect, place);
        QCOMPARE(pages::defaultPageGeometry(area, opened, step), place);
    }

    void scriptAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("script");
        QTest::newRow("lower") << "javascript:alert(1)" << true;
        QTest::newRow("mixed") << "JavaScript:void(0)" << true;
        QTest::newRow("bare prefix") << "javascript:" << true;
        QTest::newRow("too short") << "javascript" << false;
        QTest::newRow("http") << "http://javascript.example/" << false;
        QTest::newRow("leading blank") << " javascript:x" << false;
        // Only ASCII letters are folded: a dotless i must not pass as an "I".
        QTest::newRow("turkish dotless i") << QString::fromUtf8("javascr\u0131pt:x") << false;
    }
    void scriptAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, script);
        QCOMPARE(pages::isScriptAddress(address), script);
    }

    // Qt takes a single & in a menu or tab text as a mnemonic mark, so each one is doubled, even
    // in an existing pair. The main caption keeps its & single.
    void captions()
    {
        QCOMPARE(pages::doubleAmpersands(QStringLiteral("A & B && C")), QStringLiteral("A && B &&&& C"));
        QCOMPARE(pages::mainCaption(QStringLiteral("新闻 & 天气")), QStringLiteral("新闻 & 天气 - Pomelo 6.5"));
    }
};

QTEST_GUILESS_MAIN(TestPageRules)
#include "tst_pagerules.moc"
