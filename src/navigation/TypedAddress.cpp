#include "TypedAddress.h"

#include "AddressRules.h"
#include "pages/browser/AddressUrl.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace navigation {

namespace {

bool holdsBlank(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// The host as typed: before any path, query or fragment, after any user name, before any port.
QString typedHost(const QString &text)
{
    static const QRegularExpression hostEnd(QStringLiteral("[/?#]"));
    QString host = text.left(text.indexOf(hostEnd));
    host = host.mid(host.lastIndexOf(QLatin1Char('@')) + 1);
    if (host.startsWith(QLatin1Char('[')))
        return host;
    return host.left(host.indexOf(QLatin1Char(':')));
}

// `host` is what the toolkit made of the typed one: lower case, "。" read as a dot, a number
// read as an IPv4 address.
bool namesHost(const QString &typed, const QString &host)
{
    // "3.14" and "2024" are numbers to search for; only four of them make an IPv4 address.
    static const QRegularExpression number(QStringLiteral("^[0-9.]+$"));
    static const QRegularExpression ipv4(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"));
    if (number.match(typed).hasMatch())
        return ipv4.match(typed).hasMatch();
    // An IPv6 address is the only host with a colon in it.
    return host.contains(QLatin1Char('.')) || host.contains(QLatin1Char(':')) || host == QLatin1String("localhost");
}

} // namespace

bool canBeAddress(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || QFileInfo::exists(text) || namesSchemeWithoutHost(text))
        return true;
    if (namesSchemeAndHost(text))
        return addressUrl(text).isValid();
    if (holdsBlank(text))
        return false;
    const QUrl url(DefaultProtocol + text, QUrl::TolerantMode);
    return url.isValid() && namesHost(typedHost(text), url.host());
}

QString enteredText(const QString &typed)
{
    const QString text = typed.trimmed();
    return canBeAddress(text) ? completeAddress(text) : text;
}

} // namespace navigation
