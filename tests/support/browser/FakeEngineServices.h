#pragma once

#include "pages/browser/EngineServices.h"
#include "platform/history/UrlHistoryStore.h"

#include <QStringList>
#include <QTemporaryDir>

// Engine services that only record what they were asked, for windows over fake pages.
class FakeEngineServices : public EngineServices
{
public:
    void deleteAllCookies() override { calls.append(QStringLiteral("deleteAllCookies")); }
    void clearHttpCache() override { calls.append(QStringLiteral("clearHttpCache")); }
    void clearHistory() override { calls.append(QStringLiteral("clearHistory")); }
    void setOffline(bool value) override { offline = value; }
    UrlHistoryStore &history() override { return store; }

    QStringList calls;
    bool offline = false;
    // A history of its own for every window over fake pages.
    QTemporaryDir folder;
    UrlHistoryStore store{folder.filePath(QStringLiteral("history.sqlite"))};
};
