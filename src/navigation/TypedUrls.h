#pragma once

#include "platform/TypedUrlsKey.h"

#include <QString>
#include <QStringList>

namespace platform { class RegistryStore; }

// The typed-address list as the system browser keeps it: string values "Url1" (the newest)
// to "Url25" of one key of the current user's registry.
namespace navigation {

using platform::TypedUrlsKey;
using platform::MaxTypedUrls;

// The stored addresses, newest first, from one reading of the hive; missing and empty values
// are skipped.
QStringList readTypedUrls(const platform::RegistryStore &store);
// Stores the first 25 addresses from Url1 upwards; a shorter list is followed by one empty
// value, which marks its end. Values that already hold the right text are left alone. The
// change is queued: the address box does not wait for the store's lock or the disk.
void writeTypedUrls(platform::RegistryStore &store, const QStringList &addresses);
// The list with the address at its top: moved there when present, inserted otherwise.
QStringList movedToTop(QStringList addresses, const QString &address);

} // namespace navigation
