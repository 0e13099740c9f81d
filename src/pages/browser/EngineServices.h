#pragma once

#include "DownloadRequest.h"

class UrlHistoryStore;

#include <functional>
#include <memory>

// What the rest of the program may ask of the engine's stores that every page shares. Nothing
// outside the engine folder includes the engine's profile, cookie store or interceptors; it
// asks through this.
class EngineServices
{
public:
    virtual ~EngineServices() = default;

    // Every cookie of the profile.
    virtual void deleteAllCookies() = 0;
    // The profile's HTTP cache.
    virtual void clearHttpCache() = 0;
    // The URL history store and the engine's visited-link state.
    virtual void clearHistory() = 0;
    // The URL history store that completed navigations feed.
    virtual UrlHistoryStore &history() = 0;
    // While offline, every network request of every page is refused; local files and the
    // engine's own pages stay available.
    virtual void setOffline(bool offline) = 0;

    // Decides where a file the engine is asked to download goes. It is called while the engine
    // waits: it accepts or cancels the request before it returns, and keeps it to follow the
    // transfer.
    using DownloadHandler = std::function<void(std::unique_ptr<DownloadRequest>)>;
    // Every download request goes to `handler` from now on; with none, every one is refused.
    // Services without an engine have nothing to download and keep no handler.
    virtual void setDownloadHandler(DownloadHandler) {}
};
