/*
 * Fills a sub-menu of the main menu from the list of recently closed pages and carries out what is
 * chosen there. A rebuild first brings list and file together through Refresh(), then clears the
 * old entries and adds new ones whose handlers lead back into this object. Adding with `save` and
 * clearing both end in such a rebuild, while recording at the close touches only the list and the
 * file. The preferences are held by reference, so each action goes by the setting as it stands at
 * that moment.
 */
#include "RecentPagesMenu.h"

#include "WriteReport.h"
#include "core/commands/ActionManager.h"
#include "core/commands/CaptionHelpers.h"
#include "core/commands/MenuHelpers.h"
#include "core/commands/RuntimeMenu.h"
#include "core/commands/ActionItem.h"
#include "core/settings/Preferences.h"
#include "core/texts/SharedTexts.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace saved {

namespace {

constexpr int RecentPageImage = 17;
constexpr int RecentCaptionLimit = 50;

} // namespace

RecentPagesMenu::RecentPagesMenu(const QString &appFolder, const settings::Preferences &preferences,
                                 commands::ActionManager &actions, QWidget &window, RecentPageOpener opener,
                                 QObject *parent)
    : QObject(parent),
      m_preferences(preferences),
      m_actions(actions),
      m_window(window),
      m_opener(std::move(opener)),
      m_recentPages(appFolder)
{
    m_actions.attach(QStringLiteral("actClearRecents"), [this] { ClearRecentPages(); });
}

void RecentPagesMenu::preferencesLoaded(const settings::Preferences &preferences)
{
    RebuildRecentMenu(preferences.EnableRecentPages, false);
}

void RecentPagesMenu::AddRecentPage(const QString &caption, const QString &address, bool save)
{
    // The list is updated before `save` is looked at, so a page added without saving is held in
    // memory only, until a later write.
    if (m_recentPages.AddRecentPage(caption, address, m_preferences.EnableRecentPages, m_shuttingDown) && save)
        RebuildRecentMenu(true, true);
}

void RecentPagesMenu::RebuildRecentMenu(bool visible, bool save)
{
    if (QAction *action = m_actions.action(QStringLiteral("actRecents")))
        action->setVisible(visible);
    // When hidden, neither the list nor the file is touched, and the old entries stay in place
    // until the next visible rebuild.
    if (!visible)
        return;
    // Comes before the menu lookup, so the list is written or reloaded even if the sub-menu is not
    // found.
    reportWrite(m_recentPages.Refresh(save));
    QMenu *menu = recentsMenu();
    if (!menu)
        return;
    commands::ActionList &list = m_actions.alMain();
    commands::clearRuntimeMenu(list, menu);
    const QList<RecentEntry> entries = m_recentPages.Entries();
    if (entries.isEmpty()) {
        commands::addPlainItem(menu, QString::fromUtf8(EmptyRecentsCaption));
        return;
    }
    // The addresses are fetched when the entry is chosen, not when the menu is built. They come as
    // a separate list, so the loop is not disturbed if opening a page alters the recent pages.
    commands::addRuntimeEntry(list, menu, QString::fromUtf8(OpenAllRecentsCaption), -1, QString(), [this] {
        for (const QString &address : m_recentPages.AddressesToOpenAll())
            m_opener.openInNewPage(address);
    });
    commands::addSeparatorItem(menu);
    for (const RecentEntry &entry : entries) {
        // Captured by value in the handler: `entry` refers to a local list that is gone by the
        // time the menu is used.
        const QString address = entry.address();
        commands::addRuntimeEntry(list, menu, entry.title(), RecentPageImage, address,
                                  [this, address] { OpenRecentPage(address); },
                                  commands::ShortCaption(entry.title(), RecentCaptionLimit));
    }
    commands::addSeparatorItem(menu);
    commands::addRuntimeEntry(list, menu, QString::fromUtf8(ClearAllRecentsCaption), -1, QString(),
                              [this] { ClearRecentPages(); });
}

// Finds the sub-menu by its captions at each call, so these must match the menu's texts; null when
// either item is absent.
QMenu *RecentPagesMenu::recentsMenu() const
{
    QMenuBar *bar = m_actions.MainMenuBar();
    const int file = commands::FindItemByCaption(bar, QStringLiteral("文件(F)"));
    if (file < 0)
        return nullptr;
    QAction *fileItem = bar->actions().at(file);
    const int recents = commands::FindItemByCaption(fileItem, QStringLiteral("打开最近的"));
    if (recents < 0 || !fileItem->menu())
        return nullptr;
    return fileItem->menu()->actions().at(recents)->menu();
}

void RecentPagesMenu::OpenRecentPage(const QString &address)
{
    // Asks for the keys held at this moment, not those of the last event received.
    const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    if (DecideRecentTarget(m_opener.hasPages(), shift) == RecentTarget::NewPage)
        m_opener.openInNewPage(address);
    else
        m_opener.openInActivePage(address);
}

void RecentPagesMenu::ClearRecentPages()
{
    if (platform::messageBox(texts::ApplicationTitle, QString::fromUtf8(ClearRecentsQuestion),
                             platform::MessageIcon::Question, platform::MessageButtons::YesNo, &m_window)
        != platform::MessageAnswer::Yes)
        return;
    // The emptied list must be written before the rebuild: that one reloads from the file, and the
    // old records would come back. With the feature off the rebuild only hides the sub-menu.
    reportWrite(m_recentPages.ClearRecentPages(m_preferences.EnableRecentPages));
    RebuildRecentMenu(m_preferences.EnableRecentPages, false);
}

void RecentPagesMenu::RecordClosingPages(const QList<QPair<QString, QString>> &captionsAndAddresses)
{
    if (!m_preferences.EnableRecentPages || captionsAndAddresses.isEmpty())
        return;
    // Has to run before closeDecided(), because AddRecentPage records nothing once m_shuttingDown
    // is set. The last pair given becomes the newest entry.
    for (const auto &[caption, address] : captionsAndAddresses)
        m_recentPages.AddRecentPage(caption, address, true, m_shuttingDown);
    reportWrite(m_recentPages.WriteRecentsFile());
}

} // namespace saved
