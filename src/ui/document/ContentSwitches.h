#pragma once

#include <QObject>

#include <functional>

class PageWindows;
namespace commands { class ActionManager; }
namespace settings {
class PreferenceStore;
struct Preferences;
}

namespace document {

// The three content switches (pictures, videos, sounds): each is a check mark, a setting
// and a member of the content flags every page's control gets. When one is switched, the
// action has already toggled its mark; the switch takes it, is stored, and every open page
// gets the new flags and reloads so that the change shows at once.
class ContentSwitches : public QObject
{
    Q_OBJECT
public:
    using DownloadOptionsOf = std::function<unsigned(const settings::Preferences &)>;

    ContentSwitches(PageWindows &pages, commands::ActionManager &actions, settings::PreferenceStore &preferences,
                    DownloadOptionsOf downloadOptionsOf, QObject *parent = nullptr);

private:
    PageWindows &m_pages;
    commands::ActionManager &m_actions;
    settings::PreferenceStore &m_preferences;
    DownloadOptionsOf m_downloadOptionsOf;
};

} // namespace document
