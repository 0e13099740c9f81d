#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// The header and footer printed on every page, written in page-setup codes: &w the page's
// title, &u its address, &d the date, &p the page number, &P the page count, && an ampersand,
// and &b the alignment break. Text before the first break stands on the left, text after the
// last on the right, text between two breaks in the middle.
namespace document {

// The print options: the title on the left and "Page 1 of 3" on the right above the page,
// the address on the left and the date on the right below it.
inline constexpr QStringView PrintHeaderCodes = u"&w&bPage &p of &P";
inline constexpr QStringView PrintFooterCodes = u"&u&b&d";

// What the codes stand for on one page.
struct PrintedPage
{
    QString title;
    QString address;
    QString date;
    int number = 1;
    int count = 1;
};

struct HeaderFooterLine
{
    QString left;
    QString centre;
    QString right;

    bool operator==(const HeaderFooterLine &) const = default;
};

// The date "&d" stands for: in the program's language, whatever the machine's locale says.
QString printedDate(const QDate &date);

// The codes with every code replaced, split at the breaks. A third and later break is dropped
// and its text joins the right; an unknown code stays as written. What a code stands for is
// never read as codes again.
HeaderFooterLine expandPageCodes(QStringView codes, const PrintedPage &page);

} // namespace document
