#include "ShownAddress.h"

#include <QUrl>

namespace navigation {

namespace {

// The address printed with `options`, its host turned from ASCII-compatible encoding into
// Unicode. Qt shows Unicode only for hosts on its list of domains; the box shows every host as
// the caption does.
QString readable(const QUrl &url, QUrl::ComponentFormattingOptions options)
{
    QString text = url.toString(options);
    const QString printedHost = url.host(options);
    const QString unicodeHost = QUrl::fromAce(url.host(QUrl::FullyEncoded).toLatin1(), QUrl::IgnoreIDNWhitelist);
    if (printedHost.isEmpty() || printedHost == unicodeHost)
        return text;
    const QString userInfo = url.userInfo(options);
    const qsizetype hostAt = text.indexOf(QLatin1String("//")) + 2 + (userInfo.isEmpty() ? 0 : userInfo.size() + 1);
    if (QStringView(text).mid(hostAt, printedHost.size()) == printedHost)
        text.replace(hostAt, printedHost.size(), unicodeHost);
    return text;
}

} // namespace

QString shownAddress(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty())
        return address;
    // The shown text is what the user may confirm again: it must lead to the same address.
    const QByteArray reached = QUrl::fromUserInput(address).toEncoded();
    for (const QUrl::ComponentFormattingOptions options : {QUrl::ComponentFormattingOptions(QUrl::PrettyDecoded),
                                                           QUrl::ComponentFormattingOptions(QUrl::EncodeSpaces)}) {
        const QString shown = readable(url, options);
        if (QUrl::fromUserInput(shown).toEncoded() == reached)
            return shown;
    }
    return address;
}

} // namespace navigation
