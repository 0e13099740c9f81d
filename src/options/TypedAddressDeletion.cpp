#include "TypedAddressDeletion.h"

#include "navigation/TypedUrls.h"

namespace options {

QStringList TypedUrlsAfterDeleting(const QStringList &addresses, qsizetype index)
{
    QStringList values = addresses.mid(0, navigation::MaxTypedUrls);
    if (index >= 0 && index < values.size())
        values.removeAt(index);
    while (values.size() < navigation::MaxTypedUrls)
        values.append(QString());
    return values;
}

} // namespace options
