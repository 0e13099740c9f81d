#include "HandledClass.h"

namespace association {

const QList<HandledClassLayout> &handledClasses()
{
    static const QList<HandledClassLayout> classes{
        {HandledClass::WebFiles,
         {QStringLiteral(".html"), QStringLiteral(".htm")},
         {QStringLiteral(".htm"), QStringLiteral(".html")},
         QStringLiteral("text/html"),
         QStringLiteral("htmlfile"),
         QString(),
         {QStringLiteral("text/html"), QStringLiteral("application/xhtml+xml")}},
        {HandledClass::InternetShortcuts,
         {QStringLiteral(".url")},
         {QStringLiteral(".url")},
         QString(),
         QStringLiteral("InternetShortcut"),
         QStringLiteral("InternetShortcut\\shellex"),
         {QStringLiteral("application/x-mswinurl")}},
        {HandledClass::Http, {}, {}, QString(), QStringLiteral("http"), QStringLiteral("http\\shell\\open\\ddeexec"),
         {QStringLiteral("x-scheme-handler/http")}},
        {HandledClass::Https, {}, {}, QString(), QStringLiteral("https"), QStringLiteral("https\\shell\\open\\ddeexec"),
         {QStringLiteral("x-scheme-handler/https")}},
        {HandledClass::Ftp, {}, {}, QString(), QStringLiteral("ftp"), QStringLiteral("ftp\\shell\\open\\ddeexec"),
         {QStringLiteral("x-scheme-handler/ftp")}},
    };
    return classes;
}

const HandledClassLayout &layoutOf(HandledClass handledClass)
{
    return handledClasses().at(int(handledClass));
}

} // namespace association
