#pragma once

#include <memory>

class QtEngineServices;
class WebBrowser;

// The command-line target's page, asked for from the engine before the start sequence opens
// its page window, so that it loads while the window is shown and the start runs. It loads as
// the settings say: with the content options and in the work-offline state the start reads.
// Null when there is no target to ask for early; the start then opens its pages in their turn.
std::unique_ptr<WebBrowser> StartTargetEarly(QtEngineServices &engine);
