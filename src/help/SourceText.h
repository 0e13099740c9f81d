#pragma once

#include <QString>

namespace help {

// The address under which the control shows the source of `address` as the server sent it:
// a parsed document would show a number wrapped in markup as the bare number.
QString sourceAddress(const QString &address);

} // namespace help
