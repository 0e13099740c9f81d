#pragma once

#include "RecentPages.h"
#include "core/parts/FeaturePart.h"

#include <QObject>

#include <functional>

class QMenu;
class QWidget;
namespace commands { class ActionManager; }

namespace saved {

// How a recent page is opened: the main window's pages, seen from here.
struct RecentPageOpener
{
    std::function<bool()> hasPages;
    std::function<void(const QString &address)> openInNewPage;
    std::function<void(const QString &address)> openInActivePage;
};

// The "打开最近的" sub-menu of the File menu over recents.dat: open all, one entry per recent
// page (newest first), clear all; "[空]" when there are none. Hidden while the feature is off.
class RecentPagesMenu : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    RecentPagesMenu(const QString &appFolder, const settings::Preferences &preferences,
                    commands::ActionManager &actions, QWidget &window, RecentPageOpener opener,
                    QObject *parent = nullptr);

    // Shows or hides the sub-menu and, when shown, reads the list again (writing it first when
    // `save`) and fills the sub-menu.
    void RebuildRecentMenu(bool visible, bool save);
    // A page closed: it joins the list; `save` writes the list and refills the menu.
    void AddRecentPage(const QString &caption, const QString &address, bool save);
    void OpenRecentPage(const QString &address);
    // Asks first; then empties the list and the sub-menu.
    void ClearRecentPages();
    // The program closes: every page still open joins the list, which is written once.
    void RecordClosingPages(const QList<QPair<QString, QString>> &captionsAndAddresses);

    void preferencesLoaded(const settings::Preferences &preferences) override;
    // While the program closes, the list is frozen.
    void closeDecided() override { m_shuttingDown = true; }

private:
    QMenu *recentsMenu() const;

    const settings::Preferences &m_preferences;
    commands::ActionManager &m_actions;
    QWidget &m_window;
    RecentPageOpener m_opener;
    RecentPages m_recentPages;
    bool m_shuttingDown = false;
};

} // namespace saved
