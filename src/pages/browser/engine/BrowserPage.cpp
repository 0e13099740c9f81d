/*
 * Passes the engine's navigation check to signal handlers; without one, navigation goes ahead.
 */
#include "BrowserPage.h"

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    bool accept = true;
    emit navigationAsked(url, type, isMainFrame, &accept);
    return accept;
}
