/*
 * Reads and edits INI text held as raw code page 936 bytes. Both the readers and withValue first
 * split the bytes into lines with parse, which classifies each line and records its byte offsets,
 * and then narrow them to one section with sectionRange. The readers work on the decoded names and
 * values, while withValue uses the offsets to change a single span of the original bytes, so that
 * the rest is not re-encoded. Nothing is kept between calls: the text is parsed anew each time.
 */
#include "ProfileText.h"

#include "Codepage.h"

#include <QList>

namespace platform::profile {

namespace {

const QByteArray kCrLf("\r\n");
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// The offsets count raw bytes, not characters, so that withValue can cut the text at them. In
// "a=1\r\nb" the first line has begin 0, contentEnd 3 and end 5, the second 5, 6 and 6; end equal
// to contentEnd marks a line without a line end.
struct Line
{
    enum Kind { Other, Section, Entry };

    qsizetype begin = 0;      // first byte of the line
    qsizetype contentEnd = 0; // first byte of its line end
    qsizetype end = 0;        // first byte of the next line
    Kind kind = Other;
    QString name;             // section name or key
    QString value;
};

Line classify(Line line, const QString &content)
{
    const QString text = content.trimmed();
    // A line starting with "[" never becomes an entry: without a "]" it stays Other even if it
    // holds "=".
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Line::Section;
            line.name = text.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (text.startsWith(QLatin1Char(';')))
        return line;
    // Only the first "=" separates, so "a=b=c" is key "a" with value "b=c"; a line starting with
    // "=" has no key.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return line;
    line.name = text.left(equals).trimmed();
    if (line.name.isEmpty())
        return line;
    line.kind = Line::Entry;
    line.value = text.mid(equals + 1).trimmed();
    return line;
}

// Code page 936 never uses CR or LF inside a character, so lines split on raw bytes.
QList<Line> parse(const QByteArray &text)
{
    QList<Line> lines;
    qsizetype pos = 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        while (pos < text.size() && text.at(pos) != '\r' && text.at(pos) != '\n')
            ++pos;
        line.contentEnd = pos;
        if (pos < text.size() && text.at(pos) == '\r') {
            ++pos;
            if (pos < text.size() && text.at(pos) == '\n')
                ++pos;
        } else if (pos < text.size()) {
            ++pos;
        }
        line.end = pos;
        QByteArray bytes = text.mid(line.begin, line.contentEnd - line.begin);
        // The mark is taken off the decoded copy only, so that a header on the first line is
        // recognised; begin still counts it and edits leave it in place.
        if (line.begin == 0 && bytes.startsWith(kUtf8Bom))
            bytes.remove(0, kUtf8Bom.size());
        lines.append(classify(line, fromCp936(bytes)));
    }
    return lines;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index range [first, last) of the lines below the first header of the section; first == -1
// when the section is missing.
std::pair<qsizetype, qsizetype> sectionRange(const QList<Line> &lines, const QString &section)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).kind != Line::Section)
            continue;
        // The next header of whatever name ends the range, so a later block of the same section is
        // not looked at.
        if (first >= 0)
            return {first, i};
        if (sameName(lines.at(i).name, section))
            first = i + 1;
    }
    return {first, lines.size()};
}

// Accepts only keys that classify would read back unchanged: surrounding blanks would be trimmed
// off, and a leading "[" or ";" would turn the line into something other than an entry.
bool storableKey(const QString &key)
{
    const QString name = key.trimmed();
    return !name.isEmpty() && name == key && !key.contains(QLatin1Char('='))
           && !key.contains(QLatin1Char('\r')) && !key.contains(QLatin1Char('\n'))
           && !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';'));
}

} // namespace

std::optional<QString> value(const QByteArray &text, const QString &section, const QString &key)
{
    const QList<Line> lines = parse(text);
    const auto [first, last] = sectionRange(lines, section);
    if (first < 0)
        return std::nullopt;
    for (qsizetype i = first; i < last; ++i) {
        const Line &line = lines.at(i);
        if (line.kind == Line::Entry && sameName(line.name, key))
            return line.value.left(MaxValueLength);
    }
    return std::nullopt;
}

QStringList keys(const QByteArray &text, const QString &section)
{
    const QList<Line> lines = parse(text);
    const auto [first, last] = sectionRange(lines, section);
    QStringList names;
    if (first < 0)
        return names;
    for (qsizetype i = first; i < last; ++i) {
        const Line &line = lines.at(i);
        if (line.kind == Line::Entry && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

std::optional<QByteArray> withValue(const QByteArray &text, const QString &section,
                                    const QString &key, const QString &value)
{
    if (!storableKey(key))
        return std::nullopt;
    QString single = value;
    single.replace(QLatin1Char('\r'), QLatin1Char(' '));
    single.replace(QLatin1Char('\n'), QLatin1Char(' '));

    const QList<Line> lines = parse(text);
    const auto [first, last] = sectionRange(lines, section);
    QByteArray out = text;
    if (first < 0) {
        // The header must start on a line of its own; empty text needs no line end before it.
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out += kCrLf;
        return out + toCp936(QLatin1Char('[') + section + QLatin1Char(']')) + kCrLf
               + toCp936(key + QLatin1Char('=') + single) + kCrLf;
    }

    // Starts at the section's header, so in an empty section the pair goes right below it. Blank
    // lines do not move it on, which keeps the gap before the next section below the new pair.
    qsizetype lastFilled = first - 1;
    for (qsizetype i = first; i < last; ++i) {
        const Line &line = lines.at(i);
        if (line.kind == Line::Entry && sameName(line.name, key)) {
            // The key keeps its bytes as they stand in the file; '=' is never part of a
            // double-byte character.
            const QByteArray content = text.mid(line.begin, line.contentEnd - line.begin);
            const QByteArray replaced = content.left(content.indexOf('=')).trimmed() + '='
                                        + toCp936(single);
            return out.replace(line.begin, line.contentEnd - line.begin, replaced);
        }
        if (line.begin != line.contentEnd
            && !text.mid(line.begin, line.contentEnd - line.begin).trimmed().isEmpty())
            lastFilled = i;
    }
    const Line &after = lines.at(lastFilled);
    QByteArray insert = toCp936(key + QLatin1Char('=') + single) + kCrLf;
    // The last line of the text may lack a line end; without this one the new key would run on
    // into it.
    if (after.end == after.contentEnd)
        insert.prepend(kCrLf);
    return out.insert(after.end, insert);
}

} // namespace platform::profile
