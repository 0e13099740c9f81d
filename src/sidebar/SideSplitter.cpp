/*
 * Draws the splitter bar and sorts each left-button gesture into a drag or a button click. The
 * press fixes which of the two it is in m_press, moves report positions for a drag alone, and the
 * release emits the closing signal and clears the state.
 */
#include "SideSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace sidebar {

namespace {

constexpr int ButtonHeight = 40;

} // namespace

SideSplitter::SideSplitter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfsSplitter"));
    setFixedWidth(Width);
    setCursor(Qt::SplitHCursor);
}

void SideSplitter::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    update();
}

QRect SideSplitter::buttonRect() const
{
    return {0, (height() - ButtonHeight) / 2, width(), ButtonHeight};
}

void SideSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.fillRect(rect(), colours.button());
    painter.setPen(colours.light().color());
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(colours.dark().color());
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);

    // The button: a darker strip with an arrow towards where the side bar will go.
    const QRect button = buttonRect();
    painter.fillRect(button.adjusted(1, 0, -1, 0), colours.mid());
    const int middle = button.center().y();
    // The tip points right while collapsed and left while open: at width 6 it lies at x 4 or x 1,
    // with the back at the other.
    const int tip = m_collapsed ? width() - 2 : 1;
    const int back = m_collapsed ? 1 : width() - 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.text());
    painter.drawPolygon(QPolygon({QPoint(back, middle - 3), QPoint(tip, middle), QPoint(back, middle + 3)}));
}

void SideSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    m_press = buttonRect().contains(at) ? Press::Button : Press::Drag;
    // Where inside the bar the mouse took hold, so that the bar does not jump to the pointer.
    m_grabOffset = at.x();
}

void SideSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (m_press != Press::Drag)
        return;
    // Parent co-ordinates stay valid while the splitter itself moves. With the bar at x 195,
    // grabbed at 4 and the mouse now at local 14, this gives 209 - 4 = 205.
    emit dragged(mapToParent(event->position().toPoint()).x() - m_grabOffset);
}

void SideSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The state is cleared before any signal goes out, so slots run with the gesture finished. A
    // button press released outside the button emits nothing.
    const Press press = m_press;
    m_press = Press::None;
    if (press == Press::Drag)
        emit moved();
    else if (press == Press::Button && buttonRect().contains(event->position().toPoint()))
        emit buttonClicked();
}

} // namespace sidebar
