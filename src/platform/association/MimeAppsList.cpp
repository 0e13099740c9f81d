#include "MimeAppsList.h"

#include <algorithm>
#include <iterator>

namespace association {

namespace {

const QByteArray kDefaultGroup = QByteArrayLiteral("[Default Applications]");

struct Lines
{
    QList<QByteArray> lines;
    bool lastLineEnded = true;
};

Lines split(const QByteArray &text)
{
    Lines result;
    if (text.isEmpty())
        return result;
    result.lines = text.split('\n');
    result.lastLineEnded = text.endsWith('\n');
    if (result.lastLineEnded)
        result.lines.removeLast();
    return result;
}

QByteArray join(const Lines &text)
{
    QByteArray result = text.lines.join('\n');
    if (!text.lines.isEmpty() && text.lastLineEnded)
        result.append('\n');
    return result;
}

bool isGroupHeader(const QByteArray &line)
{
    return line.trimmed().startsWith('[');
}

bool isEntry(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return !trimmed.isEmpty() && !trimmed.startsWith('#') && trimmed.contains('=');
}

// The key of an entry line; blanks around "=" do not count.
QByteArray keyOf(const QByteArray &line)
{
    return line.left(line.indexOf('=')).trimmed();
}

// Where the list of desktop entries starts on an entry line.
qsizetype valueStart(const QByteArray &line)
{
    qsizetype start = line.indexOf('=') + 1;
    while (start < line.size() && (line.at(start) == ' ' || line.at(start) == '\t'))
        ++start;
    return start;
}

// The list without `desktopId`; the separators of the others stand as they were.
QList<QByteArray> without(const QByteArray &list, const QByteArray &desktopId)
{
    QList<QByteArray> items = list.split(';');
    items.removeIf([&](const QByteArray &item) { return item.trimmed() == desktopId; });
    return items;
}

// The first default group as [header, end): end is the next group's header or the text's end.
std::pair<qsizetype, qsizetype> defaultGroup(const QList<QByteArray> &lines)
{
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [](const QByteArray &line) { return line.trimmed() == kDefaultGroup; });
    if (found == lines.end())
        return {-1, -1};
    const qsizetype header = std::distance(lines.begin(), found);
    qsizetype end = header + 1;
    while (end < lines.size() && !isGroupHeader(lines.at(end)))
        ++end;
    return {header, end};
}

} // namespace

QByteArray withDefaultApplication(const QByteArray &text, const QList<QByteArray> &types, const QByteArray &desktopId)
{
    Lines edited = split(text);
    QList<QByteArray> &lines = edited.lines;
    auto [header, end] = defaultGroup(lines);
    if (header < 0) {
        header = lines.size();
        lines.append(kDefaultGroup);
        end = lines.size();
    }
    for (const QByteArray &type : types) {
        qsizetype lastEntry = header;
        bool found = false;
        for (qsizetype i = header + 1; i < end && !found; ++i) {
            QByteArray &line = lines[i];
            if (!isEntry(line))
                continue;
            lastEntry = i;
            if (keyOf(line) != type)
                continue;
            const qsizetype start = valueStart(line);
            line = line.left(start) + desktopId + ';' + without(line.mid(start), desktopId).join(';');
            found = true;
        }
        if (!found) {
            lines.insert(lastEntry + 1, type + '=' + desktopId + ';');
            ++end;
        }
    }
    return join(edited);
}

QByteArray withoutDefaultApplication(const QByteArray &text, const QList<QByteArray> &types, const QByteArray &desktopId)
{
    Lines edited = split(text);
    QList<QByteArray> &lines = edited.lines;
    auto [header, end] = defaultGroup(lines);
    if (header < 0)
        return text;
    bool removedEntry = false;
    for (qsizetype i = header + 1; i < end;) {
        QByteArray &line = lines[i];
        if (!isEntry(line) || !types.contains(keyOf(line))) {
            ++i;
            continue;
        }
        const qsizetype start = valueStart(line);
        const QByteArray list = line.mid(start);
        const QList<QByteArray> others = without(list, desktopId);
        if (others.size() == list.count(';') + 1) {
            ++i;
            continue;
        }
        if (std::all_of(others.begin(), others.end(), [](const QByteArray &item) { return item.trimmed().isEmpty(); })) {
            lines.removeAt(i);
            --end;
            removedEntry = true;
            continue;
        }
        line = line.left(start) + others.join(';');
        ++i;
    }
    if (removedEntry && end == header + 1)
        lines.removeAt(header);
    return join(edited);
}

} // namespace association
