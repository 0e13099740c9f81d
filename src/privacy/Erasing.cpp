#include "Erasing.h"

#include "pages/browser/EngineServices.h"
#include "platform/RegistryStore.h"
#include "platform/history/UrlHistoryStore.h"

namespace privacy {

void EraseTypedAddresses()
{
    platform::RegistryStore store(platform::Hive::CurrentUser);
    if (!store.createKey(TypedUrlsKey))
        return;
    for (int n = 1; n <= platform::MaxTypedUrls; ++n) {
        const QString name = QStringLiteral("Url%1").arg(n);
        if (store.valueExists(TypedUrlsKey, name))
            store.deleteValue(TypedUrlsKey, name);
    }
}

void EraseSavedPasswords()
{
    platform::RegistryStore(platform::Hive::CurrentUser).deleteKey(SavedPasswordsKey);
}

void EraseCookies(EngineServices &engine)
{
    engine.deleteAllCookies();
}

void EraseTemporaryFiles(EngineServices &engine)
{
    engine.clearHttpCache();
}

bool EraseHistory(EngineServices &engine)
{
    engine.clearHistory();
    return engine.history().flush();
}

} // namespace privacy
