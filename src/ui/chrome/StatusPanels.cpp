#include "StatusPanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

namespace {

QLabel *panel(QWidget *parent, int width)
{
    auto *label = new QLabel(parent);
    label->setFixedHeight(18);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

} // namespace

StatusPanels::StatusPanels(QWidget *parent)
    : QWidget(parent),
      m_statusText(panel(this, 0)),
      m_stopper(panel(this, 48)),
      m_secure(panel(this, 18)),
      m_connection(panel(this, 18)),
      m_gauge(new QProgressBar(this))
{
    setObjectName(QStringLiteral("bpStatus"));
    setFixedHeight(22);
    m_statusText->setObjectName(QStringLiteral("fpStatusText"));
    m_statusText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusText->setTextFormat(Qt::PlainText);
    m_statusText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_stopper->setObjectName(QStringLiteral("fpStopper"));
    m_stopper->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_stopper->setToolTip(QStringLiteral("过滤弹出的页面."));
    m_stopper->setText(QStringLiteral("0 "));
    m_secure->setObjectName(QStringLiteral("fpSecure"));
    m_connection->setObjectName(QStringLiteral("fpConnection"));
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
    m_gauge->setRange(0, qMax(1, maximum));
    m_gauge->setValue(qBound(0, position, qMax(1, maximum)));
}

void StatusPanels::showSecurityLevel(int level)
{
    if (level < 0) {
        m_secure->clear();
        m_secure->setToolTip(QString());
        return;
    }
    const bool secure = level >= 2;
    m_secure->setPixmap(style()->standardIcon(secure ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning)
                            .pixmap(14, 14));
}
