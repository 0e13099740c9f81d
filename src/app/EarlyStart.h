#pragma once

#include <functional>
#include <memory>

#include "pages/browser/WebBrowser.h"

class EngineServices;

// Makes a control that already loads the address with the content options given, before a page
// window exists; the page window that asks it for that address takes the load over.
using EarlyBrowserStart =
    std::function<std::unique_ptr<WebBrowser>(const QString &address, WebBrowser::DownloadOptions options)>;

// The command-line target's page, asked for from the engine before the start sequence opens
// its page window, so that it loads while the window is shown and the start runs. It loads as
// the settings say: with the content options and in the work-offline state the start reads.
// Null when there is no target to ask for early; the start then opens its pages in their turn.
std::unique_ptr<WebBrowser> StartTargetEarly(EngineServices &engine, const EarlyBrowserStart &startBrowser);
