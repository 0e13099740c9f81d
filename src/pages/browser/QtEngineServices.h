#pragma once

#include "EngineServices.h"

namespace browser {
class OfflinePageHandler;
class OfflineRequestFilter;
} // namespace browser

// The engine services over the process's one profile. The profile is asked for only when a
// service is first used, so building a window starts nothing of the engine.
class QtEngineServices : public EngineServices
{
public:
    QtEngineServices();
    ~QtEngineServices() override;

    void deleteAllCookies() override;
    void clearHttpCache() override;
    void clearHistory() override;
    void setOffline(bool offline) override;

    QtEngineServices(const QtEngineServices &) = delete;
    QtEngineServices &operator=(const QtEngineServices &) = delete;

private:
    browser::OfflineRequestFilter *m_filter;
    browser::OfflinePageHandler *m_offlinePages;
    bool m_filterInstalled = false;
};
