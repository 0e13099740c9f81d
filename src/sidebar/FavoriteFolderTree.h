#pragma once

#include <QTreeView>

class QFileSystemModel;

namespace sidebar {

// The folders under a favorites folder, the folder itself at the top, for choosing where a
// favorite goes. A new folder can be made under the chosen one and named at once.
class FavoriteFolderTree : public QTreeView
{
    Q_OBJECT
public:
    explicit FavoriteFolderTree(const QString &rootFolder, QWidget *parent = nullptr);

    // The chosen folder's path; the root while nothing else is chosen.
    QString currentFolder() const;
    void setCurrentFolder(const QString &path);
    // Makes "新建文件夹" (numbered when taken) under the chosen folder, chooses it and starts
    // editing its name. Returns its path, empty when it could not be made.
    QString newFolder();

private:
    void hideSiblingsOfTheRoot();

    QFileSystemModel *m_model;
    QString m_root;
};

} // namespace sidebar
