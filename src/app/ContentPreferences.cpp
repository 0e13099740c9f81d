/*
 * Turns the page-content preferences into WebBrowser's option bits, packed in one number.
 */
#include "ContentPreferences.h"

#include <QString>

#include "core/settings/Preferences.h"
#include "pages/browser/WebBrowser.h"

namespace app {

unsigned pageDownloadOptions(const settings::Preferences &p)
{
    WebBrowser::DownloadOptions options;
    options.setFlag(WebBrowser::DLCTL_DLIMAGES, p.ShowPictures);
    options.setFlag(WebBrowser::DLCTL_VIDEOS, p.PlayVideos);
    options.setFlag(WebBrowser::DLCTL_BGSOUNDS, p.PlaySounds);
    // The three bits above permit something and follow their preference; those from here on
    // forbid, so they are added when it is off.
    if (!p.EnableActiveX)
        options |= WebBrowser::DLCTL_NO_RUNACTIVEXCTLS | WebBrowser::DLCTL_NO_DLACTIVEXCTLS | WebBrowser::DLCTL_SILENT;
    if (!p.EnableScripts)
        options |= WebBrowser::DLCTL_NO_SCRIPTS;
    if (!p.EnableJavaApplets)
        options |= WebBrowser::DLCTL_NO_JAVA;
    return unsigned(options.toInt());
}

} // namespace app
