#pragma once

#include "platform/TypedUrlsKey.h"

#include <QString>

class EngineServices;

// The browsing traces the privacy commands erase, each over its own store. None asks or tells
// the user anything; each runs on the user-interface thread and is done when it returns.
namespace privacy {

using platform::TypedUrlsKey;
// The system browser's saved form passwords in the current user's registry.
inline const QString SavedPasswordsKey = QStringLiteral("Software\\Microsoft\\Internet Explorer\\IntelliForms\\SPW");

// Deletes the values Url1 to Url25 that exist; a gap does not end the walk.
void EraseTypedAddresses();
// Deletes the saved-password key with everything below it; a key that is not there is no error.
void EraseSavedPasswords();
// Every cookie of the engine's profile. The deletion reaches the profile's cookie store before
// any request made after this returns, so the next page sees none of them.
void EraseCookies(EngineServices &engine);
// The engine's HTTP cache: a resource asked for afterwards is fetched again. The engine clears
// it in the background; now and then a page that loads meanwhile stalls until it is stopped
// and asked for again.
void EraseTemporaryFiles(EngineServices &engine);
// Empties the history store and the engine's visited-link state, and waits until the history
// file took it. False when the file could not be written (locked by another program, or a
// folder that cannot be written): the entries stay in the file until it can.
bool EraseHistory(EngineServices &engine);

} // namespace privacy
