#pragma once

#include <QString>

namespace sidebar {

// The text with the capitals A to Z made small and every other character as it is: keywords
// and history searches ignore the case of those letters only.
QString FoldAsciiCapitals(QString text);

} // namespace sidebar
