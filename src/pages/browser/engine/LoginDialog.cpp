/*
 * Builds the login dialog and the words above its fields. The buttons end the dialog through
 * accept or reject, and the caller then reads the typed values from the line edits, which it can
 * do only while the dialog exists. The realm is the server's own text, so it is decoded, flattened
 * to one line and shortened before it is shown.
 */
#include "LoginDialog.h"

#include "PageQuestion.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

// A realm is the server's to choose; past this it says nothing more to the user.
constexpr int LongestRealm = 200;

// Header bytes reach us as Latin-1; a realm that is UTF-8 (as Chinese devices send it) is read
// as such.
QString realmText(const QString &realm)
{
    // A character above 0xFF cannot have come from a single Latin-1 byte, so such a realm is
    // already proper text.
    for (const QChar c : realm) {
        if (c.unicode() > 0xff)
            return realm;
    }
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts lazily, so the result must be stored as a QString here; with auto,
    // hasError() would be asked before any decoding had happened.
    const QString decoded = utf8.decode(realm.toLatin1());
    // The bytes C3 A9 decode to é, while a lone E9 is not valid UTF-8 and the realm stays as it
    // came.
    return utf8.hasError() ? realm : decoded;
}

} // namespace

LoginDialog::LoginDialog(const Asker &asker, QWidget *parent)
    : QDialog(parent), m_userName(new QLineEdit(this)), m_password(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("需要登录"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(askText(asker), this);
    // Left to itself the label would guess the format, and a realm with tags in it could be
    // rendered as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(360);
    layout->addWidget(text);

    m_userName->setObjectName(QStringLiteral("userName"));
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("用户名(&U)："), m_userName);
    fields->addRow(QStringLiteral("密码(&P)："), m_password);
    layout->addLayout(fields);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_userName->setFocus();
}

QString LoginDialog::userName() const
{
    return m_userName->text();
}

QString LoginDialog::password() const
{
    return m_password->text();
}

QString LoginDialog::askText(const Asker &asker)
{
    // Folding line breaks and runs of spaces comes first, so they do not use up the length limit
    // and the realm cannot add lines to the message.
    const QString realm = cutShort(realmText(asker.realm).simplified(), LongestRealm);
    QString text = asker.proxyHost.isEmpty()
                       ? QStringLiteral("服务器 %1 要求提供用户名和密码。").arg(asker.host)
                       : QStringLiteral("代理服务器 %1 要求提供用户名和密码，才能打开 %2 上的网页。")
                             .arg(asker.proxyHost, asker.host);
    if (!realm.isEmpty())
        text += QStringLiteral("\n服务器说明：“%1”").arg(realm);
    return text;
}
