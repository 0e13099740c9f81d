#include "TypedUrls.h"

#include "platform/RegistryStore.h"

namespace navigation {

namespace {

QString valueName(int position)
{
    return QStringLiteral("Url%1").arg(position);
}

} // namespace

QStringList readTypedUrls(const platform::RegistryStore &store)
{
    QStringList names;
    for (int position = 1; position <= MaxTypedUrls; ++position)
        names.append(valueName(position));
    QStringList addresses;
    for (const std::optional<QString> &address : store.readValues(TypedUrlsKey, names)) {
        if (address && !address->isEmpty())
            addresses.append(*address);
    }
    return addresses;
}

void writeTypedUrls(platform::RegistryStore &store, const QStringList &addresses)
{
    const int count = int(qMin<qsizetype>(addresses.size(), MaxTypedUrls));
    const int last = count < MaxTypedUrls ? count + 1 : count;
    QList<std::pair<QString, QString>> values;
    for (int position = 1; position <= last; ++position)
        values.append({valueName(position), position <= count ? addresses.at(position - 1) : QString()});
    store.writeValuesQueued(TypedUrlsKey, values);
}

QStringList movedToTop(QStringList addresses, const QString &address)
{
    addresses.removeOne(address);
    addresses.prepend(address);
    return addresses;
}

} // namespace navigation
