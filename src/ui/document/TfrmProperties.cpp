/*
 * Shows what a browser knows about its document. The constructor reads title and address at once
 * and derives the protocol from the address, so these stay as they were when the dialog was built.
 * The type label starts empty and is filled by the callback at the end.
 */
#include "TfrmProperties.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "DocumentRules.h"
#include "pages/browser/WebBrowser.h"

namespace {

QLabel *valueLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Page text is shown as it stands, never as markup.
    label->setTextFormat(Qt::PlainText);
    // Lets the user select a value, such as the address, and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

} // namespace

TfrmProperties::TfrmProperties(WebBrowser &browser, QWidget *parent)
    : QDialog(parent),
      m_lblTitle(valueLabel(this, "lblTitle", browser.LocationName())),
      m_lblAddress(valueLabel(this, "lblAddress", browser.LocationURL())),
      m_lblProtocol(valueLabel(this, "lblProtocol", document::protocolName(browser.LocationURL()))),
      m_lblType(valueLabel(this, "lblType", QString()))
{
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("属性"));
    setMinimumWidth(360);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("标题:"), m_lblTitle);
    form->addRow(QStringLiteral("协议:"), m_lblProtocol);
    form->addRow(QStringLiteral("类型:"), m_lblType);
    form->addRow(QStringLiteral("地址:"), m_lblAddress);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The answer may come after the dialog is closed and destroyed. The callback therefore holds a
    // guarded pointer to the label instead of the dialog itself, and a late answer is dropped.
    const QPointer<QLabel> type = m_lblType;
    browser.QueryContentType([type](const QString &mimeType) {
        if (type)
            type->setText(document::documentTypeName(mimeType));
    });
}
