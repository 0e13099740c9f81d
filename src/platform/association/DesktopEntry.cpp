#include "DesktopEntry.h"

#include <algorithm>

namespace association {

QString execProgram(const QString &programPath)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argument = programPath;
    argument.replace(QLatin1Char('%'), QLatin1String("%%"));
    if (std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return reserved.contains(c); })) {
        QString quoted;
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted.append(QLatin1Char('\\'));
            quoted.append(c);
        }
        argument = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    // The entry's string escapes are undone before the quoting is read.
    QString escaped;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\'))
            escaped.append(QLatin1String("\\\\"));
        else if (c == QLatin1Char('\n'))
            escaped.append(QLatin1String("\\n"));
        else if (c == QLatin1Char('\t'))
            escaped.append(QLatin1String("\\t"));
        else if (c == QLatin1Char('\r'))
            escaped.append(QLatin1String("\\r"));
        else
            escaped.append(c);
    }
    return escaped;
}

QByteArray desktopEntry(const QString &programPath, const QStringList &types)
{
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Pomelo\n"
                                   "Exec=%1 %u\n"
                                   "Icon=pomelo\n"
                                   "Categories=Network;WebBrowser;\n")
                        .arg(execProgram(programPath));
    // A desktop falls back on any entry that declares a type, so only the handled ones are.
    if (!types.isEmpty())
        entry += QLatin1String("MimeType=") + types.join(QLatin1Char(';')) + QLatin1String(";\n");
    return entry.toUtf8();
}

} // namespace association
