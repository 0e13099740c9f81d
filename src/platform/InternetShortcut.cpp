#include "InternetShortcut.h"

#include "platform/Codepage.h"
#include "platform/FileReplace.h"
#include "platform/Utf7.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace platform {

namespace {
// A shortcut file is a few lines; a path naming something huge or endless (a device, a
// pipe) must not make the program read it all.
constexpr qint64 MaxShortcutBytes = 1024 * 1024;
// A file rewritten must be read whole, or its end would be lost; beyond this it is no shortcut.
constexpr qint64 MaxRewrittenBytes = 64 * 1024 * 1024;

const QByteArray SectionName("internetshortcut");
const QByteArray UnicodeSectionName("internetshortcut.w");

// The section a line opens, in small letters; empty when the line opens none.
QByteArray sectionOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('['))
        return {};
    const qsizetype close = trimmed.indexOf(']');
    return close > 0 ? trimmed.mid(1, close - 1).trimmed().toLower() : QByteArray();
}

bool isUrlKey(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    return equals >= 0 && line.left(equals).trimmed().toLower() == "url";
}

// The file's bytes with the key set: its lines keep their own ends, new lines take the file's.
QByteArray withUrlKey(QByteArray bytes, const QByteArray &url)
{
    const QByteArray lineEnd = bytes.contains("\r\n") || !bytes.contains('\n') ? "\r\n" : "\n";
    const QByteArray keyLine = "URL=" + url;
    bool inSection = false;
    qsizetype insertAt = -1; // after the section's header or its last line that is not blank
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype next = bytes.indexOf('\n', start);
        next = next < 0 ? bytes.size() : next + 1;
        qsizetype contentEnd = next;
        while (contentEnd > start && (bytes[contentEnd - 1] == '\n' || bytes[contentEnd - 1] == '\r'))
            --contentEnd;
        const QByteArray line = bytes.mid(start, contentEnd - start);
        const QByteArray section = sectionOf(line);
        if (!section.isEmpty()) {
            if (inSection)
                break;
            inSection = section == SectionName;
            if (inSection)
                insertAt = next;
        } else if (inSection && isUrlKey(line)) {
            return bytes.replace(start, contentEnd - start, keyLine);
        } else if (inSection && !line.trimmed().isEmpty()) {
            insertAt = next;
        }
        start = next;
    }
    // A last line without its end gets one before anything follows it.
    const auto endOfLastLine = [&](qsizetype at) {
        return at == bytes.size() && !bytes.isEmpty() && !bytes.endsWith('\n') ? lineEnd : QByteArray();
    };
    if (insertAt >= 0)
        return bytes.insert(insertAt, endOfLastLine(insertAt) + keyLine + lineEnd);
    return bytes + endOfLastLine(bytes.size()) + "[InternetShortcut]" + lineEnd + keyLine + lineEnd;
}

// The file's bytes without the "URL" line of its Unicode section: that address would win over
// the one just written and bring the old address back.
QByteArray withoutUnicodeUrlKey(QByteArray bytes)
{
    bool inSection = false;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype next = bytes.indexOf('\n', start);
        next = next < 0 ? bytes.size() : next + 1;
        const QByteArray line = bytes.mid(start, next - start);
        const QByteArray section = sectionOf(line);
        if (!section.isEmpty())
            inSection = section == UnicodeSectionName;
        else if (inSection && isUrlKey(line)) {
            bytes.remove(start, next - start);
            continue;
        }
        start = next;
    }
    return bytes;
}

// The text of a shortcut file: a byte-order mark names its encoding, as in the files other
// programs write in Unicode; without one it is code page 936.
QString shortcutText(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    if (!encoding)
        return fromCp936(bytes);
    QStringDecoder decoder(*encoding);
    return decoder.decode(bytes);
}

// The values of the first "URL" key in the section "InternetShortcut" and in its Unicode twin
// "InternetShortcut.W" (UTF-7).
struct UrlKeys
{
    std::optional<QString> ansi;
    std::optional<QString> unicode;
};

UrlKeys urlKeys(const QString &text)
{
    UrlKeys keys;
    std::optional<QString> *section = nullptr; // where the key of the section being read goes
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            const QStringView name = close > 0 ? trimmed.mid(1, close - 1).trimmed() : QStringView();
            section = name.compare(u"InternetShortcut", Qt::CaseInsensitive) == 0     ? &keys.ansi
                      : name.compare(u"InternetShortcut.W", Qt::CaseInsensitive) == 0 ? &keys.unicode
                                                                                       : nullptr;
            continue;
        }
        if (!section || section->has_value())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).trimmed().compare(u"URL", Qt::CaseInsensitive) == 0)
            *section = line.mid(equals + 1).trimmed().toString();
    }
    return keys;
}

} // namespace

QString readInternetShortcutUrl(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const UrlKeys keys = urlKeys(shortcutText(file.read(MaxShortcutBytes)));
    // Windows keeps the address in Unicode beside the ANSI one, where what code page 936 cannot
    // hold became "?"; a Unicode address that is empty or does not decode leaves the ANSI one.
    if (keys.unicode) {
        const std::optional<QString> decoded = fromUtf7(*keys.unicode);
        if (decoded && !decoded->isEmpty())
            return *decoded;
    }
    return keys.ansi.value_or(QString());
}

std::optional<QString> writeInternetShortcut(const QString &path, const QString &url)
{
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (file.size() > MaxRewrittenBytes)
            return QStringLiteral("too large to be a shortcut");
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        bytes = file.readAll();
    }
    // An address holds no line break; one inside would end the key and start another.
    QString oneLine = url;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return replaceFile(path, withUrlKey(withoutUnicodeUrlKey(bytes), toCp936(oneLine.trimmed())));
}

} // namespace platform
