#include "KeywordHistory.h"

#include "AsciiFold.h"

#include "pages/saved/LineFile.h"
#include "pages/saved/WriteReport.h"
#include "platform/Codepage.h"
#include "platform/WriteFailure.h"

#include <QDir>
#include <QFileInfo>

namespace sidebar {

QString KeywordsFilePath(const QString &appFolder)
{
    return QDir(appFolder).filePath(QString::fromLatin1(KeywordsFileName));
}

QStringList LoadKeywords(const QString &path)
{
    QStringList keywords;
    const QList<QByteArray> lines = saved::ReadLineFile(path).value_or(QList<QByteArray>());
    keywords.reserve(lines.size());
    for (const QByteArray &line : lines)
        keywords.append(platform::fromCp936(line));
    return keywords;
}

bool AddKeyword(const QString &path, const QString &text)
{
    if (text.isEmpty())
        return false;
    std::optional<QList<QByteArray>> lines = saved::ReadLineFile(path);
    if (!lines) {
        // Writing now would put the one new keyword in place of all those the file holds.
        if (QFileInfo::exists(path)) {
            platform::reportWriteFailure(path);
            return false;
        }
        lines.emplace();
    }
    // Compared as it will be stored: a character without any form there is stored as "?",
    // and the stored form must find itself next time.
    const QByteArray line = saved::ToFileLine(text);
    const QString wanted = FoldAsciiCapitals(platform::fromCp936(line));
    for (const QByteArray &stored : *lines) {
        if (FoldAsciiCapitals(platform::fromCp936(stored)) == wanted)
            return false;
    }
    lines->append(line);
    const saved::WriteResult written = saved::WriteLineFile(path, *lines);
    saved::reportWrite(written);
    return written.ok;
}

void ClearKeywords(const QString &path)
{
    saved::reportWrite(saved::WriteLineFile(path, {}));
}

} // namespace sidebar
