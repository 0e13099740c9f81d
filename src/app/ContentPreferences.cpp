#include "ContentPreferences.h"

#include <QString>

#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "pages/browser/WebBrowser.h"

namespace app {

bool readContentPreferences(settings::Preferences &p)
{
    struct Key { const settings::BoolKey &key; bool settings::Preferences::*field; };
    using settings::Preferences;
    namespace keys = settings::keys;
    // In this order: the first difference decides, the rest are only read.
    const Key contentKeys[] = {
        {keys::WebPageAutoComplete, &Preferences::WebPageAutoComplete},
        {keys::ShowPictures, &Preferences::ShowPictures},
        {keys::PlayVideos, &Preferences::PlayVideos},
        {keys::PlaySounds, &Preferences::PlaySounds},
        {keys::EnableActiveX, &Preferences::EnableActiveX},
        {keys::EnableScripts, &Preferences::EnableScripts},
        {keys::EnableJavaApplets, &Preferences::EnableJavaApplets},
    };
    bool changed = false;
    for (const Key &key : contentKeys) {
        const bool value = settings::ReadSetting(key.key);
        changed = changed || value != p.*key.field;
        p.*key.field = value;
    }
    return changed;
}

unsigned pageDownloadOptions(const settings::Preferences &p)
{
    WebBrowser::DownloadOptions options;
    options.setFlag(WebBrowser::DLCTL_DLIMAGES, p.ShowPictures);
    options.setFlag(WebBrowser::DLCTL_VIDEOS, p.PlayVideos);
    options.setFlag(WebBrowser::DLCTL_BGSOUNDS, p.PlaySounds);
    if (!p.EnableActiveX)
        options |= WebBrowser::DLCTL_NO_RUNACTIVEXCTLS | WebBrowser::DLCTL_NO_DLACTIVEXCTLS | WebBrowser::DLCTL_SILENT;
    if (!p.EnableScripts)
        options |= WebBrowser::DLCTL_NO_SCRIPTS;
    if (!p.EnableJavaApplets)
        options |= WebBrowser::DLCTL_NO_JAVA;
    return unsigned(options.toInt());
}

} // namespace app
