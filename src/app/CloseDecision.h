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

// While the desktop session ends (or the program is told to terminate) nobody can answer the
// exit prompt: the pages are saved as its Yes would save them.
CloseAction decideClose(const QStringList &pageAddresses, bool saveAndExitRequested, int actionWhenExit,
                        bool sessionEnding);

} // namespace app
