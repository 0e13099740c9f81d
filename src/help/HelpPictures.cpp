#include "HelpPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace help {

QPixmap lightBulbPicture()
{
    QPixmap picture(31, 50);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The glass: a round top narrowing into the neck.
    QPainterPath glass;
    glass.moveTo(10, 33);
    glass.cubicTo(10, 26, 2, 22, 2, 14);
    glass.arcTo(QRectF(2, 1, 27, 27), 180, -180);
    glass.cubicTo(29, 22, 21, 26, 21, 33);
    glass.closeSubpath();
    QRadialGradient light(QPointF(13, 11), 16);
    light.setColorAt(0, QColor(255, 255, 225));
    light.setColorAt(1, QColor(255, 214, 48));
    painter.setBrush(light);
    painter.setPen(QPen(QColor(176, 128, 0), 1.2));
    painter.drawPath(glass);

    // The filament.
    painter.setPen(QPen(QColor(200, 96, 0), 1));
    painter.drawPolyline(QPolygonF{{12, 30}, {13, 19}, {15.5, 23}, {18, 19}, {19, 30}});

    // The screw base.
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(176, 176, 176));
    for (int ring = 0; ring < 3; ++ring)
        painter.drawRoundedRect(QRectF(9.5, 34 + ring * 4, 12, 4), 1.5, 1.5);
    painter.setBrush(QColor(70, 70, 70));
    painter.drawEllipse(QRectF(12.5, 45.5, 6, 4));
    return picture;
}

QPixmap aboutPicture()
{
    QPixmap picture(400, 300);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(255, 250, 226));
    sky.setColorAt(1, QColor(222, 240, 200));
    painter.fillRect(picture.rect(), sky);

    // A pomelo: a round yellow-green fruit with a leaf.
    QRadialGradient peel(QPointF(92, 118), 70);
    peel.setColorAt(0, QColor(250, 240, 140));
    peel.setColorAt(1, QColor(176, 196, 60));
    painter.setPen(QPen(QColor(130, 150, 40), 2));
    painter.setBrush(peel);
    painter.drawEllipse(QRectF(44, 84, 112, 104));
    QPainterPath leaf;
    leaf.moveTo(100, 86);
    leaf.cubicTo(104, 60, 130, 52, 148, 58);
    leaf.cubicTo(140, 78, 120, 88, 100, 86);
    painter.setPen(QPen(QColor(40, 110, 40), 1.5));
    painter.setBrush(QColor(70, 150, 60));
    painter.drawPath(leaf);

    QFont name(QStringLiteral("Sans Serif"));
    name.setPixelSize(52);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(QColor(60, 110, 30));
    painter.drawText(QRect(170, 90, 220, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pomelo"));

    QFont version(QStringLiteral("Sans Serif"));
    version.setPixelSize(28);
    painter.setFont(version);
    painter.setPen(QColor(150, 120, 20));
    painter.drawText(QRect(174, 150, 220, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("6.5"));

    painter.setPen(QPen(QColor(130, 150, 40), 1));
    painter.drawLine(20, 240, 380, 240);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, 399, 299));
    return picture;
}

} // namespace help
