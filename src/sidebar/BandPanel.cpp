#include "BandPanel.h"

#include "BandTitle.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sidebar {

BandPanel::BandPanel(const QString &name, BandTitle *title, bool bottomLine, QWidget *parent)
    : QWidget(parent), m_title(title), m_bottomLine(bottomLine)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    // Room for the raised lines along the right and bottom edges.
    layout->setContentsMargins(0, 0, 1, bottomLine ? 1 : 0);
    layout->setSpacing(0);
    layout->addWidget(title, 0, Qt::AlignTop);
    setExpanded(false);
}

void BandPanel::setClient(QWidget *client)
{
    m_client = client;
    static_cast<QVBoxLayout *>(layout())->addWidget(client, 1);
    client->setVisible(m_expanded);
}

void BandPanel::setExpanded(bool expanded)
{
    m_expanded = expanded;
    if (m_client)
        m_client->setVisible(expanded);
    setSizePolicy(QSizePolicy::Preferred, expanded ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

void BandPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(palette().light().color());
    painter.drawLine(right, 0, right, bottom);
    if (m_bottomLine)
        painter.drawLine(0, bottom, right, bottom);
}

} // namespace sidebar
