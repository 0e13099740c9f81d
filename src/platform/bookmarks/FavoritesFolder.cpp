#include "FavoritesFolder.h"

#include "platform/Codepage.h"
#include "platform/InternetShortcut.h"
#include "platform/RegistryStore.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace bookmarks {

namespace {

// File names are at most 255 bytes; room stays for ".url" and " (9999)".
constexpr qsizetype MaxNameBytes = 255 - 4 - 7;
// Deeper folders are not followed: a loop of links must not recurse for ever.
constexpr int MaxDepth = 64;

QList<BookmarkItem> readFolder(const QString &path, int depth)
{
    QList<BookmarkItem> folders;
    QList<BookmarkItem> favorites;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        BookmarkItem item;
        if (entry.isDir()) {
            if (entry.isSymLink() || depth >= MaxDepth)
                continue;
            item.folder = true;
            item.title = entry.fileName();
            item.children = readFolder(entry.filePath(), depth + 1);
            folders.append(item);
        } else if (entry.fileName().endsWith(ShortcutSuffix, Qt::CaseInsensitive)) {
            item.title = entry.fileName().chopped(ShortcutSuffix.size());
            item.url = platform::readInternetShortcutUrl(entry.filePath());
            item.addDate = entry.lastModified().toSecsSinceEpoch();
            favorites.append(item);
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto byName = [&collator](const BookmarkItem &a, const BookmarkItem &b) {
        return collator.compare(a.title, b.title) < 0;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(favorites.begin(), favorites.end(), byName);
    return folders + favorites;
}

} // namespace

QString FavoritesFolderPath()
{
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pomelo/Favorites");
    QDir().mkpath(path);
    return path;
}

QString LinksFolderName()
{
    const std::optional<QString> name =
        platform::RegistryStore(platform::Hive::CurrentUser)
            .readValue(QStringLiteral("Software\\Microsoft\\Internet Explorer\\Toolbar"), QStringLiteral("LinksFolderName"));
    return name && !name->isEmpty() ? *name : QStringLiteral("Links");
}

QString FreeFilePath(const QString &folder, const QString &name, const QString &suffix)
{
    const QDir dir(folder);
    QString candidate = name + suffix;
    for (int number = 2; QFileInfo::exists(dir.filePath(candidate)); ++number)
        candidate = QStringLiteral("%1 (%2)%3").arg(name).arg(number).arg(suffix);
    return dir.filePath(candidate);
}

QString SanitizeFileName(const QString &text)
{
    QString result = text;
    result.removeIf([](QChar c) { return QStringView(u"\\/:*?\"<>|").contains(c); });
    return result;
}

QString FavoriteFileName(const QString &title)
{
    QString name = SanitizeFileName(title);
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    name = name.simplified();
    // A leading dot would hide the favorite from the folder's listing.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name = platform::utf8Left(name.trimmed(), MaxNameBytes).trimmed();
    return name.isEmpty() ? QStringLiteral("未命名") : name;
}

QList<BookmarkItem> ReadFavoritesFolder(const QString &path)
{
    return readFolder(path, 0);
}

int ImportIntoFolder(const QList<BookmarkItem> &items, const QString &path)
{
    QDir folder(path);
    if (!folder.mkpath(QStringLiteral(".")))
        return 0;
    int written = 0;
    for (const BookmarkItem &item : items) {
        const QString name = FavoriteFileName(item.title);
        if (item.folder) {
            const QFileInfo existing(folder.filePath(name));
            written += ImportIntoFolder(item.children,
                                        existing.isDir() ? existing.filePath() : FreeFilePath(path, name, QString()));
            continue;
        }
        const QString file = FreeFilePath(path, name, ShortcutSuffix);
        if (platform::writeInternetShortcut(file, item.url))
            continue;
        if (item.addDate > 0) {
            QFile shortcut(file);
            if (shortcut.open(QIODevice::ReadWrite))
                shortcut.setFileTime(QDateTime::fromSecsSinceEpoch(item.addDate), QFileDevice::FileModificationTime);
        }
        ++written;
    }
    return written;
}

} // namespace bookmarks
