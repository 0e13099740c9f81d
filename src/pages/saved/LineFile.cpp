#include "LineFile.h"

#include "platform/Codepage.h"
#include "platform/FileReplace.h"

#include <QFile>

namespace saved {

QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < size && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(bytes.mid(start));
    return lines;
}

QByteArray JoinLines(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    qsizetype total = 0;
    for (const QByteArray &line : lines)
        total += line.size() + 2;
    bytes.reserve(total);
    for (const QByteArray &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

QByteArray ToFileLine(const QString &text)
{
    QByteArray line = platform::toCp936(text);
    line.replace('\r', ' ');
    line.replace('\n', ' ');
    return line;
}

std::optional<QList<QByteArray>> ReadLineFile(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return SplitLines(file.readAll());
}

WriteResult WriteLineFile(const QString &path, const QList<QByteArray> &lines)
{
    if (const std::optional<QString> error = platform::replaceFile(path, JoinLines(lines)))
        return {false, *error};
    return {};
}

} // namespace saved
