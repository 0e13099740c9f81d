#pragma once

#include "BookmarkItem.h"

#include <QString>

// The Favorites folder as a bookmark tree: sub-folders are folders, Internet shortcut files
// (".url") are favorites named after their file.
namespace bookmarks {

// The extension of an Internet shortcut file.
inline const QString ShortcutSuffix = QStringLiteral(".url");

// The user's Favorites folder, "pomelo/Favorites" in the data folder, made when missing.
QString FavoritesFolderPath();
// The name of the Favorites sub-folder the links bar shows: the system browser's setting when
// it names one, else "Links".
QString LinksFolderName();

// The text without the characters no file name may hold on the desktop the favorites come
// from: \ / : * ? " < > |.
QString SanitizeFileName(const QString &text);

// The name of a favorite's file or folder for a title: sanitised, without line breaks and
// control characters, never empty nor "." or "..", and short enough (with room for ".url" and
// a number that tells two equal names apart) for the file system.
QString FavoriteFileName(const QString &title);

// The path in the folder for "name" + suffix, or the first of "name (2)", "name (3)", … with
// the suffix that names nothing yet.
QString FreeFilePath(const QString &folder, const QString &name, const QString &suffix);

// The folder's tree, folders first, then favorites, each in name order ignoring case. The date
// added of a favorite is its file's time of last change. Other files are left out.
QList<BookmarkItem> ReadFavoritesFolder(const QString &path);

// Adds the tree under the folder: a folder of the same name is merged into, a favorite whose
// file name is taken gets a number, "name (2).url", so that both survive. Returns how many
// favorites were written; one that cannot be written is skipped and the rest go on.
int ImportIntoFolder(const QList<BookmarkItem> &items, const QString &path);

} // namespace bookmarks
