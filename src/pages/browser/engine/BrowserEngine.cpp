#include "BrowserEngine.h"

#include "NotificationPresenter.h"
#include "core/settings/Settings.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineNotification>
#include <QWebEngineSettings>

#include <utility>

namespace {

BrowserEngine *sharedEngine = nullptr;
UrlHistoryStore *sharedHistory = nullptr;

} // namespace

BrowserEngine &BrowserEngine::shared()
{
    if (!sharedEngine) {
        sharedEngine = new BrowserEngine;
        // Post routines run in reverse order of their addition, so this one runs before the
        // engine's own, which the profile above has just registered.
        qAddPostRoutine(&BrowserEngine::release);
    }
    return *sharedEngine;
}

UrlHistoryStore &BrowserEngine::history()
{
    if (!sharedHistory) {
        sharedHistory = new UrlHistoryStore;
        qAddPostRoutine([] { delete std::exchange(sharedHistory, nullptr); });
    }
    return *sharedHistory;
}

void BrowserEngine::release()
{
    delete std::exchange(sharedEngine, nullptr);
}

QString BrowserEngine::storagePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/pomelo/engine");
}

QString BrowserEngine::cachePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/pomelo/engine");
}

BrowserEngine::BrowserEngine() : m_profile(new QWebEngineProfile(QStringLiteral("pomelo")))
{
    m_profile->setPersistentStoragePath(storagePath());
    m_profile->setCachePath(cachePath());
    m_profile->setHttpAcceptLanguage(settings::ReadSetting(settings::keys::AcceptLanguages));
    // Every request for a new window reaches the pop-up blocker, which alone decides.
    m_profile->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // A page's own full screen (a video's button) is shown by PageFullScreen.
    m_profile->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    m_profile->setNotificationPresenter(&presentNotification);
}

BrowserEngine::~BrowserEngine()
{
    delete m_profile;
}
