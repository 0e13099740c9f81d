#pragma once

#include "core/parts/FeaturePart.h"

#include <QObject>

#include <functional>

#include "pages/window/WindowServices.h"

class TfrmPage;

namespace sidebar {

// The commands that change the Favorites folder as a whole: adding the active page or the page
// under the tab menu, organising, and importing and exporting bookmark files.
class FavoritesCommands : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // The file a bookmark import reads or an export writes; empty when the user cancelled.
    using FileChooser = std::function<QString(QWidget *owner, bool import)>;
    // The path of the new favorite's file, when the user confirmed.
    using AddChooser = std::function<std::optional<QString>(QWidget *owner, const QString &name, const QString &folder)>;

    struct Choosers
    {
        FileChooser file;
        AddChooser add;
    };

    // The standard dialogs.
    static Choosers dialogs();

    FavoritesCommands(const WindowServices &services, const QString &favoritesFolder,
                      const QString &linksFolderName, Choosers choosers = dialogs(), QObject *parent = nullptr);

    // Adds the page as a favorite in a folder under the Favorites folder the user chooses.
    void addFavorite(TfrmPage *page);
    // The same under the Links folder.
    void addLink(TfrmPage *page);
    void importFavorites();
    void exportFavorites();

signals:
    // The Favorites folder may have changed: whatever shows it reads it again.
    void favoritesChanged();
    // The Links folder may have changed.
    void linksChanged();

private:
    // Writes the page's shortcut in a folder under root the user chooses; false when nothing
    // was written.
    bool addPageUnder(TfrmPage *page, const QString &root);

    WindowServices m_services;
    QString m_folder;
    QString m_links;
    Choosers m_choosers;
};

} // namespace sidebar
