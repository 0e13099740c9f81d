#include "ShellTreeNode.h"

namespace sidebar {

int CompareShellNodes(const ShellTreeNode &a, const ShellTreeNode &b)
{
    if (!a.ParentFolder || a.ParentFolder != b.ParentFolder)
        return -1;
    return a.ParentFolder->Compare(a.RelativeId, b.RelativeId);
}

} // namespace sidebar
