#pragma once

#include <QStringList>

// What closing the main window does with the open pages.
namespace app {

enum class CloseAction {
    Allow,            // close without touching the saved pages
    SaveAndAllow,     // save the open pages, then close
    ClearAndAllow,    // forget the saved pages, then close
    AskExitPrompt,    // ask with the exit prompt
};

// A page counts as real when its address is neither empty nor "about:blank".
bool hasRealPage(const QStringList &pageAddresses);

CloseAction decideClose(const QStringList &pageAddresses, bool saveAndExitRequested, int actionWhenExit);

} // namespace app
