/*
 * Edits the files below one root folder through a file system model and a tree view, with a proxy
 * between them that hides the extension of shortcuts. The view's indexes belong to the proxy and
 * have to be mapped before the file model can use them, which currentPath and setCurrentPath do
 * for the moves and deletions. New folders, moves and deletions act on the disk directly and then
 * choose the item to go on with. A rename goes through the view's editor into the proxy's setData.
 */
#include "OrganizeFavoritesDialog.h"

#include "FavoriteFolderTree.h"
#include "core/texts/SharedTexts.h"
#include "platform/MessageBox.h"
#include "platform/bookmarks/FavoritesFolder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

namespace sidebar {

namespace {

using bookmarks::ShortcutSuffix;

// A folder whose name ends like a shortcut's is still a folder and keeps its full name.
bool isShortcutFile(const QFileInfo &info)
{
    return info.isFile() && info.fileName().endsWith(ShortcutSuffix, Qt::CaseInsensitive);
}

// Shortcuts by their names alone, as the favorites show them; a new name keeps the extension
// and loses the characters no file name may hold.
class FavoriteNames : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Cuts the extension for editing as well as for display, so that the editor opens with the
    // bare name and setData can put the extension back. Cutting by length works for any letter
    // case of the extension.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant value = QIdentityProxyModel::data(index, role);
        if (index.column() != 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
            return value;
        const QString name = value.toString();
        return isShortcutFile(info(index)) ? name.chopped(ShortcutSuffix.size()) : name;
    }

    // The text is cleaned before the extension is added, and the file model then renames the file
    // on disk. Returning false leaves the old name in place.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != 0)
            return QIdentityProxyModel::setData(index, value, role);
        QString name = bookmarks::FavoriteFileName(value.toString());
        if (isShortcutFile(info(index)))
            name += ShortcutSuffix;
        // A name already taken in the folder, the item's own included, is refused before the file
        // model is asked.
        if (QFileInfo::exists(info(index).dir().filePath(name)))
            return false;
        return QIdentityProxyModel::setData(index, name, role);
    }

private:
    // The cast relies on the constructor, which gives this proxy a QFileSystemModel as its source.
    QFileInfo info(const QModelIndex &index) const
    {
        return static_cast<QFileSystemModel *>(sourceModel())->fileInfo(mapToSource(index));
    }
};

// True when the folder is the path itself or lies below it. The added slash keeps names with a
// common beginning apart: for the path "/f/a", "/f/a/b" is within and "/f/ab" is not.
bool isWithin(const QString &path, const QString &folder)
{
    const QString a = QDir(path).absolutePath();
    const QString b = QDir(folder).absolutePath();
    return b == a || b.startsWith(a + QLatin1Char('/'));
}

} // namespace

// The root is kept as an absolute path, because deleteCurrent and neighbourOf compare it as text
// with other absolute paths.
OrganizeFavoritesDialog::OrganizeFavoritesDialog(const QString &rootFolder, const QString &caption, QWidget *parent)
    : QDialog(parent), m_root(QDir(rootFolder).absolutePath()), m_model(new QFileSystemModel(this)),
      m_view(new QTreeView(this))
{
    setObjectName(QStringLiteral("OrganizeFavoritesDialog"));
    setWindowTitle(caption);
    // The same filter as in deleteCurrent and neighbourOf; if they differed, the count and the
    // chosen neighbour could concern items the view does not show.
    m_model->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // A QFileSystemModel is read-only by default and would refuse every rename.
    m_model->setReadOnly(false);
    m_model->setRootPath(m_root);
    auto *names = new FavoriteNames(this);
    names->setSourceModel(m_model);
    m_view->setModel(names);
    // The file model reaches beyond the favorites; this index, mapped to the proxy, confines the
    // view to the root's contents.
    m_view->setRootIndex(names->mapFromSource(m_model->index(m_root)));
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_view->hideColumn(column);
    m_view->header()->hide();
    // Double-click is left out, so that it goes on opening and closing folders. The buttons call
    // edit() themselves and do not depend on these triggers.
    m_view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);

    auto *buttons = new QVBoxLayout;
    const auto button = [this, buttons](const QString &text, std::function<void()> run) {
        auto *made = new QPushButton(text, this);
        connect(made, &QPushButton::clicked, this, std::move(run));
        buttons->addWidget(made);
    };
    button(QStringLiteral("创建文件夹(&C)"), [this] { newFolder(); });
    button(QStringLiteral("重命名(&R)"), [this] { renameCurrent(); });
    button(QStringLiteral("移至文件夹(&M)..."), [this] { moveCurrent(); });
    button(QStringLiteral("删除(&D)"), [this] { deleteCurrent(); });
    buttons->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);

    // With a shortcut's default context the key works while the dialog is the active window, even
    // with the focus on a button.
    connect(new QShortcut(QKeySequence::Delete, m_view), &QShortcut::activated, this,
            &OrganizeFavoritesDialog::deleteCurrent);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    resize(520, 400);
}

