/*
 * Turns a proposed name into one fit for a single file, finds a free variant of it and derives the
 * temporary name. Shortening and numbering share one split into stem and extension, so both change
 * the stem and keep the ending. Whether a name is taken is asked of the caller, so a free name is
 * not reserved.
 */
#include "DownloadNames.h"

#include "platform/Codepage.h"

#include <QList>

#include <utility>

namespace downloads {

namespace {

const QString FallbackName = QStringLiteral("下载");

bool isUnwanted(char32_t c)
{
    // Format characters include direction overrides such as U+202E, which make a name read
    // differently from its real order.
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

// The name's stem and its extension with the dot: "a.zip" → ("a", ".zip"),
// "a.tar.gz" → ("a", ".tar.gz"), ".profile" → (".profile", "").
std::pair<QString, QString> splitExtension(const QString &name)
{
    qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {name, QString()};
    const qsizetype inner = name.lastIndexOf(QLatin1Char('.'), dot - 1);
    // The inner dot must not lead the name: ".tar.gz" splits into ".tar" and ".gz".
    if (inner > 0 && name.mid(inner, dot - inner).compare(QLatin1String(".tar"), Qt::CaseInsensitive) == 0)
        dot = inner;
    return {name.left(dot), name.mid(dot)};
}

} // namespace

QString cleanFileName(const QString &suggested)
{
    QString name;
    for (const uint code : suggested.toUcs4()) {
        const char32_t c = code;
        // Each separator discards what came before: "a/b\c.txt" ends as "c.txt".
        if (c == U'/' || c == U'\\')
            name.clear();
        else if (!isUnwanted(c))
            name.append(QString::fromUcs4(&c, 1));
    }
    name = name.trimmed();
    // Also true for an empty name, where both counts are 0.
    if (name.count(QLatin1Char('.')) == name.size())
        return FallbackName;
    if (name.toUtf8().size() <= MaxFileNameBytes)
        return name;
    auto [stem, extension] = splitExtension(name);
    // An extension too long to be one is cut with the rest.
    if (extension.toUtf8().size() > MaxFileNameBytes / 4)
        return platform::utf8Left(name, MaxFileNameBytes).trimmed();
    // With ".tar.gz", 7 bytes, the stem may keep 233.
    return platform::utf8Left(stem, MaxFileNameBytes - extension.toUtf8().size()).trimmed() + extension;
}

QString uniqueFileName(const QString &name, const std::function<bool(const QString &)> &taken)
{
    if (!taken(name))
        return name;
    const auto [stem, extension] = splitExtension(name);
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem, QString::number(number), extension);
        if (!taken(candidate))
            return candidate;
    }
}

QString temporaryFileName(const QString &finalName)
{
    return finalName + QStringLiteral(".part");
}

} // namespace downloads
