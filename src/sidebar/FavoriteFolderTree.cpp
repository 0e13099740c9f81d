#include "FavoriteFolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

namespace sidebar {

FavoriteFolderTree::FavoriteFolderTree(const QString &rootFolder, QWidget *parent)
    : QTreeView(parent), m_model(new QFileSystemModel(this)), m_root(QDir(rootFolder).absolutePath())
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    m_model->setReadOnly(false);
    // The root's parent is the model's root, so the favorites folder itself shows as the top.
    m_model->setRootPath(m_root);
    setModel(m_model);
    setRootIndex(m_model->index(QFileInfo(m_root).absolutePath()));
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &FavoriteFolderTree::hideSiblingsOfTheRoot);
    connect(m_model, &QFileSystemModel::rowsInserted, this, &FavoriteFolderTree::hideSiblingsOfTheRoot);
    hideSiblingsOfTheRoot();
    const QModelIndex rootIndex = m_model->index(m_root);
    setCurrentIndex(rootIndex);
    expand(rootIndex);
}

void FavoriteFolderTree::hideSiblingsOfTheRoot()
{
    // The favorites folder alone stands at the top: what lies beside it is no favorite.
    const QModelIndex top = rootIndex();
    for (int row = 0; row < m_model->rowCount(top); ++row) {
        const QModelIndex sibling = m_model->index(row, 0, top);
        setRowHidden(row, top, QDir(m_model->filePath(sibling)).absolutePath() != m_root);
    }
}

QString FavoriteFolderTree::currentFolder() const
{
    const QModelIndex current = currentIndex();
    const QString path = current.isValid() ? m_model->filePath(current) : QString();
    return path.startsWith(m_root) ? path : m_root;
}

void FavoriteFolderTree::setCurrentFolder(const QString &path)
{
    setCurrentIndex(m_model->index(path));
}

QString FavoriteFolderTree::newFolder()
{
    const QString parentPath = currentFolder();
    const QDir parent(parentPath);
    QString name = QStringLiteral("新建文件夹");
    for (int number = 2; parent.exists(name); ++number)
        name = QStringLiteral("新建文件夹 (%1)").arg(number);
    const QModelIndex made = m_model->mkdir(m_model->index(parentPath), name);
    if (!made.isValid())
        return {};
    expand(made.parent());
    setCurrentIndex(made);
    edit(made);
    return m_model->filePath(made);
}

} // namespace sidebar
