#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// Text in UTF-7, as the Unicode section of a Windows Internet shortcut holds its address:
// characters stand for themselves, "+-" for "+", and "+" opens a run of base64 (no padding) of
// UTF-16 code units that ends before the first character outside base64, a "-" there being
// dropped. Nothing when a run is malformed: empty, bits left over that are a whole base64
// character or not zero, or a surrogate without its other half.
std::optional<QString> fromUtf7(QStringView text);

} // namespace platform
