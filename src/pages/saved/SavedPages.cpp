#include "SavedPages.h"

#include "platform/Codepage.h"

#include <QDir>

#include <algorithm>
#include "core/texts/SharedTexts.h"

namespace saved {

namespace {
const QString &BlankPage = texts::BlankAddress;
const QString NotProperly = QStringLiteral("否");
} // namespace

RestoreAction DecideRestore(const QStringList &savedLines, const QString &properlyClosed)
{
    if (savedLines.isEmpty())
        return RestoreAction::Nothing;
    return properlyClosed == NotProperly ? RestoreAction::Ask : RestoreAction::RestoreSilently;
}

SavedPages::SavedPages(const QString &appFolder)
    : m_path(QDir(appFolder).filePath(QString::fromLatin1(PagesFileName)))
{
}

QString SavedPages::FilePath() const
{
    return m_path;
}

WriteResult SavedPages::SavePages(const QStringList &addressesFrontFirst, bool shuttingDown) const
{
    if (shuttingDown)
        return {};
    QList<QByteArray> lines;
    for (const QString &address : addressesFrontFirst) {
        if (!address.isEmpty() && address != BlankPage)
            lines.append(ToFileLine(address));
    }
    return WriteLineFile(m_path, lines);
}

WriteResult SavedPages::ClearSavedPages() const
{
    return WriteLineFile(m_path, {});
}

TakenPages SavedPages::TakeSavedPages() const
{
    const std::optional<QList<QByteArray>> lines = ReadLineFile(m_path);
    if (!lines || lines->isEmpty())
        return {};
    TakenPages taken;
    taken.cleared = ClearSavedPages();
    if (!taken.cleared)
        return taken;
    taken.reopenOrder.reserve(lines->size());
    std::for_each(lines->crbegin(), lines->crend(), [&](const QByteArray &line) {
        taken.reopenOrder.append(platform::fromCp936(line));
    });
    return taken;
}

} // namespace saved
