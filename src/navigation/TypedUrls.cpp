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
    QStringList addresses;
    for (int position = 1; position <= MaxTypedUrls; ++position) {
        const QString address = store.readValue(TypedUrlsKey, valueName(position)).value_or(QString());
        if (!address.isEmpty())
            addresses.append(address);
    }
    return addresses;
}

void writeTypedUrls(platform::RegistryStore &store, const QStringList &addresses)
{
    // Every write replaces the whole store file; rewriting only what differs keeps a
    // confirmed address from costing 26 replacements.
    const int count = int(qMin<qsizetype>(addresses.size(), MaxTypedUrls));
    const int last = count < MaxTypedUrls ? count + 1 : count;
    for (int position = 1; position <= last; ++position) {
        const QString wanted = position <= count ? addresses.at(position - 1) : QString();
        if (store.readValue(TypedUrlsKey, valueName(position)) != wanted)
            store.writeValue(TypedUrlsKey, valueName(position), wanted);
    }
}

QStringList movedToTop(QStringList addresses, const QString &address)
{
    addresses.removeOne(address);
    addresses.prepend(address);
    return addresses;
}

} // namespace navigation
