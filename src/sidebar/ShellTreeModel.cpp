#include "ShellTreeModel.h"

#include "core/commands/ImageList.h"

#include <algorithm>
#include <vector>

namespace sidebar {

struct ShellTreeModel::Item
{
    ShellTreeNode node;
    Item *parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<Item>> children;
};

ShellTreeModel::ShellTreeModel(const commands::ImageList &images, QObject *parent)
    : QAbstractItemModel(parent), m_images(images), m_root(std::make_unique<Item>())
{
}

ShellTreeModel::~ShellTreeModel() = default;

void ShellTreeModel::setChildren(const QModelIndex &parent, QList<ShellTreeNode> nodes)
{
    Item *item = itemOf(parent);
    if (!item->children.empty()) {
        beginRemoveRows(parent, 0, int(item->children.size()) - 1);
        item->children.clear();
        endRemoveRows();
    }
    if (nodes.isEmpty())
        return;
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const ShellTreeNode &a, const ShellTreeNode &b) { return CompareShellNodes(a, b) < 0; });
    beginInsertRows(parent, 0, int(nodes.size()) - 1);
    item->children.reserve(nodes.size());
    for (ShellTreeNode &node : nodes) {
        auto child = std::make_unique<Item>();
        child->node = std::move(node);
        child->parent = item;
        child->row = int(item->children.size());
        item->children.push_back(std::move(child));
    }
    endInsertRows();
}

ShellTreeNode *ShellTreeModel::node(const QModelIndex &index) const
{
    Item *item = itemOf(index);
    return item == m_root.get() ? nullptr : &item->node;
}

ShellTreeModel::Item *ShellTreeModel::itemOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Item *>(index.internalPointer()) : m_root.get();
}

QModelIndex ShellTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Item *item = itemOf(parent);
    if (column != 0 || row < 0 || row >= int(item->children.size()))
        return {};
    return createIndex(row, column, item->children.at(row).get());
}

QModelIndex ShellTreeModel::parent(const QModelIndex &child) const
{
    const Item *parentItem = itemOf(child)->parent;
    if (!child.isValid() || parentItem == m_root.get())
        return {};
    return createIndex(parentItem->row, 0, parentItem);
}

int ShellTreeModel::rowCount(const QModelIndex &parent) const
{
    return parent.column() > 0 ? 0 : int(itemOf(parent)->children.size());
}

int ShellTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

void ShellTreeModel::setLevelReader(LevelReader reader)
{
    m_readLevel = std::move(reader);
}

bool ShellTreeModel::isUnreadFolder(const QModelIndex &index) const
{
    const ShellTreeNode *shown = node(index);
    return shown && !shown->Loaded && shown->ParentFolder && shown->ParentFolder->IsFolder(shown->RelativeId);
}

bool ShellTreeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0 || (m_readLevel && isUnreadFolder(parent));
}

bool ShellTreeModel::canFetchMore(const QModelIndex &parent) const
{
    return m_readLevel && rowCount(parent) == 0 && isUnreadFolder(parent);
}

void ShellTreeModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_readLevel(parent);
}

QVariant ShellTreeModel::data(const QModelIndex &index, int role) const
{
    const ShellTreeNode *shown = node(index);
    if (!shown)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shown->Name;
    case Qt::DecorationRole:
        return m_images.icon(shown->ImageIndex);
    default:
        return {};
    }
}

} // namespace sidebar
