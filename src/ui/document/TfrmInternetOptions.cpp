/*
 * Shows the home page, the deletion buttons and the content switches, and leaves acting on them to
 * its owner. The constructor fills the controls from the values passed in, and homePage and
 * content read them back. Deletions take another path: deleteButton ties each button to a question
 * and a signal, and a Yes emits that signal while the dialog stays open, so a later Cancel does
 * not take it back.
 */
#include "TfrmInternetOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/window/PageText.h"
#include "platform/MessageBox.h"
#include "core/texts/SharedTexts.h"

namespace {

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

} // namespace

// The deletion buttons are made in the initializer list, before the check boxes exist. That works
// because deleteButton uses the dialog just as parent and receiver; it must not touch members that
// are initialized later.
TfrmInternetOptions::TfrmInternetOptions(const QString &homePage, const QString &currentPage, Content content,
                                         QWidget *parent)
    : QDialog(parent),
      m_edtHomePage(new QLineEdit(homePage, this)),
      m_btnDeleteCookies(deleteButton("btnDeleteCookies", QStringLiteral("删除 Cookies(&I)..."),
                                      QStringLiteral("删除所有 Cookies?"),
                                      &TfrmInternetOptions::deleteCookiesRequested)),
      m_btnDeleteFiles(deleteButton("btnDeleteFiles", QStringLiteral("删除文件(&F)..."),
                                    QStringLiteral("删除所有 Internet 临时文件?"),
                                    &TfrmInternetOptions::deleteFilesRequested)),
      m_btnClearHistory(deleteButton("btnClearHistory", QStringLiteral("清除历史记录(&H)"),
                                     QStringLiteral("清除所有历史记录?"),
                                     &TfrmInternetOptions::clearHistoryRequested)),
      m_chbPictures(checkBox(this, "chbPictures", QStringLiteral("显示图片"), content.pictures)),
      m_chbVideos(checkBox(this, "chbVideos", QStringLiteral("播放视频"), content.videos)),
      m_chbSounds(checkBox(this, "chbSounds", QStringLiteral("播放声音"), content.sounds))
{
    setObjectName(QStringLiteral("frmInternetOptions"));
    setWindowTitle(QStringLiteral("Internet 选项"));
    m_edtHomePage->setObjectName(QStringLiteral("edtHomePage"));

    auto *home = new QGroupBox(QStringLiteral("主页"), this);
    auto *homeLayout = new QVBoxLayout(home);
    auto *addressRow = new QHBoxLayout;
    auto *addressLabel = new QLabel(QStringLiteral("地址(&R):"), home);
    addressLabel->setBuddy(m_edtHomePage);
    addressRow->addWidget(addressLabel);
    addressRow->addWidget(m_edtHomePage, 1);
    homeLayout->addLayout(addressRow);
    auto *homeButtons = new QHBoxLayout;
    auto *btnUseCurrent = new QPushButton(QStringLiteral("使用当前页(&C)"), home);
    btnUseCurrent->setObjectName(QStringLiteral("btnUseCurrent"));
    // With no current page the button would replace the home page with an empty text.
    btnUseCurrent->setEnabled(!currentPage.isEmpty());
    auto *btnUseBlank = new QPushButton(QStringLiteral("使用空白页(&B)"), home);
    btnUseBlank->setObjectName(QStringLiteral("btnUseBlank"));
    homeButtons->addStretch();
    homeButtons->addWidget(btnUseCurrent);
    homeButtons->addWidget(btnUseBlank);
    homeLayout->addLayout(homeButtons);
    // The lambda keeps its own copy of currentPage, because the reference may not outlive the
    // constructor. The click fills in the address as it was when the dialog was built, and changes
    // nothing but the field.
    connect(btnUseCurrent, &QPushButton::clicked, this, [this, currentPage] { m_edtHomePage->setText(currentPage); });
    connect(btnUseBlank, &QPushButton::clicked, this,
            [this] { m_edtHomePage->setText(texts::BlankAddress); });

    auto *stored = new QGroupBox(QStringLiteral("Cookies、Internet 临时文件和历史记录"), this);
    auto *storedLayout = new QHBoxLayout(stored);
    // The buttons were created as children of the dialog; adding them to this layout moves them
    // into the group box. The check boxes below change parent in the same way.
    storedLayout->addWidget(m_btnDeleteCookies);
    storedLayout->addWidget(m_btnDeleteFiles);
    storedLayout->addWidget(m_btnClearHistory);

    auto *contentBox = new QGroupBox(QStringLiteral("多媒体"), this);
    auto *contentLayout = new QVBoxLayout(contentBox);
    contentLayout->addWidget(m_chbPictures);
    contentLayout->addWidget(m_chbVideos);
    contentLayout->addWidget(m_chbSounds);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Changing the caption leaves the button's role as it is, so accepted and rejected still fire
    // as connected below.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(home);
    layout->addWidget(stored);
    layout->addWidget(contentBox);
    layout->addWidget(buttons);
}

// Builds a button that asks before it emits. The signal comes in as a member pointer, so one
// handler serves cookies, files and history alike.
QPushButton *TfrmInternetOptions::deleteButton(const char *name, const QString &caption, const QString &question,
                                               void (TfrmInternetOptions::*requested)())
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // question refers to a temporary of the constructor's initializer list, so it has to be
    // captured by value to be there at the click.
    connect(button, &QPushButton::clicked, this, [this, question, requested] {
        if (platform::messageBox(texts::ApplicationTitle, question, platform::MessageIcon::Question,
                                 platform::MessageButtons::YesNo, this)
            == platform::MessageAnswer::Yes)
            emit(this->*requested)();
    });
    return button;
}

// Reads the field as it stands, whether the dialog was accepted or not, so the caller has to check
// the dialog's result first. Spaces around the address are dropped, and a field of nothing but
// spaces gives an empty string.
QString TfrmInternetOptions::homePage() const
{
    return m_edtHomePage->text().trimmed();
}

// The values must follow the order of Content's fields: all three are bool, so a swap would
// compile without complaint.
TfrmInternetOptions::Content TfrmInternetOptions::content() const
{
    return {m_chbPictures->isChecked(), m_chbVideos->isChecked(), m_chbSounds->isChecked()};
}
