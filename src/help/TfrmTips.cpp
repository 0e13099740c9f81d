#include "TfrmTips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "HelpPictures.h"
#include "core/settings/Settings.h"
#include "core/commands/FontSubstitutions.h"

namespace {

QLabel *tipLabel(QWidget *parent, const char *name, const QRect &place, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TfrmTips::TfrmTips(QWidget *parent)
    : QDialog(parent),
      m_cbShow(new QCheckBox(QStringLiteral("在启动时显示最有用的提示"), this)),
      m_btnClose(new QPushButton(QStringLiteral("关闭"), this))
{
    setObjectName(QStringLiteral("frmTips"));
    setWindowTitle(QStringLiteral("最有用的提示"));
    setFont(commands::dialogFont());
    setFixedSize(491, 369);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(cream);
    setAutoFillBackground(true);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(15, 16, 31, 50);
    image->setPixmap(help::lightBulbPicture());

    auto *heading = new QLabel(QStringLiteral("你知道吗？"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = font();
    bold.setPointSize(12);
    bold.setBold(true);
    heading->setFont(bold);
    heading->move(63, 40);
    heading->adjustSize();

    tipLabel(this, "Label2", QRect(31, 80, 445, 49),
             QStringLiteral("1. 打开链接，收藏，历史，最近的页面或地址的页面时按住SHIFT键，便在新窗口打开该页面。"));
    tipLabel(this, "Label3", QRect(31, 136, 445, 33), QStringLiteral("2. 打开新窗口时按住CTRL键，新窗口将在背景页打开。"));
    tipLabel(this, "Label4", QRect(31, 176, 445, 65),
             QStringLiteral("3. 你能用中键单击关闭打开的窗口，双击左键关闭窗口或者按住CTRL键点左键关闭窗口。"));
    tipLabel(this, "Label5", QRect(31, 248, 445, 49),
             QStringLiteral("4. 点击工具 > 清除键入地址，最近打开的页面，网页密码，cookies 和Internet临时文件来保存你的隐私。"));

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(5, 316, 481, 2);

    m_cbShow->setObjectName(QStringLiteral("cbShow"));
    QFont large = font();
    large.setPointSize(12);
    m_cbShow->setFont(large);
    m_cbShow->move(24, 332);
    m_cbShow->adjustSize();
    m_cbShow->setChecked(settings::ReadSetting(settings::keys::ShowTips));

    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setGeometry(366, 332, 113, 24);
    m_btnClose->setDefault(true);
    m_btnClose->setFocus();
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmTips::btnCloseClick);
}

void TfrmTips::btnCloseClick()
{
    settings::WriteSetting(settings::keys::ShowTips, m_cbShow->isChecked());
    accept();
}
