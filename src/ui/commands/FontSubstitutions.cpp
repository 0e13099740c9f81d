/*
 * Registers one ordered fallback list under both names of the font, because Qt looks substitutions
 * up by family name.
 */
#include "FontSubstitutions.h"

#include <QFont>
#include <QStringList>

namespace commands {

void installFontSubstitutions()
{
    const QStringList songFonts{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), songFonts);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), songFonts);
}

} // namespace commands
