#pragma once

#include <QDialog>

class QFileSystemModel;
class QTreeView;

namespace sidebar {

// "整理收藏夹": the favorites under one folder, to make folders in, rename, move to another
// folder and delete. Deleting asks first; deleted items go to the desktop's wastebasket; where
// there is none, the user is asked again before they are removed for good. The folder has changed when the dialog closes.
class OrganizeFavoritesDialog : public QDialog
{
    Q_OBJECT
public:
    OrganizeFavoritesDialog(const QString &rootFolder, const QString &caption, QWidget *parent = nullptr);

    QTreeView *items() const { return m_view; }
    // The chosen item's path; empty when nothing is chosen.
    QString currentPath() const;
    void setCurrentPath(const QString &path);

    void newFolder();
    void renameCurrent();
    // Moves the chosen item into the folder, under a numbered name when its own is taken there.
    // A folder cannot go into itself or below itself.
    bool moveCurrentTo(const QString &folder);
    void moveCurrent();
    // Asks first, naming the item and what a folder holds; then chooses a neighbour.
    bool deleteCurrent();

private:
    QString neighbourOf(const QString &path) const;

    QString m_root;
    QFileSystemModel *m_model;
    QTreeView *m_view;
};

} // namespace sidebar
