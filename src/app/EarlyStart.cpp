#include "EarlyStart.h"

#include "ContentPreferences.h"
#include "app/startup/CommandLineTail.h"
#include "app/startup/CommandTarget.h"
#include "core/settings/PreferenceFields.h"
#include "core/settings/Settings.h"
#include "pages/browser/EngineServices.h"
#include "pages/browser/OfflineState.h"

std::unique_ptr<WebBrowser> StartTargetEarly(EngineServices &engine, const EarlyBrowserStart &startBrowser)
{
    if (CommandLineArguments().size() <= 1)
        return {};
    const QString address = EarlyTargetAddress(CommandLineTail());
    if (address.isEmpty())
        return {};
    // The start reads these settings again in its turn; the defaults of a first start go to
    // the disk together then.
    settings::StartGatheringDefaults();
    settings::Preferences preferences;
    settings::readPreferences(preferences);
    engine.setOffline(browser::storedOffline());
    const auto options = WebBrowser::DownloadOptions::fromInt(int(app::pageDownloadOptions(preferences)));
    return startBrowser(address, options);
}
