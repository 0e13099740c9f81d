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

QByteArray desktopEntry(const QString &programPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Pomelo\n"
                          "Exec=%1 %u\n"
                          "Icon=pomelo\n"
                          "Categories=Network;WebBrowser;\n"
                          "MimeType=text/html;application/xhtml+xml;x-scheme-handler/http;x-scheme-handler/https;"
                          "x-scheme-handler/ftp;application/x-mswinurl;\n")
        .arg(execProgram(programPath))
        .toUtf8();
}

} // namespace association
