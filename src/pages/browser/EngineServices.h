#pragma once

// What the rest of the program may ask of the engine's stores that every page shares. Nothing
// outside the browser folder includes the engine's profile, cookie store or interceptors; it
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
    // While offline, every network request of every page is refused; local files and the
    // engine's own pages stay available.
    virtual void setOffline(bool offline) = 0;
};
