/*
 * Checks the plain calculations behind the page commands: which kind of new page a setting number
 * leads to, how an address is cut to 254 bytes of code page 936, and where tiled windows, cascaded
 * windows and icons go. Except for the icon check, the tests run on tables: a _data slot adds the
 * rows and the slot it is named after runs once per row. Areas and counts go in as values and
 * rectangles or points come back, so no real window is needed. The tile and cascade tests check
 * properties of the result, such as no gap and no overflow, instead of listing rectangles.
 */
#include <QTest>

#include "pages/commands/NewPageRules.h"
#include "pages/commands/PageArrangement.h"
#include "platform/Codepage.h"

using pagecommands::NewPageKind;
using pagecommands::TileMode;

// Qt Test pairs a slot with its _data slot by name, and QFETCH finds a column by its name and
// type, so both sides have to change together.
class TestPageCommandRules : public QObject
{
    Q_OBJECT
private slots:
    void newPageChoice_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<bool>("activeHasLocation");
        QTest::addColumn<NewPageKind>("expected");
        QTest::newRow("blank") << 0 << true << NewPageKind::Blank;
        QTest::newRow("current page with a location") << 1 << true << NewPageKind::Current;
        // Kind 1 depends on the active page having a location and falls back to Blank without one;
        // kind 2 does not need it.
        QTest::newRow("current page without one") << 1 << false << NewPageKind::Blank;
        QTest::newRow("home page") << 2 << false << NewPageKind::Homepage;
        QTest::newRow("negative") << -1 << true << NewPageKind::Blank;
        QTest::newRow("above the kinds") << 3 << true << NewPageKind::Blank;
    }
    void newPageChoice()
    {
        QFETCH(int, setting);
        QFETCH(bool, activeHasLocation);
        QFETCH(NewPageKind, expected);
        QCOMPARE(pagecommands::chooseNewPage(pagecommands::newPageKindFromSetting(setting), activeHasLocation),
                 expected);
    }

    void clipboardAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString chinese(QChar(0x4E2D));
        QTest::newRow("short") << "http://a.test/" << "http://a.test/";
        QTest::newRow("exactly 254 bytes") << QString(254, QLatin1Char('x')) << QString(254, QLatin1Char('x'));
        QTest::newRow("255 bytes") << QString(255, QLatin1Char('x')) << QString(254, QLatin1Char('x'));
        // Each of these characters takes two bytes, so 254 / 2 = 127 of the 130 remain.
        QTest::newRow("127 wide characters fit") << chinese.repeated(130) << chinese.repeated(127);
        // 1 + 126 * 2 = 253 bytes; the next character would need bytes 254 and 255.
        QTest::newRow("wide character across the limit") << "x" + chinese.repeated(130) << "x" + chinese.repeated(126);
        QTest::newRow("empty") << "" << "";
    }
    void clipboardAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString address = pagecommands::clipboardAddress(text);
        QCOMPARE(address, expected);
        QVERIFY(platform::cp936Length(address) <= 254);
    }

    void tiles_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("count");
        QTest::addColumn<TileMode>("mode");
        QTest::newRow("one band") << QSize(800, 600) << 1 << TileMode::Horizontal;
        // 601 / 3 is 200 with 1 left over, so the bands cannot all be equal.
        QTest::newRow("three bands, uneven height") << QSize(800, 601) << 3 << TileMode::Horizontal;
        QTest::newRow("seven columns, uneven width") << QSize(803, 600) << 7 << TileMode::Vertical;
        // 5 / 7 is 0 in whole numbers: at least two columns end up with no width, yet all seven
        // rectangles must come back.
        QTest::newRow("more columns than pixels") << QSize(5, 600) << 7 << TileMode::Vertical;
    }
    void tiles()
    {
        QFETCH(QSize, area);
        QFETCH(int, count);
        QFETCH(TileMode, mode);
        const QList<QRect> rects = pagecommands::tileRects(area, count, mode);
        QCOMPARE(rects.size(), count);
        // The windows follow each other without gap or overlap and end at the far edge.
        int edge = 0;
        for (const QRect &rect : rects) {
            if (mode == TileMode::Horizontal) {
                QCOMPARE(rect.left(), 0);
                QCOMPARE(rect.width(), area.width());
                QCOMPARE(rect.top(), edge);
                // The bound is the rounded-down share, which leaves open which windows take the
                // spare pixels.
                QVERIFY(rect.height() >= area.height() / count);
                edge += rect.height();
            } else {
                QCOMPARE(rect.top(), 0);
                QCOMPARE(rect.height(), area.height());
                QCOMPARE(rect.left(), edge);
                QVERIFY(rect.width() >= area.width() / count);
                edge += rect.width();
            }
        }
        // A dropped remainder shows here: three bands of 200 would end at 600, not 601.
        QCOMPARE(edge, mode == TileMode::Horizontal ? area.height() : area.width());
    }

    void cascade_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step");
        QTest::newRow("one window") << QSize(900, 600) << 1 << 22;
        QTest::newRow("a few") << QSize(900, 600) << 4 << 22;
        // Windows keep at least 600 of the 900 pixels in width, which leaves room for 300 / 22 =
        // 13 steps, so 30 windows must return to the corner.
        QTest::newRow("more than fit") << QSize(900, 600) << 30 << 22;
        // A single step of 22 would leave the 10-pixel area, so all three windows have to sit at
        // the corner.
        QTest::newRow("tiny area") << QSize(10, 10) << 3 << 22;
    }
    void cascade()
    {
        QFETCH(QSize, area);
        QFETCH(int, count);
        QFETCH(int, step);
        const QList<QRect> rects = pagecommands::cascadeRects(area, count, step);
        // A failed QCOMPARE leaves the slot, so first() below is not reached with an empty list.
        QCOMPARE(rects.size(), count);
        const QRect bounds(QPoint(0, 0), area);
        QCOMPARE(rects.first().topLeft(), QPoint(0, 0));
        for (int i = 0; i < count; ++i) {
            QVERIFY2(bounds.contains(rects.at(i)), qPrintable(QString::number(i)));
            QCOMPARE(rects.at(i).size(), rects.first().size());
            // Each window one step down and right of the one behind it, or back at the corner.
            if (i > 0 && rects.at(i).topLeft() != QPoint(0, 0))
                QCOMPARE(rects.at(i).topLeft() - rects.at(i - 1).topLeft(), QPoint(step, step));
        }
        QVERIFY(rects.first().width() >= area.width() * 2 / 3);
    }

    // Rows fill from the bottom left: 300 - 30 = 270 is the top of the lowest row, 240 that of the
    // next.
    void icons()
    {
        // 150-pixel icons in a 400-pixel area: two per row, the third in the row above.
        const QList<QPoint> positions = pagecommands::iconPositions(
            QSize(400, 300), {QSize(150, 30), QSize(150, 30), QSize(150, 30)});
        QCOMPARE(positions, (QList<QPoint>{QPoint(0, 270), QPoint(150, 270), QPoint(0, 240)}));
        // One icon wider than the area still gets a place of its own.
        QCOMPARE(pagecommands::iconPositions(QSize(100, 300), {QSize(150, 30), QSize(150, 30)}),
                 (QList<QPoint>{QPoint(0, 270), QPoint(0, 240)}));
    }
};

QTEST_GUILESS_MAIN(TestPageCommandRules)
#include "tst_pagecommands_rules.moc"
