#include "SendLinkText.h"

#include <QUrl>

namespace mail {

QString SendLinkText(const QString &address, const QString &title)
{
    // Everything but the unreserved characters is encoded: a "+" left as it is would become a
    // blank for mail programs that decode the text as a form.
    const auto field = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    return QStringLiteral("mailto:?BODY=") + field(address) + QStringLiteral("&SUBJECT=") + field(title);
}

} // namespace mail
