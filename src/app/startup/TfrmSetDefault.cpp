#include "TfrmSetDefault.h"
#include "core/commands/FontSubstitutions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// A question mark in a speech bubble, 32 × 32 on a transparent ground.
QPixmap questionBubble()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 1.5, 29, 22), 7, 7);
    QPainterPath tail;
    tail.moveTo(8, 21);
    tail.lineTo(6, 30.5);
    tail.lineTo(16, 21);
    tail.closeSubpath();
    bubble = bubble.united(tail);
    painter.setPen(QPen(QColor(0x20, 0x4a, 0x87), 1.5));
    painter.setBrush(QColor(0xff, 0xff, 0xe1));
    painter.drawPath(bubble);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x4a, 0x87));
    painter.drawText(QRectF(1.5, 1.5, 29, 22), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}

} // namespace

TfrmSetDefault::TfrmSetDefault(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_checkDefault(new QCheckBox(QStringLiteral("Pomelo 将检测它是否为默认浏览器."), this))
{
    setObjectName(QStringLiteral("frmSetDefault"));
    setWindowTitle(QStringLiteral("Pomelo"));
    setFont(commands::dialogFont());
    setFixedSize(429, 140);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(16, 16, 32, 32);
    image->setAttribute(Qt::WA_TranslucentBackground);
    image->setPixmap(questionBubble());

    auto *question = new QLabel(QStringLiteral("Pomelo 现在不是默认浏览器. 你是否想现在把它设为默认浏览器?"), this);
    question->setObjectName(QStringLiteral("lblQuestion"));
    question->setGeometry(56, 24, 363, 32);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_checkDefault->setObjectName(QStringLiteral("chbCheckDefault"));
    m_checkDefault->move(32, 68);
    m_checkDefault->setChecked(true);

    auto *yes = new QPushButton(QStringLiteral("是(&Y)"), this);
    yes->setObjectName(QStringLiteral("btnYes"));
    yes->setGeometry(240, 104, 75, 24);
    yes->setDefault(true);
    yes->setFocus();
    connect(yes, &QPushButton::clicked, this, [this] { done(Yes); });

    auto *no = new QPushButton(QStringLiteral("否(&N)"), this);
    no->setObjectName(QStringLiteral("btnNo"));
    no->setGeometry(328, 104, 75, 24);
    connect(no, &QPushButton::clicked, this, [this] { done(No); });
}
