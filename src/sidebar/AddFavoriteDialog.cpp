#include "AddFavoriteDialog.h"

#include "FavoriteFolderTree.h"
#include "core/texts/SharedTexts.h"
#include "platform/MessageBox.h"
#include "platform/bookmarks/FavoritesFolder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sidebar {

AddFavoriteDialog::AddFavoriteDialog(const QString &proposedName, const QString &rootFolder, QWidget *parent)
    : QDialog(parent), m_name(new QLineEdit(proposedName, this)), m_folders(new FavoriteFolderTree(rootFolder, this))
{
    setObjectName(QStringLiteral("AddFavoriteDialog"));
    setWindowTitle(QStringLiteral("添加到收藏夹"));
    auto *nameLabel = new QLabel(QStringLiteral("名称(&N):"), this);
    nameLabel->setBuddy(m_name);
    auto *folderLabel = new QLabel(QStringLiteral("创建到(&I):"), this);
    folderLabel->setBuddy(m_folders);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    QPushButton *newFolder = buttons->addButton(QStringLiteral("新建文件夹(&W)..."), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &AddFavoriteDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(newFolder, &QPushButton::clicked, m_folders, &FavoriteFolderTree::newFolder);
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    m_ok->setEnabled(!proposedName.trimmed().isEmpty());
    m_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(folderLabel);
    layout->addWidget(m_folders, 1);
    layout->addWidget(buttons);
    resize(360, 380);
    m_name->selectAll();
    m_name->setFocus();
}

void AddFavoriteDialog::accept()
{
    const QString path = QDir(m_folders->currentFolder())
                             .filePath(bookmarks::FavoriteFileName(m_name->text()) + QStringLiteral(".url"));
    if (QFileInfo(path).isDir())
        return;
    if (QFileInfo::exists(path)
        && platform::messageBox(texts::ApplicationTitle,
                                QStringLiteral("“%1”已经存在。要替换它吗？").arg(QFileInfo(path).completeBaseName()),
                                platform::MessageIcon::Question, platform::MessageButtons::YesNo, this)
               != platform::MessageAnswer::Yes)
        return;
    m_chosen = path;
    QDialog::accept();
}

std::optional<QString> AddFavoriteDialog::ask(QWidget *owner, const QString &proposedName, const QString &rootFolder)
{
    AddFavoriteDialog dialog(proposedName, rootFolder, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenPath();
}

} // namespace sidebar
