/*
 * Drives three check-mark actions from one table that pairs an action name with its stored key and
 * its Preferences member. A single handler takes the new mark through memory, storage and
 * recomputed download flags, then hands the result to each open page and reloads it. The order
 * matters, because each step reads what the one before it left in m_preferences.
 */
#include "ContentSwitches.h"

#include <QAction>

#include "core/settings/PreferenceStore.h"
#include "core/settings/Settings.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "core/commands/ActionManager.h"

namespace document {

namespace {

struct Switch
{
    const char *action;
    const settings::BoolKey &key;
    bool settings::Preferences::*field;
};

const Switch Switches[] = {
    {"actAllowPictures", settings::keys::ShowPictures, &settings::Preferences::ShowPictures},
    {"actAllowVideos", settings::keys::PlayVideos, &settings::Preferences::PlayVideos},
    {"actAllowSounds", settings::keys::PlaySounds, &settings::Preferences::PlaySounds},
};

} // namespace

ContentSwitches::ContentSwitches(PageWindows &pages, commands::ActionManager &actions,
                                 settings::PreferenceStore &preferences, DownloadOptionsOf downloadOptionsOf,
                                 QObject *parent)
    : QObject(parent),
      m_pages(pages),
      m_actions(actions),
      m_preferences(preferences),
      m_downloadOptionsOf(std::move(downloadOptionsOf))
{
    for (const Switch &entry : Switches) {
        // The handler keeps a reference to its table entry, which stays valid because Switches has
        // static storage.
        m_actions.attach(QLatin1String(entry.action), [this, &entry] {
            QAction *action = m_actions.action(QLatin1String(entry.action));
            m_preferences.set(entry.field, action->isChecked());
            settings::WriteSetting(entry.key, action->isChecked());
            // Computed after the set above, since values() would otherwise still hold the old mark
            // and the pages would get outdated flags.
            m_preferences.set(&settings::Preferences::PageDownloadOptions, m_downloadOptionsOf(m_preferences.values()));
            // Past the caches: a normal refresh would show the pictures the engine kept.
            for (TfrmPage *page : m_pages.pages()) {
                page->applyContentOptions(m_preferences.values(), false);
                page->WB()->Refresh2(WebBrowser::REFRESH_COMPLETELY);
            }
        });
    }
}

} // namespace document