// The empty path for no choice also serves as a check: QFileInfo reports it as not existing, and
// the move and the deletion stop there.
QString OrganizeFavoritesDialog::currentPath() const
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return {};
    const auto *names = static_cast<const QIdentityProxyModel *>(m_view->model());
    return m_model->filePath(names->mapToSource(current));
}

// A path that does not exist gives an invalid index, which leaves nothing chosen.
void OrganizeFavoritesDialog::setCurrentPath(const QString &path)
{
    const auto *names = static_cast<const QIdentityProxyModel *>(m_view->model());
    m_view->setCurrentIndex(names->mapFromSource(m_model->index(path)));
}

// The folder is made on disk before its name is edited, so leaving the editor without a change
// keeps the default name. When it cannot be made, the choice stays as it was.
void OrganizeFavoritesDialog::newFolder()
{
    // Inside the chosen folder, beside a chosen favorite, else at the top: where the user looks.
    const QFileInfo current(currentPath());
    // With nothing chosen the path is empty, neither a folder nor an existing file, and the root
    // is taken.
    const QString parent = current.isDir() ? current.filePath() : current.exists() ? current.path() : m_root;
    const QString path = bookmarks::FreeFilePath(parent, QStringLiteral("新建文件夹"), QString());
    if (!QDir().mkdir(path))
        return;
    const auto *names = static_cast<const QIdentityProxyModel *>(m_view->model());
    const QModelIndex made = names->mapFromSource(m_model->index(path));
    // In a collapsed folder the new row could not be seen or edited.
    m_view->expand(made.parent());
    m_view->setCurrentIndex(made);
    // The view shows the new row once it has laid out the folder's rows again.
    QTimer::singleShot(0, m_view, [view = m_view, made = QPersistentModelIndex(made)] {
        // The persistent index follows the row when the model moves it and turns invalid when the
        // row goes away, so no other item is opened for editing.
        if (made.isValid()) {
            view->scrollTo(made);
            view->edit(made);
        }
    });
}

// Only opens the editor; the file is renamed in FavoriteNames::setData once the new text is
// committed.
void OrganizeFavoritesDialog::renameCurrent()
{
    if (m_view->currentIndex().isValid())
        m_view->edit(m_view->currentIndex());
}

// Returns false, with nothing moved, when the item is gone, the target is no folder or the item
// already lies in it. Without the last check such an item would find its own name taken and get a
// numbered one.
bool OrganizeFavoritesDialog::moveCurrentTo(const QString &folder)
{
    const QFileInfo item(currentPath());
    if (!item.exists() || !QFileInfo(folder).isDir() || item.absolutePath() == QDir(folder).absolutePath())
        return false;
    if (item.isDir() && isWithin(item.absoluteFilePath(), folder))
        return false;
    // Taken from the item's own name, which preserves the letter case of its extension.
    // FreeFilePath gets name and extension apart; for a folder the extension is empty and the name
    // stays whole.
    const QString suffix = isShortcutFile(item) ? item.fileName().right(ShortcutSuffix.size()) : QString();
    const QString name = item.fileName().chopped(suffix.size());
    const QString target = bookmarks::FreeFilePath(folder, name, suffix);
    if (!QDir().rename(item.absoluteFilePath(), target))
        return false;
    setCurrentPath(target);
    return true;
}

