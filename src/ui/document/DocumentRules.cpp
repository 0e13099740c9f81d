#include "DocumentRules.h"

#include <QFileInfo>
#include <QUrl>

#include <array>

namespace document {

namespace {

// By tag, from 1. The engine reads "hz-gb-2312" and "iso-2022-kr" as its replacement
// encoding, which turns a whole document into one unknown character, so Simplified Chinese
// and Korean documents are read as GBK and EUC-KR, the encodings such pages are written in.
constexpr std::array<const char *, 15> Charsets{
    "utf-8",        "iso-8859-1", "iso-8859-2", "gbk",        "big5",
    "euc-kr",       "windows-874", "iso-2022-jp", "iso-8859-6", "iso-8859-4",
    "iso-8859-5",   "iso-8859-7", "iso-8859-8", "iso-8859-9", "windows-1258",
};

struct SaveChoice
{
    const char *filter;
    const char *extension;
};

// In the order of WebBrowser::SaveFormat.
constexpr std::array<SaveChoice, 3> SaveChoices{{
    {"网页，全部 (*.htm *.html)", ".htm"},
    {"网页，仅 HTML (*.htm *.html)", ".htm"},
    {"Web 档案，单个文件 (*.mht)", ".mht"},
}};

} // namespace

QString charsetForTag(int tag)
{
    if (tag < 1 || tag > int(Charsets.size()))
        return QString();
    return QLatin1String(Charsets[tag - 1]);
}

QString protocolName(const QString &address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme == QLatin1String("http"))
        return QStringLiteral("超文本传输协议 (HTTP)");
    if (scheme == QLatin1String("https"))
        return QStringLiteral("安全超文本传输协议 (HTTPS)");
    if (scheme == QLatin1String("file"))
        return QStringLiteral("文件协议");
    if (scheme == QLatin1String("ftp"))
        return QStringLiteral("文件传输协议 (FTP)");
    if (scheme.isEmpty())
        return QStringLiteral("未知协议");
    return scheme.toUpper() + QStringLiteral(" 协议");
}

QString documentTypeName(const QString &mimeType)
{
    const QString type = mimeType.trimmed().toLower();
    if (type == QLatin1String("text/html"))
        return QStringLiteral("HTML 文档");
    if (type == QLatin1String("application/xhtml+xml"))
        return QStringLiteral("XHTML 文档");
    if (type == QLatin1String("text/plain"))
        return QStringLiteral("文本文档");
    if (type == QLatin1String("text/xml") || type == QLatin1String("application/xml"))
        return QStringLiteral("XML 文档");
    if (type.startsWith(QLatin1String("image/")))
        return type.mid(6).section(u'+', 0, 0).toUpper() + QStringLiteral(" 图像");
    if (type.isEmpty())
        return QStringLiteral("未知");
    return type;
}

QStringList saveFilters()
{
    QStringList filters;
    for (const SaveChoice &choice : SaveChoices)
        filters.append(QString::fromUtf8(choice.filter));
    return filters;
}

WebBrowser::SaveFormat saveFormatOf(const QString &filter)
{
    const qsizetype index = saveFilters().indexOf(filter);
    return index < 0 ? WebBrowser::SaveComplete : WebBrowser::SaveFormat(index);
}

QString savePath(const QString &chosenPath, WebBrowser::SaveFormat format)
{
    if (chosenPath.isEmpty() || !QFileInfo(chosenPath).suffix().isEmpty())
        return chosenPath;
    return chosenPath + QLatin1String(SaveChoices[format].extension);
}

QString suggestedFileName(const QString &title)
{
    QString name;
    for (const QChar c : title.trimmed())
        name += (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QChar(u'_') : c;
    // A name of dots alone would name this folder or the one above.
    if (name.isEmpty() || name.count(u'.') == name.size())
        return QStringLiteral("网页");
    return name;
}

} // namespace document
