#pragma once

#include "platform/history/UrlHistoryStore.h"

#include <QString>

class QWebEngineProfile;

// The engine's side shared by every page of the process: one persistent profile (cookies,
// cache, site storage) and the history store that completed navigations feed. The profile is
// one per process by nature, so it is made on first use and released when the application
// object goes, before the engine itself shuts down. The history store writes on a thread of
// its own, so recording a visit never waits for the disk; its release writes what is still
// queued. It needs no profile: reading the history starts nothing of the engine.
class BrowserEngine
{
public:
    static BrowserEngine &shared();

    QWebEngineProfile *profile() const { return m_profile; }
    static UrlHistoryStore &history();

    // "pomelo/engine" in the user's data folder: cookies and site storage.
    static QString storagePath();
    // "pomelo/engine" in the user's cache folder: the HTTP cache.
    static QString cachePath();

    BrowserEngine(const BrowserEngine &) = delete;
    BrowserEngine &operator=(const BrowserEngine &) = delete;

private:
    BrowserEngine();
    ~BrowserEngine();
    static void release();

    QWebEngineProfile *m_profile;
};
