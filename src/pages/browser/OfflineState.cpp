#include "OfflineState.h"

#include "platform/RegistryStore.h"

namespace browser {

namespace {

const QString InternetSettingsKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString OfflineValue = QStringLiteral("GlobalUserOffline");

} // namespace

bool offlineFromValue(const std::optional<QString> &value)
{
    bool isNumber = false;
    const qlonglong state = value.value_or(QString()).trimmed().toLongLong(&isNumber);
    return isNumber && state != 0;
}

bool storedOffline()
{
    return offlineFromValue(platform::RegistryStore(platform::Hive::CurrentUser).readValue(InternetSettingsKey, OfflineValue));
}

void storeOffline(bool offline)
{
    platform::RegistryStore(platform::Hive::CurrentUser)
        .writeValue(InternetSettingsKey, OfflineValue, offline ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace browser
