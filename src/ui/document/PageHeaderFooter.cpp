/*
 * Expands header and footer codes in one pass over the text, appending to one of three parts and
 * moving to the next at a break. The number of breaks then decides which part lands in which
 * position.
 */
#include "PageHeaderFooter.h"

#include <QLocale>

#include <array>

namespace document {

QString printedDate(const QDate &date)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(date, QLocale::ShortFormat);
}

HeaderFooterLine expandPageCodes(QStringView codes, const PrintedPage &page)
{
    std::array<QString, 3> parts;
    int breaks = 0;
    // The text after the n-th break collects in parts[n].
    QString *current = &parts[0];
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QChar c = codes[i];
        // An ampersand at the very end has no code after it and is kept as text, which also keeps
        // the read below within bounds.
        if (c != u'&' || i + 1 == codes.size()) {
            current->append(c);
            continue;
        }
        const QChar code = codes[++i];
        switch (code.unicode()) {
        case u'&':
            current->append(u'&');
            break;
        case u'w':
            current->append(page.title);
            break;
        case u'u':
            current->append(page.address);
            break;
        case u'd':
            current->append(page.date);
            break;
        case u'p':
            current->append(QString::number(page.number));
            break;
        case u'P':
            current->append(QString::number(page.count));
            break;
        case u'b':
            // Counting continues past two while the target stays put, so "a&bb&bc&bd" yields "a",
            // "b" and "cd".
            if (++breaks <= 2)
                current = &parts[breaks];
            break;
        default:
            current->append(c);
            current->append(code);
            break;
        }
    }
    // With a single break, what follows it stands on the right.
    if (breaks == 1)
        return {parts[0], QString(), parts[1]};
    // With no break the whole text is in parts[0] and stands on the left.
    return {parts[0], parts[1], parts[2]};
}

} // namespace document
