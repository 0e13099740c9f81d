/*
 * Supplies the interface fonts and the substitutes Qt tries, in list order, when 宋体 is not
 * installed.
 */
#include "FontSubstitutions.h"

#include <QStringList>
#include <QToolTip>

namespace commands {

void installFontSubstitutions()
{
    const QStringList songFonts{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), songFonts);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), songFonts);
}

QFont dialogFont()
{
    return QFont(QStringLiteral("宋体"), 9);
}

QFont windowFont()
{
    QFont font = QToolTip::font();
    // pointSize() is -1 for a font sized in pixels, so such a font keeps its size.
    if (font.pointSize() > 11)
        font.setPointSize(8);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace commands
