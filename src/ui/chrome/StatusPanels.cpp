/*
 * Builds the row of sunken labels and the gauge once, in the constructor, and later changes only
 * the status text and the gauge. Two helpers create the labels and hand them to a parent widget,
 * which owns them, so nothing is deleted here. A layout places the panels, while the two pictures
 * sit at a fixed spot inside the connection panel.
 */
#include "StatusPanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "core/commands/ImageList.h"

namespace {

constexpr int OnlineImage = 41;
constexpr int OfflineImage = 29;

// A width of 0 leaves the width to the layout. The height of 18 plus the layout's margins of 2
// above and below makes the bar's fixed 22.
QLabel *panel(QWidget *parent, const char *name, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedHeight(18);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

// The picture's 16 pixels at offset 1 leave one pixel for the frame on each side of an 18 pixel
// panel. Both pictures cover the same spot, so each starts hidden.
QLabel *picture(QLabel *panel, const char *name, const QIcon &icon, const QString &hint)
{
    auto *label = new QLabel(panel);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(icon.pixmap(16, 16));
    label->setToolTip(hint);
    label->setGeometry(1, 1, 16, 16);
    label->hide();
    return label;
}

} // namespace

StatusPanels::StatusPanels(const commands::ImageList &images, QWidget *parent)
    : QWidget(parent),
      m_statusText(panel(this, "fpStatusText", 0)),
      m_stopper(panel(this, "fpStopper", 48)),
      m_secure(panel(this, "fpSecure", 18)),
      m_connection(panel(this, "fpConnection", 18)),
      m_online(picture(m_connection, "ImgOnline", images.icon(OnlineImage),
                       QStringLiteral("Pomelo 正在在线工作."))),
      m_offline(picture(m_connection, "ImgOffline", images.icon(OfflineImage),
                        QStringLiteral("Pomelo 正在脱机工作."))),
      m_gauge(new QProgressBar(this))
{
    setObjectName(QStringLiteral("bpStatus"));
    setFixedHeight(22);
    m_statusText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusText->setTextFormat(Qt::PlainText);
    // With the Ignored policy a long text cannot widen the bar's minimum and so keep the window
    // from shrinking.
    m_statusText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_stopper->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_stopper->setToolTip(QStringLiteral("过滤弹出的页面."));
    m_stopper->setText(QStringLiteral("0 "));
    m_gauge->setObjectName(QStringLiteral("WBGauge"));
    m_gauge->setFixedSize(145, 18);
    m_gauge->setTextVisible(false);
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(m_statusText, 1);
    layout->addWidget(m_stopper);
    layout->addWidget(m_secure);
    layout->addWidget(m_connection);
    layout->addWidget(m_gauge);
}

void StatusPanels::setStatusText(const QString &text)
{
    // Page text has its "&" doubled for captions; a plain label shows it once again.
    QString shown = text;
    m_statusText->setText(shown.replace(QLatin1String("&&"), QLatin1String("&")));
}

void StatusPanels::setGauge(int maximum, int position)
{
    // A range of 0 to 0 would turn the gauge into a busy indicator, and QProgressBar ignores
    // values outside its range, hence both limits: setGauge(0, 5) gives range 0 to 1 and value 1.
    m_gauge->setRange(0, qMax(1, maximum));
    m_gauge->setValue(qBound(0, position, qMax(1, maximum)));
}
