#include "SecurityIndicator.h"

#include "SecurityState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace navigation {

namespace {

// A 16 x 16 padlock; an open one has its shackle lifted, its right leg out of the body.
QPixmap padlock(bool closed)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x55, 0x57, 0x53), 2));
    painter.setBrush(Qt::NoBrush);
    const qreal top = closed ? 2.5 : 1;
    QPainterPath shackle;
    shackle.moveTo(4.5, 9);
    shackle.arcTo(4.5, top, 7, 7, 180, -180);
    shackle.lineTo(11.5, closed ? 9 : top + 4.5);
    painter.drawPath(shackle);
    painter.setPen(QPen(QColor(0x8f, 0x59, 0x02), 1));
    painter.setBrush(closed ? QColor(0xed, 0xd4, 0x00) : QColor(0xd3, 0xd7, 0xcf));
    painter.drawRoundedRect(QRectF(2.5, 8.5, 11, 7), 1.5, 1.5);
    return pixmap;
}

QLabel *image(QWidget &panel, const char *name, bool closed)
{
    auto *label = new QLabel(&panel);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(padlock(closed));
    label->hide();
    panel.layout()->addWidget(label);
    return label;
}

} // namespace

SecurityIndicator::SecurityIndicator(QLabel &panel, QObject *parent) : QObject(parent)
{
    auto *layout = new QHBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_secure = image(panel, "ImgSecure", true);
    m_unsecure = image(panel, "ImgUnSecure", false);
}

void SecurityIndicator::ShowSecurityState(int state)
{
    const SecurityView view = securityView(state);
    m_secure->setVisible(view.secureShown);
    m_unsecure->setVisible(view.unsecureShown);
    if (view.secureHint)
        m_secure->setToolTip(*view.secureHint);
}

} // namespace navigation
