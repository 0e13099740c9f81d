#pragma once

#include "ShellTreeNode.h"

#include <QHash>

namespace sidebar {

// A folder of files as the favorites tree reads it: sub-folders, Internet shortcuts shown
// without their ".url", and any other file under its own name. Items are named by their file
// names, so a renamed or deleted file simply stops being found.
class FileShellFolder final : public ShellFolder
{
public:
    explicit FileShellFolder(const QString &path);

    // The folder's children as the file system lists them, hidden ones too.
    QStringList Enumerate() const override;
    QString DisplayName(const QString &relativeId) const override;
    bool IsFolder(const QString &relativeId) const override;
    // Folders before everything else, then the display names in the user's collation, ignoring
    // case.
    int Compare(const QString &a, const QString &b) const override;
    // The display name; for an Internet shortcut, its address on a second line.
    QString InfoTip(const QString &relativeId) const override;
    QString ParsingName(const QString &relativeId) const override;

    const QString &path() const { return m_path; }

private:
    QString m_path;
    // Which of the items enumerated last are folders: sorting asks for every pair.
    mutable QHash<QString, bool> m_isFolder;
};

// The web address a favorite stands for, from its file: an Internet shortcut's URL; a desktop
// link's URL (a ".desktop" file of Type=Link); a symbolic link's target; nothing for a folder,
// a missing file or any other file.
QString ResolveFavoriteUrl(const QString &path);

} // namespace sidebar
