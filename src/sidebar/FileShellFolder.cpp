#include "FileShellFolder.h"

#include "platform/InternetShortcut.h"
#include "platform/bookmarks/FavoritesFolder.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sidebar {

namespace {

using bookmarks::ShortcutSuffix;

bool isShortcut(const QString &name)
{
    return name.size() > ShortcutSuffix.size() && name.endsWith(ShortcutSuffix, Qt::CaseInsensitive);
}

// The URL of a freedesktop link; a desktop file of another type gives nothing.
QString desktopLinkUrl(const QString &path)
{
    // A desktop file is a few lines; a huge one is not read into memory.
    constexpr qint64 MaxDesktopFileBytes = 1024 * 1024;
    QFile file(path);
    if (file.size() > MaxDesktopFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    bool inEntry = false;
    QString type;
    QString url;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            inEntry = trimmed == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (!inEntry || equals < 0)
            continue;
        const QString key = trimmed.left(equals).trimmed();
        if (key == QLatin1String("Type"))
            type = trimmed.mid(equals + 1).trimmed();
        else if (key == QLatin1String("URL"))
            url = trimmed.mid(equals + 1).trimmed();
    }
    return type == QLatin1String("Link") ? url : QString();
}

} // namespace

FileShellFolder::FileShellFolder(const QString &path) : m_path(path) {}

QStringList FileShellFolder::Enumerate() const
{
    QStringList items;
    m_isFolder.clear();
    const QFileInfoList entries = QDir(m_path).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        items.append(entry.fileName());
        m_isFolder.insert(entry.fileName(), entry.isDir());
    }
    return items;
}

QString FileShellFolder::DisplayName(const QString &relativeId) const
{
    return isShortcut(relativeId) && !IsFolder(relativeId) ? relativeId.chopped(ShortcutSuffix.size()) : relativeId;
}

bool FileShellFolder::IsFolder(const QString &relativeId) const
{
    const auto known = m_isFolder.constFind(relativeId);
    return known != m_isFolder.cend() ? *known : QFileInfo(ParsingName(relativeId)).isDir();
}

int FileShellFolder::Compare(const QString &a, const QString &b) const
{
    const bool folderA = IsFolder(a);
    const bool folderB = IsFolder(b);
    if (folderA != folderB)
        return folderA ? -1 : 1;
    static thread_local QCollator collator = [] {
        QCollator made;
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator.compare(DisplayName(a), DisplayName(b));
}

QString FileShellFolder::InfoTip(const QString &relativeId) const
{
    const QString url = IsFolder(relativeId) ? QString() : ResolveFavoriteUrl(ParsingName(relativeId));
    return url.isEmpty() ? DisplayName(relativeId) : DisplayName(relativeId) + QLatin1Char('\n') + url;
}

QString FileShellFolder::ParsingName(const QString &relativeId) const
{
    return QDir(m_path).filePath(relativeId);
}

QString ResolveFavoriteUrl(const QString &path)
{
    // The kind goes by the file's type, so a symbolic link to a shortcut is a shortcut.
    const QFileInfo item(path);
    if (item.isDir())
        return {};
    if (item.isFile() && isShortcut(item.fileName()))
        return platform::readInternetShortcutUrl(path);
    if (item.isFile() && item.suffix() == QLatin1String("desktop"))
        return desktopLinkUrl(path);
    return item.isSymLink() ? item.symLinkTarget() : QString();
}

} // namespace sidebar
