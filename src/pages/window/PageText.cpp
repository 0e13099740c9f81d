#include "PageText.h"

#include "core/texts/SharedTexts.h"

namespace pages {

QString doubleAmpersands(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString mainCaption(const QString &pageCaption)
{
    return pageCaption + QLatin1String(" - ") + texts::ApplicationTitle;
}

bool isScriptAddress(const QString &address)
{
    // Only ASCII letters are upper-cased: a Unicode case fold could turn other text into a match.
    QString head = address.left(11);
    for (QChar &c : head) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return head == QLatin1String("JAVASCRIPT:");
}

} // namespace pages
