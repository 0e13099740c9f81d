#pragma once

#include "ShellTreeNode.h"

#include <QAbstractItemModel>
#include <QList>

#include <functional>
#include <memory>

namespace commands { class ImageList; }

// The side bar's trees as one item model: one column of nodes, each shown by its name and its
// picture of the main image list. Siblings stay in the order of CompareShellNodes.
namespace sidebar {

class ShellTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ShellTreeModel(const commands::ImageList &images, QObject *parent = nullptr);
    ~ShellTreeModel() override;

    // Replaces the children of parent (the invalid index stands for the root) by nodes, sorted
    // ascending with CompareShellNodes; equal nodes keep the order they came in.
    void setChildren(const QModelIndex &parent, QList<ShellTreeNode> nodes);
    // The node of index; nullptr for the root.
    ShellTreeNode *node(const QModelIndex &index) const;
    // Reads the children of a folder node that has not been read, when a view expands it.
    using LevelReader = std::function<void(const QModelIndex &folder)>;
    void setLevelReader(LevelReader reader);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A folder that has not been read yet shows that it can be opened.
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    struct Item;

    Item *itemOf(const QModelIndex &index) const;
    bool isUnreadFolder(const QModelIndex &index) const;

    const commands::ImageList &m_images;
    std::unique_ptr<Item> m_root;
    LevelReader m_readLevel;
};

} // namespace sidebar