// Asks for the target and leaves the checks to moveCurrentTo, so a target refused there changes
// nothing.
void OrganizeFavoritesDialog::moveCurrent()
{
    if (currentPath().isEmpty())
        return;
    QDialog picker(this);
    picker.setWindowTitle(QStringLiteral("移至文件夹"));
    // The picker on the stack owns the tree and the buttons, so the chosen folder has to be read
    // before this method ends.
    auto *tree = new FavoriteFolderTree(m_root, &picker);
    auto *answer = new QDialogButtonBox(&picker);
    answer->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    answer->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(answer, &QDialogButtonBox::accepted, &picker, &QDialog::accept);
    connect(answer, &QDialogButtonBox::rejected, &picker, &QDialog::reject);
    auto *layout = new QVBoxLayout(&picker);
    layout->addWidget(tree, 1);
    layout->addWidget(answer);
    picker.resize(320, 360);
    if (picker.exec() == QDialog::Accepted)
        moveCurrentTo(tree->currentFolder());
}

// Returns true only once the item is gone from its folder. A "no" to either question or a failed
// removal returns false before another item is chosen.
bool OrganizeFavoritesDialog::deleteCurrent()
{
    const QFileInfo item(currentPath());
    if (!item.exists() || item.absoluteFilePath() == m_root)
        return false;
    // completeBaseName drops only what follows the last dot, so dots inside a favorite's name stay
    // in the question.
    const QString name = isShortcutFile(item) ? item.completeBaseName() : item.fileName();
    QString question = QStringLiteral("确实要删除“%1”吗？").arg(name);
    if (item.isDir()) {
        // Counts the direct entries, hidden ones included: a folder holding one subfolder with ten
        // files counts as 1.
        const qsizetype held = QDir(item.absoluteFilePath())
                                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                                   .size();
        if (held > 0)
            question += QStringLiteral("\n这个文件夹中的 %1 个项目也将一起删除。").arg(held);
    }
    if (platform::messageBox(texts::ApplicationTitle, question, platform::MessageIcon::Question,
                             platform::MessageButtons::YesNo, this)
        != platform::MessageAnswer::Yes)
        return false;
    // Found before the deletion, while the item still has its place in the folder's listing.
    const QString next = neighbourOf(item.absoluteFilePath());
    if (!QFile::moveToTrash(item.absoluteFilePath())) {
        // No wastebasket: gone for good, so only when the user says so.
        if (platform::messageBox(texts::ApplicationTitle,
                                 QStringLiteral("无法将“%1”移到回收站。要永久删除它吗？").arg(name),
                                 platform::MessageIcon::Question, platform::MessageButtons::YesNo, this)
            != platform::MessageAnswer::Yes)
            return false;
        if (!(item.isDir() ? QDir(item.absoluteFilePath()).removeRecursively() : QFile::remove(item.absoluteFilePath())))
            return false;
    }
    // With nothing chosen, a further press of Delete gets an empty path and stops.
    if (next.isEmpty())
        m_view->setCurrentIndex({});
    else
        setCurrentPath(next);
    return true;
}

QString OrganizeFavoritesDialog::neighbourOf(const QString &path) const
{
    // The item after it, else the one before, else its folder: never the Links folder, which a
    // second press of the key would delete next.
    const QString links = QDir(m_root).filePath(bookmarks::LinksFolderName());
    const QDir folder = QFileInfo(path).dir();
    const QStringList siblings = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                  QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    // A name missing from the listing gives -1; the first loop then runs through all siblings and
    // the second through none.
    const qsizetype at = siblings.indexOf(QFileInfo(path).fileName());
    // In order of preference: with a, b and c in the folder and b deleted, these are c, a and then
    // the folder.
    QStringList candidates;
    for (qsizetype i = at + 1; i < siblings.size(); ++i)
        candidates.append(folder.filePath(siblings.at(i)));
    for (qsizetype i = at - 1; i >= 0; --i)
        candidates.append(folder.filePath(siblings.at(i)));
    // The root has no row in the view and so cannot be chosen.
    if (folder.absolutePath() != m_root)
        candidates.append(folder.absolutePath());
    for (const QString &candidate : std::as_const(candidates)) {
        // Skips the Links folder both as a sibling and as the parent of its last item.
        if (QDir(candidate).absolutePath() != QDir(links).absolutePath())
            return candidate;
    }
    return {};
}

} // namespace sidebar
