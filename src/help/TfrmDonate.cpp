#include "TfrmDonate.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "DonationAmounts.h"
#include "SiteAddresses.h"
#include "pages/window/PageWindows.h"
#include "core/commands/FontSubstitutions.h"

namespace {

QFont largeFont(const QWidget *widget)
{
    QFont font = widget->font();
    font.setPointSize(12);
    return font;
}

void makeBlue(QWidget *widget)
{
    QPalette blue = widget->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    blue.setColor(QPalette::Text, Qt::blue);
    blue.setColor(QPalette::ButtonText, Qt::blue);
    widget->setPalette(blue);
    widget->setFont(largeFont(widget));
}

void addLabel(QWidget *parent, const char *name, int top, int height, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(13, top, 458, height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeBlue(label);
}

} // namespace

TfrmDonate::TfrmDonate(PageWindows &pages, QWidget *parent)
    : QDialog(parent),
      m_pages(pages),
      m_cbAmount(new QComboBox(this)),
      m_btnDonate(new QPushButton(QStringLiteral("捐款"), this)),
      m_btnClose(new QPushButton(QStringLiteral("关闭"), this))
{
    setObjectName(QStringLiteral("frmDonate"));
    setWindowTitle(QStringLiteral("为 Pomelo 捐款"));
    setFont(commands::dialogFont());
    setFixedSize(484, 325);
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(192, 220, 192));
    setPalette(green);
    setAutoFillBackground(true);

    addLabel(this, "Label1", 16, 73,
             QStringLiteral("Pomelo 是免费软件。 但如果你认为Pomelo 有价值并愿意花费一定的资金支持它，"
                            "使我们能长期开发下去，我们将感谢你的资金支持。"));
    addLabel(this, "Label3", 91, 46,
             QStringLiteral("如果你想成为一员，请在下面选择你想为Pomelo捐款的数额并点击捐款按钮。"));
    addLabel(this, "Label2", 171, 47,
             QStringLiteral("在线捐款由 %1 支付服务办理。所有在线捐款都受 SSL 加密保护。").arg(help::PaymentServiceHost));
    addLabel(this, "Label4", 215, 24, QStringLiteral("非常感谢你的支持！"));
    addLabel(this, "Label5", 240, 24, QStringLiteral("—— Pomelo 开发组"));

    m_cbAmount->setObjectName(QStringLiteral("cbAmount"));
    for (const help::DonationAmount &amount : help::DonationAmounts)
        m_cbAmount->addItem(QString::fromUtf16(amount.text));
    m_cbAmount->setCurrentIndex(0);
    makeBlue(m_cbAmount);
    m_cbAmount->setGeometry(46, 139, 145, m_cbAmount->sizeHint().height());

    m_btnDonate->setObjectName(QStringLiteral("btnDonate"));
    m_btnDonate->setFont(largeFont(m_btnDonate));
    m_btnDonate->setGeometry(206, 138, 153, 24);
    m_btnDonate->setDefault(true);
    m_btnDonate->setFocus();

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(2, 272, 481, 2);

    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setGeometry(363, 288, 113, 24);
    m_btnClose->setAutoDefault(false);

    connect(m_btnDonate, &QPushButton::clicked, this, &TfrmDonate::btnDonateClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmDonate::btnDonateClick()
{
    const int index = m_cbAmount->currentIndex();
    if (index >= 0 && index < int(help::DonationAmounts.size())) {
        const int productId = help::DonationAmounts.at(index).productId;
        m_pages.NavigatePage(m_pages.OpenPage(false, true), help::paymentPageAddress(productId));
    }
    accept();
}
