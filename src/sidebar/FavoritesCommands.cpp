#include "FavoritesCommands.h"

#include "AddFavoriteDialog.h"
#include "OrganizeFavoritesDialog.h"
#include "core/commands/ActionManager.h"
#include "core/texts/SharedTexts.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "platform/FileReplace.h"
#include "platform/InternetShortcut.h"
#include "platform/MessageBox.h"
#include "platform/WriteFailure.h"
#include "platform/bookmarks/BookmarkFile.h"
#include "platform/bookmarks/FavoritesFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace sidebar {

namespace {

// A bookmark file larger than this is no bookmark file anyone keeps.
constexpr qint64 MaxBookmarkFileBytes = 256 * 1024 * 1024;

int countFavorites(const QList<BookmarkItem> &items)
{
    int count = 0;
    for (const BookmarkItem &item : items)
        count += item.folder ? countFavorites(item.children) : 1;
    return count;
}

void tell(QWidget *owner, const QString &text)
{
    platform::messageBox(texts::ApplicationTitle, text, platform::MessageIcon::Information,
                         platform::MessageButtons::Ok, owner);
}

bool hasUrl(const TfrmPage *page)
{
    return page && !page->Url().isEmpty();
}

} // namespace

FavoritesCommands::Choosers FavoritesCommands::dialogs()
{
    const auto file = [](QWidget *owner, bool import) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString start = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        const QString filter = QStringLiteral("书签文件 (*.htm *.html);;所有文件 (*)");
        return import ? QFileDialog::getOpenFileName(owner, QStringLiteral("导入收藏夹"), start, filter)
                      : QFileDialog::getSaveFileName(owner, QStringLiteral("导出收藏夹"),
                                                     QDir(start).filePath(QStringLiteral("bookmark.htm")), filter);
    };
    return {file, &AddFavoriteDialog::ask};
}

FavoritesCommands::FavoritesCommands(const WindowServices &services, const QString &favoritesFolder, const QString &linksFolderName, Choosers choosers,
                                     QObject *parent)
    : QObject(parent),
      m_services(services),
      m_folder(favoritesFolder),
      m_links(QDir(favoritesFolder).filePath(linksFolderName)),
      m_choosers(std::move(choosers))
{
    commands::ActionManager &actions = services.actions;
    actions.attach(
        QStringLiteral("actAddFavorites"), [this] { addFavorite(m_services.pages.activePage()); },
        [this](QAction *action) { action->setEnabled(hasUrl(m_services.pages.activePage())); });
    actions.attach(
        QStringLiteral("actCAddFavorites"), [this] { addFavorite(m_services.pages.contextPage()); },
        [this](QAction *action) { action->setEnabled(hasUrl(m_services.pages.contextPage())); });
    actions.attach(QStringLiteral("actOrganizeFavorites"), [this] {
        OrganizeFavoritesDialog(m_folder, QStringLiteral("整理收藏夹"), &m_services.window).exec();
        emit favoritesChanged();
    });
    actions.attach(
        QStringLiteral("actAddLink"), [this] { addLink(m_services.pages.activePage()); },
        [this](QAction *action) { action->setEnabled(hasUrl(m_services.pages.activePage())); });
    actions.attach(
        QStringLiteral("actCAddLinks"), [this] { addLink(m_services.pages.contextPage()); },
        [this](QAction *action) { action->setEnabled(hasUrl(m_services.pages.contextPage())); });
    actions.attach(QStringLiteral("actOrganizeLinks"), [this] {
        if (!QFileInfo(m_links).isDir())
            return;
        OrganizeFavoritesDialog(m_links, QStringLiteral("整理链接"), &m_services.window).exec();
        emit linksChanged();
    });
    actions.attach(QStringLiteral("actImportFavorites"), [this] { importFavorites(); });
    actions.attach(QStringLiteral("actExportFavorites"), [this] { exportFavorites(); });
}

bool FavoritesCommands::addPageUnder(TfrmPage *page, const QString &root)
{
    if (!page)
        return false;
    const QString url = page->Url();
    if (url.isEmpty()) {
        tell(&m_services.window, QStringLiteral("没有选定URL。"));
        return false;
    }
    const std::optional<QString> path =
        m_choosers.add(&m_services.window, bookmarks::SanitizeFileName(page->windowTitle()), root);
    if (!path)
        return false;
    if (platform::writeInternetShortcut(*path, url)) {
        platform::reportWriteFailure(*path);
        return false;
    }
    return true;
}

void FavoritesCommands::addFavorite(TfrmPage *page)
{
    if (addPageUnder(page, m_folder))
        emit favoritesChanged();
}

void FavoritesCommands::addLink(TfrmPage *page)
{
    // Without the Links folder there is nowhere to add a link.
    if (QFileInfo(m_links).isDir() && addPageUnder(page, m_links))
        emit linksChanged();
}

void FavoritesCommands::importFavorites()
{
    const QString path = m_choosers.file(&m_services.window, true);
    if (path.isEmpty())
        return;
    QFile file(path);
    std::optional<QList<BookmarkItem>> items;
    if (file.size() <= MaxBookmarkFileBytes && file.open(QIODevice::ReadOnly))
        items = bookmarks::ParseBookmarkFile(file.readAll());
    if (!items) {
        tell(&m_services.window, QStringLiteral("“%1”不是收藏夹文件，没有导入任何收藏。").arg(QFileInfo(path).fileName()));
        return;
    }
    const int added = bookmarks::ImportIntoFolder(*items, m_folder);
    emit favoritesChanged();
    tell(&m_services.window, QStringLiteral("已导入 %1 个收藏。").arg(added));
}

void FavoritesCommands::exportFavorites()
{
    const QString path = m_choosers.file(&m_services.window, false);
    if (path.isEmpty())
        return;
    const QList<BookmarkItem> items = bookmarks::ReadFavoritesFolder(m_folder);
    if (platform::replaceFile(path, bookmarks::WriteBookmarkFile(items))) {
        platform::reportWriteFailure(path);
        return;
    }
    tell(&m_services.window, QStringLiteral("已导出 %1 个收藏。").arg(countFavorites(items)));
}

} // namespace sidebar
