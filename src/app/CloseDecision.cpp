/*
 * Turns the open pages, the exit setting and the session state into one CloseAction; the first
 * check that matches wins, so without a real page even a requested save is skipped.
 */
#include "CloseDecision.h"
#include "core/texts/SharedTexts.h"

namespace app {

bool hasRealPage(const QStringList &pageAddresses)
{
    for (const QString &address : pageAddresses) {
        if (!address.isEmpty() && address != texts::BlankAddress)
            return true;
    }
    return false;
}

CloseAction decideClose(const QStringList &pageAddresses, bool saveAndExitRequested, int actionWhenExit,
                        bool sessionEnding)
{
    if (!hasRealPage(pageAddresses))
        return CloseAction::Allow;
    if (saveAndExitRequested || actionWhenExit == 1)
        return CloseAction::SaveAndAllow;
    if (actionWhenExit == 2)
        return CloseAction::ClearAndAllow;
    if (actionWhenExit == 0)
        return sessionEnding ? CloseAction::SaveAndAllow : CloseAction::AskExitPrompt;
    // Any other actionWhenExit, such as 3, closes without asking.
    return CloseAction::Allow;
}

} // namespace app
