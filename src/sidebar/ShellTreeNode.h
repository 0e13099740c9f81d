#pragma once

#include <QAction>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

// The node record of the side bar's trees (history and favorites) and the folder operations
// the trees need, whatever the folder stands for: a virtual folder over the browsing history
// or a real folder of files.
namespace sidebar {

// An item's identity: the relative identities of the steps from the namespace's root to it.
using ShellId = QStringList;

class ShellFolder
{
public:
    virtual ~ShellFolder() = default;

    // The relative identities of the children, in the folder's own order.
    virtual QStringList Enumerate() const = 0;
    virtual QString DisplayName(const QString &relativeId) const = 0;
    virtual bool IsFolder(const QString &relativeId) const = 0;
    // Negative, zero or positive: the folder's order of two children by their names.
    virtual int Compare(const QString &a, const QString &b) const = 0;
    virtual QString InfoTip(const QString &relativeId) const = 0;
    // The item's full parsing name: a file path for the items of a file folder, empty where the
    // items are no files.
    virtual QString ParsingName(const QString &) const { return {}; }
};

struct ShellTreeNode
{
    ShellId AbsoluteId;             // ParentId followed by RelativeId
    QString RelativeId;
    ShellId ParentId;
    bool Loaded = false;            // the children have been read
    QString Name;
    int ImageIndex = -1;            // picture in the main image list, also a kind marker
    QString LinksMark;              // favorites only
    bool OnLinksBar = false;        // favorites only
    std::shared_ptr<const ShellFolder> ParentFolder;
    QPointer<QAction> FavoritesMenuItem; // favorites only
    QPointer<QAction> LinkFoldersItem;   // favorites only
    QPointer<QAction> LinksMenuItem;     // favorites only
};

// The trees' order of siblings: the parent folder's own comparison of the two; nodes of
// different folders give -1.
int CompareShellNodes(const ShellTreeNode &a, const ShellTreeNode &b);

} // namespace sidebar
