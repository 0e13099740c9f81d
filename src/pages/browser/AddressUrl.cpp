#include "AddressUrl.h"

#include <QRegularExpression>

bool namesSchemeAndHost(const QString &address)
{
    static const QRegularExpression schemeAndSlashes(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9+.-]*://"));
    return schemeAndSlashes.match(address).hasMatch();
}

QUrl addressUrl(const QString &address)
{
    // The toolkit's completion takes an invalid "http://…" for a host name and puts a second
    // "http://" in front of it.
    if (namesSchemeAndHost(address))
        return QUrl(address.trimmed(), QUrl::TolerantMode);
    return QUrl::fromUserInput(address);
}
