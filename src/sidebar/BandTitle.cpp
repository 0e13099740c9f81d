#include "BandTitle.h"

#include <QMouseEvent>
#include <QPainter>

namespace sidebar {

namespace {

const QColor HotBackground(228, 226, 222);

} // namespace

BandTitle::BandTitle(const QString &name, const QString &caption, const QIcon &picture, QWidget *parent)
    : QWidget(parent), m_caption(caption), m_picture(picture)
{
    setObjectName(name);
    setFixedHeight(TitleHeight);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
}

void BandTitle::setBold(bool bold)
{
    QFont changed = font();
    changed.setBold(bold);
    setFont(changed);
    update();
}

void BandTitle::setInteractive(bool interactive)
{
    m_interactive = interactive;
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QSize BandTitle::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_caption) + 32, TitleHeight};
}

void BandTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), hot() ? HotBackground : palette().window().color());
    const int pictureTop = (height() - 16) / 2;
    m_picture.paint(&painter, QRect(4, pictureTop, 16, 16));
    QFont captionFont = font();
    captionFont.setUnderline(hot());
    painter.setFont(captionFont);
    painter.setPen(hot() ? QColor(Qt::blue) : QColor(Qt::black));
    painter.drawText(rect().adjusted(24, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
}

void BandTitle::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_underMouse = true;
    update();
}

void BandTitle::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_underMouse = false;
    update();
}

void BandTitle::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_interactive && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace sidebar
