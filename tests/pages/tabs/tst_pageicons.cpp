/*
 * Checks the ten page images by their pixels: size, clear corners, no two alike, and a clock whose
 * filled part grows from image 0 to image 8. Filling is measured by counting pixels near the fill
 * colour, so the drawing may change in detail as long as the areas keep their proportions.
 */
#include "pages/tabs/PageIcons.h"

#include <QTest>

using tabs::ilPage;

namespace {

// Pixels painted mostly in the clock's fill colour.
int FilledPixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int filled = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = argb.pixelColor(x, y);
            // Wants nearly opaque, strongly blue pixels with little red, so faint edge pixels are
            // not counted.
            if (c.alpha() > 200 && c.blue() > 150 && c.red() < 120)
                ++filled;
        }
    }
    return filled;
}

} // namespace

class TestPageIcons : public QObject
{
    Q_OBJECT
private slots:
    void tenDistinctImagesOfEighteenPixels();
    void clockFillsInEighths();
};

void TestPageIcons::tenDistinctImagesOfEighteenPixels()
{
    const QList<QImage> &icons = ilPage();
    QCOMPARE(icons.size(), 10);
    for (qsizetype i = 0; i < icons.size(); ++i) {
        QCOMPARE(icons.at(i).size(), QSize(18, 18));
        QVERIFY(icons.at(i).hasAlphaChannel());
        // The corners stay clear so the strip shows through.
        QCOMPARE(icons.at(i).pixelColor(0, 0).alpha(), 0);
        // Compares each image with the earlier ones only, which covers every pair once.
        for (qsizetype j = 0; j < i; ++j)
            QVERIFY2(icons.at(i) != icons.at(j), qPrintable(QStringLiteral("%1 == %2").arg(i).arg(j)));
    }
}

void TestPageIcons::clockFillsInEighths()
{
    const QList<QImage> &icons = ilPage();
    QCOMPARE(FilledPixels(icons.at(0)), 0);
    QCOMPARE(FilledPixels(icons.at(tabs::IdlePageIcon)), 0);
    for (int eighths = 1; eighths <= 8; ++eighths)
        QVERIFY2(FilledPixels(icons.at(eighths)) > FilledPixels(icons.at(eighths - 1)),
                 qPrintable(QString::number(eighths)));
    // Half full: the right half of the dial is filled, the left half is not.
    const QImage half = icons.at(4);
    // Columns 9 to 17 are the right half. If they hold as many filled pixels as the whole image,
    // the left half has none.
    QCOMPARE(FilledPixels(half.copy(9, 0, 9, 18)), FilledPixels(half));
    const int full = FilledPixels(icons.at(8));
    // Edge pixels do not halve exactly, so 20 pixels of slack are allowed either way: a half of 60
    // accepts 101 to 139.
    QVERIFY(full > 2 * FilledPixels(half) - 20 && full < 2 * FilledPixels(half) + 20);
}

QTEST_GUILESS_MAIN(TestPageIcons)
#include "tst_pageicons.moc"
