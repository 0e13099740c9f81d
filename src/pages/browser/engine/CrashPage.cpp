/*
 * Builds the HTML shown for a crashed page, with the address as readable text and, for some
 * schemes, as a reload link. Both forms are HTML-escaped, because an address may hold characters
 * that would otherwise become markup.
 */
#include "CrashPage.h"

namespace {

// Addresses such as javascript: or data: get no link but are still shown as text.
bool reloadable(const QUrl &address)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                     QStringLiteral("ftp")};
    return address.isValid() && schemes.contains(address.scheme().toLower());
}

} // namespace

QString crashPageHtml(const QUrl &address)
{
    const QString link = reloadable(address)
                             ? QStringLiteral("<p><a id=\"reload\" href=\"%1\">重新加载</a></p>\n")
                                   .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped())
                             : QString();
    // Both values go in through one arg call, so percent sequences inside the encoded link or the
    // address are not taken for placeholders.
    return QStringLiteral(
               "<!DOCTYPE html>\n"
               "<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>网页已崩溃</title>\n"
               "<style>body{font-family:sans-serif;margin:3em;color:#333}"
               "#address{font-family:monospace;word-break:break-all;color:#000}</style></head>\n"
               "<body><h1>此网页已崩溃</h1>\n"
               "<p>显示此网页的进程意外结束了（可能是内存不足，或网页出了错）。其他网页不受影响。</p>\n"
               "<p id=\"address\">%1</p>\n"
               "%2"
               "</body></html>\n")
        .arg(address.toDisplayString().toHtmlEscaped(), link);
}
