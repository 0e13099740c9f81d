#pragma once

#include "pages/browser/EngineServices.h"

#include <QStringList>

// Engine services that only record what they were asked, for windows over fake pages.
class FakeEngineServices : public EngineServices
{
public:
    void deleteAllCookies() override { calls.append(QStringLiteral("deleteAllCookies")); }
    void clearHttpCache() override { calls.append(QStringLiteral("clearHttpCache")); }
    void clearHistory() override { calls.append(QStringLiteral("clearHistory")); }
    void setOffline(bool value) override { offline = value; }

    QStringList calls;
    bool offline = false;
};
