#include "SourceText.h"

namespace help {

QString sourceAddress(const QString &address)
{
    return QStringLiteral("view-source:") + address;
}

} // namespace help
