#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace sidebar {

class FavoriteFolderTree;

// "添加到收藏夹": the name of the new favorite and the folder it goes in, under one favorites
// folder. Confirmed, it gives the full path of the shortcut file to write; a name already taken
// in that folder is replaced only when the user says so.
class AddFavoriteDialog : public QDialog
{
    Q_OBJECT
public:
    AddFavoriteDialog(const QString &proposedName, const QString &rootFolder, QWidget *parent = nullptr);

    // The path of the file to write, once the dialog was confirmed.
    std::optional<QString> chosenPath() const { return m_chosen; }

    // Asks and returns the path to write, or nothing when the user cancelled.
    static std::optional<QString> ask(QWidget *owner, const QString &proposedName, const QString &rootFolder);

    QLineEdit *edtName() const { return m_name; }
    FavoriteFolderTree *folders() const { return m_folders; }

    void accept() override;

private:
    QLineEdit *m_name;
    FavoriteFolderTree *m_folders;
    QPushButton *m_ok;
    std::optional<QString> m_chosen;
};

} // namespace sidebar
