/*
 * Holds the decoded option values as a plain struct that can be copied and compared. The initial
 * values of the option fields come from the key constants, so a default is changed in one place.
 * preferenceFields() links the keys to these fields; a new option needs an entry there, or reading
 * leaves its field as it was.
 */
#pragma once

#include "core/settings/SettingKeys.h"

#include <QString>

namespace settings {

// The main window's copy of the option keys, one field per key, named as the key, holding
// the decoded value; it starts out with the keys' defaults.
struct Preferences
{
    bool StartsWithHomePage = keys::StartsWithHomePage.defaultValue;
    bool StopAutoPopup = keys::StopAutoPopup.defaultValue;
    // Reading checks that the text is a number, not its range, so code using this value must
    // expect any int.
    int DefaultNewPage = keys::DefaultNewPage.defaultValue;
    int ActionWhenExit = keys::ActionWhenExit.defaultValue;
    bool NewFavorite = keys::NewFavorite.defaultValue;
    bool NewHistory = keys::NewHistory.defaultValue;
    bool NewAddress = keys::NewAddress.defaultValue;
    bool PopupForeground = keys::PopupForeground.defaultValue;
    bool MClickClose = keys::MClickClose.defaultValue;
    bool LDbClickClose = keys::LDbClickClose.defaultValue;
    bool EnableRecentPages = keys::EnableRecentPages.defaultValue;
    // From here to EnableJavaApplets the table marks the fields as content switches: a change
    // makes readPreferences() return true.
    bool WebPageAutoComplete = keys::WebPageAutoComplete.defaultValue;
    bool ShowPictures = keys::ShowPictures.defaultValue;
    bool PlayVideos = keys::PlayVideos.defaultValue;
    bool PlaySounds = keys::PlaySounds.defaultValue;
    bool EnableActiveX = keys::EnableActiveX.defaultValue;
    bool EnableScripts = keys::EnableScripts.defaultValue;
    bool EnableJavaApplets = keys::EnableJavaApplets.defaultValue;
    bool EnableTrayIcon = keys::EnableTrayIcon.defaultValue;
    bool MinimizeToTray = keys::MinimizeToTray.defaultValue;
    bool CloseToTray = keys::CloseToTray.defaultValue;
    bool ProgramEMailClient = keys::ProgramEMailClient.defaultValue;
    // Decoded from UTF-8 as ReadSetting() does, so that a default read back compares equal.
    QString EMailClient = QString::fromUtf8(keys::EMailClient.defaultValue);
    bool AlwaysClearWhenExit = keys::AlwaysClearWhenExit.defaultValue;
    bool ClearAddress = keys::ClearAddress.defaultValue;
    bool ClearRecent = keys::ClearRecent.defaultValue;
    bool ClearPasswords = keys::ClearPasswords.defaultValue;
    bool ClearCoockies = keys::ClearCoockies.defaultValue;
    bool ClearHistory = keys::ClearHistory.defaultValue;
    bool ClearTemp = keys::ClearTemp.defaultValue;
    bool OpenMax = keys::OpenMax.defaultValue;

    // The content flags handed to every page's web browser control.
    unsigned PageDownloadOptions = 0;

    // Compares every member, PageDownloadOptions included; PreferenceStore::load() uses it to
    // decide whether to emit changed.
    bool operator==(const Preferences &) const = default;
};

} // namespace settings
