#include "DefaultBrowserCheck.h"

#include "TfrmSetDefault.h"
#include "core/settings/Settings.h"
#include "core/texts/SharedTexts.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "platform/association/Association.h"

#include <QCheckBox>
#include <QCoreApplication>

void CheckDefaultBrowserAtStart(const association::Places &places)
{
    if (association::IsDefaultBrowser(places.classesRoot)) {
        association::RefreshDefaultBrowser(places);
        return;
    }
    if (!settings::ReadSetting(settings::keys::CheckDefault))
        return;
    TfrmSetDefault prompt;
    const int answer = prompt.exec();
    if (answer != TfrmSetDefault::Yes && answer != TfrmSetDefault::No)
        return;
    association::Outcome outcome;
    if (answer == TfrmSetDefault::Yes)
        outcome = association::RegisterDefaultBrowser(places);
    settings::WriteSetting(settings::keys::CheckDefault, prompt.chbCheckDefault()->isChecked());
    if (!outcome.desktopUnwritten.isEmpty()) {
        platform::messageBox(texts::ApplicationTitle, association::desktopUnwrittenText(outcome.desktopUnwritten),
                             platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    }
}

void CheckDefaultBrowserAtStart()
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    CheckDefaultBrowserAtStart(association::currentPlaces(classesRoot, QCoreApplication::applicationFilePath()));
}
