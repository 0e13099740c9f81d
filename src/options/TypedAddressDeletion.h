#pragma once

#include <QStringList>

namespace options {

// The typed-address values to store after deleting the entry at `index` of the list read from
// the registry: the other entries from Url1 on, then empty texts up to the last of the 25
// places. The list was read with its gaps and empty values skipped, so a value past the new
// end may still hold an address (even the deleted one); emptying every place after the list
// keeps it from coming back.
QStringList TypedUrlsAfterDeleting(const QStringList &addresses, qsizetype index);

} // namespace options
