#include "OfflineState.h"

#include "platform/RegistryStore.h"

#include <QMutex>

namespace browser {

namespace {

const QString InternetSettingsKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString OfflineValue = QStringLiteral("GlobalUserOffline");

// The state as last read, and the store's count of changes seen before that reading.
struct Known
{
    QMutex mutex;
    bool read = false;
    quint64 changesSeen = 0;
    bool offline = false;
};

Known &known()
{
    static Known instance;
    return instance;
}

// Reads the state; the caller holds the mutex.
bool readOffline(Known &state, const platform::RegistryStore &store)
{
    // Counted before reading: a change found by this very reading is read once more next time.
    state.changesSeen = store.changesSeen();
    state.offline = offlineFromValue(store.readValue(InternetSettingsKey, OfflineValue));
    state.read = true;
    return state.offline;
}

} // namespace

bool offlineFromValue(const std::optional<QString> &value)
{
    bool isNumber = false;
    const qlonglong state = value.value_or(QString()).trimmed().toLongLong(&isNumber);
    return isNumber && state != 0;
}

bool storedOffline()
{
    const platform::RegistryStore store(platform::Hive::CurrentUser);
    Known &state = known();
    const QMutexLocker locker(&state.mutex);
    if (state.read && state.changesSeen == store.changesSeen())
        return state.offline;
    return readOffline(state, store);
}

bool rereadOffline()
{
    const platform::RegistryStore store(platform::Hive::CurrentUser);
    Known &state = known();
    const QMutexLocker locker(&state.mutex);
    return readOffline(state, store);
}

void storeOffline(bool offline)
{
    platform::RegistryStore(platform::Hive::CurrentUser)
        .writeValuesQueued(InternetSettingsKey, {{OfflineValue, offline ? QStringLiteral("1") : QStringLiteral("0")}});
}

} // namespace browser
