/*
 * Reads the option keys into a Preferences object by walking one table that pairs a key with a
 * field. The table mixes bool, int and text entries in a variant, and the visitor picks the
 * ReadSetting overload by the key's type. Along the way it notes whether a switch that affects
 * page content got a new value. A field without an entry in the table keeps the caller's value.
 */
#include "PreferenceFields.h"

#include "core/settings/Settings.h"

namespace settings {

const std::vector<AnyPreferenceField> &preferenceFields()
{
    using P = Preferences;
    // Built on the first call and shared afterwards. The entries hold references to the keys,
    // which have static storage, so they stay valid. The third value, where given, marks a content
    // switch.
    static const std::vector<AnyPreferenceField> fields{
        PreferenceField<BoolKey, bool>{keys::StartsWithHomePage, &P::StartsWithHomePage},
        PreferenceField<BoolKey, bool>{keys::StopAutoPopup, &P::StopAutoPopup},
        PreferenceField<IntKey, int>{keys::DefaultNewPage, &P::DefaultNewPage},
        PreferenceField<IntKey, int>{keys::ActionWhenExit, &P::ActionWhenExit},
        PreferenceField<BoolKey, bool>{keys::NewFavorite, &P::NewFavorite},
        PreferenceField<BoolKey, bool>{keys::NewHistory, &P::NewHistory},
        PreferenceField<BoolKey, bool>{keys::NewAddress, &P::NewAddress},
        PreferenceField<BoolKey, bool>{keys::PopupForeground, &P::PopupForeground},
        PreferenceField<BoolKey, bool>{keys::MClickClose, &P::MClickClose},
        PreferenceField<BoolKey, bool>{keys::LDbClickClose, &P::LDbClickClose},
        PreferenceField<BoolKey, bool>{keys::EnableRecentPages, &P::EnableRecentPages},
        PreferenceField<BoolKey, bool>{keys::WebPageAutoComplete, &P::WebPageAutoComplete, true},
        PreferenceField<BoolKey, bool>{keys::ShowPictures, &P::ShowPictures, true},
        PreferenceField<BoolKey, bool>{keys::PlayVideos, &P::PlayVideos, true},
        PreferenceField<BoolKey, bool>{keys::PlaySounds, &P::PlaySounds, true},
        PreferenceField<BoolKey, bool>{keys::EnableActiveX, &P::EnableActiveX, true},
        PreferenceField<BoolKey, bool>{keys::EnableScripts, &P::EnableScripts, true},
        PreferenceField<BoolKey, bool>{keys::EnableJavaApplets, &P::EnableJavaApplets, true},
        PreferenceField<BoolKey, bool>{keys::EnableTrayIcon, &P::EnableTrayIcon},
        PreferenceField<BoolKey, bool>{keys::MinimizeToTray, &P::MinimizeToTray},
        PreferenceField<BoolKey, bool>{keys::CloseToTray, &P::CloseToTray},
        PreferenceField<BoolKey, bool>{keys::ProgramEMailClient, &P::ProgramEMailClient},
        PreferenceField<TextKey, QString>{keys::EMailClient, &P::EMailClient},
        PreferenceField<BoolKey, bool>{keys::AlwaysClearWhenExit, &P::AlwaysClearWhenExit},
        PreferenceField<BoolKey, bool>{keys::ClearAddress, &P::ClearAddress},
        PreferenceField<BoolKey, bool>{keys::ClearRecent, &P::ClearRecent},
        PreferenceField<BoolKey, bool>{keys::ClearPasswords, &P::ClearPasswords},
        PreferenceField<BoolKey, bool>{keys::ClearCoockies, &P::ClearCoockies},
        PreferenceField<BoolKey, bool>{keys::ClearHistory, &P::ClearHistory},
        PreferenceField<BoolKey, bool>{keys::ClearTemp, &P::ClearTemp},
        PreferenceField<BoolKey, bool>{keys::OpenMax, &P::OpenMax},
    };
    return fields;
}

bool readPreferences(Preferences &preferences)
{
    bool contentChanged = false;
    for (const AnyPreferenceField &any : preferenceFields()) {
        std::visit(
            [&](const auto &field) {
                // Read in a statement of its own, so that no key is skipped once contentChanged is
                // true; a missing key gets its default stored by this read.
                auto value = ReadSetting(field.key);
                // Compared before the next line overwrites the old value. If PlayVideos goes from
                // true to false, the result is true; a changed OpenMax alone leaves it false, as
                // its entry is not a content switch.
                contentChanged = contentChanged || (field.content && value != preferences.*field.field);
                preferences.*field.field = value;
            },
            any);
    }
    return contentChanged;
}

} // namespace settings
