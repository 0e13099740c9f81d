/*
 * Paints the page icons in code, each on the same kind of transparent canvas. The order in which
 * DrawPageIcons() appends them fixes their indexes, nine clock faces first and then the idle
 * sheet. ilPage() hands out one shared list of them.
 */
#include "PageIcons.h"

#include <QPainter>
#include <QPolygonF>

namespace tabs {

namespace {

const QColor ClockFillColour(40, 110, 200);
const QColor Outline(96, 96, 96);
const QColor Face(255, 255, 255);
const QColor TextLines(120, 150, 190);
// Runs from 1.5 to 16.5 both ways, which puts the centre at (9, 9), the middle of the 18-pixel
// icon; the hour marks are placed around that point.
const QRectF Dial(1.5, 1.5, 15, 15);

QImage BlankIcon()
{
    QImage image(PageIconSize, PageIconSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before anything is painted on it.
    image.fill(Qt::transparent);
    return image;
}

QImage ClockIcon(int eighths)
{
    QImage image = BlankIcon();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Face);
    painter.drawEllipse(Dial);
    if (eighths > 0) {
        painter.setBrush(ClockFillColour);
        // drawPie counts sixteenths of a degree, counter-clockwise from three o'clock, hence the
        // start at 90 * 16 and the negative span: 3 eighths give -2160, which is 135 degrees
        // clockwise.
        if (eighths >= 8)
            painter.drawEllipse(Dial);
        else // clockwise from twelve o'clock
            painter.drawPie(Dial, 90 * 16, -eighths * 45 * 16);
    }
    // The outline comes after the filling, which would otherwise cover its inner half.
    painter.setPen(QPen(Outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(Dial);
    // Hour marks at twelve, three, six and nine.
    painter.drawLine(QPointF(9, 2.5), QPointF(9, 4));
    painter.drawLine(QPointF(15.5, 9), QPointF(14, 9));
    painter.drawLine(QPointF(9, 15.5), QPointF(9, 14));
    painter.drawLine(QPointF(2.5, 9), QPointF(4, 9));
    return image;
}

QImage IdlePageImage()
{
    QImage image = BlankIcon();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF sheet({{3.5, 1.5}, {11.5, 1.5}, {15.5, 5.5}, {15.5, 16.5}, {3.5, 16.5}});
    painter.setPen(QPen(Outline, 1));
    painter.setBrush(Face);
    painter.drawPolygon(sheet);
    painter.drawPolyline(QPolygonF({{11.5, 1.5}, {11.5, 5.5}, {15.5, 5.5}}));
    painter.setPen(QPen(TextLines, 1));
    // Four lines, at 8.5, 10.5, 12.5 and 14.5; the half centres the one-pixel pen on a pixel row.
    for (int y = 8; y <= 14; y += 2)
        painter.drawLine(QPointF(5.5, y + 0.5), QPointF(13.5, y + 0.5));
    return image;
}

QList<QImage> DrawPageIcons()
{
    QList<QImage> icons;
    for (int eighths = 0; eighths <= 8; ++eighths)
        icons.append(ClockIcon(eighths));
    icons.append(IdlePageImage());
    return icons;
}

} // namespace

const QList<QImage> &ilPage()
{
    static const QList<QImage> icons = DrawPageIcons();
    return icons;
}

} // namespace tabs
