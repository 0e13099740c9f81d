/*
 * Keeps the recent pages as the file's own lines, a title line followed by an address line for
 * each record, oldest first. Changes are made in memory; the file follows only when Refresh is
 * told to save or one of the clearing methods writes it. Entries turns the lines into records,
 * newest first.
 */
#include "RecentPages.h"

#include "platform/Codepage.h"

#include <QDir>
#include "core/texts/SharedTexts.h"

namespace saved {

namespace {
const QString &BlankPage = texts::BlankAddress;
// Room for one more record of two lines: a maximum of 10 would leave 18 lines here.
constexpr qsizetype MaxLinesBeforeAdding = 2 * (MaxRecentRecords - 1);
} // namespace

QString RecentEntry::title() const
{
    return platform::fromCp936(titleLine);
}

QString RecentEntry::address() const
{
    return platform::fromCp936(addressLine);
}

QList<RecentEntry> RecentEntries(const QList<QByteArray> &lines)
{
    QList<RecentEntry> entries;
    const qsizetype records = lines.size() / 2;
    entries.reserve(records);
    // Backwards, for the newest first: four lines give the pairs 2, 3 and then 0, 1. The halving
    // above ignores an unpaired last line.
    for (qsizetype n = records - 1; n >= 0; --n)
        entries.append({lines.at(2 * n), lines.at(2 * n + 1)});
    return entries;
}

RecentTarget DecideRecentTarget(bool pageOpen, bool shiftHeld)
{
    return !pageOpen || shiftHeld ? RecentTarget::NewPage : RecentTarget::ActivePage;
}

RecentPages::RecentPages(const QString &appFolder)
    : m_path(QDir(appFolder).filePath(QString::fromLatin1(RecentsFileName)))
{
}

QString RecentPages::FilePath() const
{
    return m_path;
}

bool RecentPages::AddRecentPage(const QString &title, const QString &address, bool featureOn,
                                bool shuttingDown)
{
    if (!featureOn || shuttingDown || address.isEmpty() || address == BlankPage)
        return false;

    // An unpaired last line (a file edited by hand) would pair the new title with it and
    // shift every record after it; it is no record, so it goes.
    if (m_lines.size() % 2 != 0)
        m_lines.removeLast();

    // Compared in file form, since that is how the stored addresses are kept.
    const QByteArray addressLine = ToFileLine(address);
    // `i` stands on address lines. Removing a record moves the next address to the same index, so
    // `i` advances only when nothing was removed. The page visited again thus moves to the end
    // instead of being listed twice.
    for (qsizetype i = 1; i < m_lines.size();) {
        if (m_lines.at(i) == addressLine)
            m_lines.remove(i - 1, 2);
        else
            i += 2;
    }
    // The oldest records are at the front and go first.
    if (m_lines.size() > MaxLinesBeforeAdding)
        m_lines.remove(0, m_lines.size() - MaxLinesBeforeAdding);

    const bool useAddress = title.isEmpty() || title == BlankPage;
    m_lines.append(useAddress ? addressLine : ToFileLine(title));
    m_lines.append(addressLine);
    return true;
}

WriteResult RecentPages::Refresh(bool save)
{
    if (save)
        return WriteRecentsFile();
    // When the file cannot be read, the lines in memory stay as they are.
    if (std::optional<QList<QByteArray>> lines = ReadLineFile(m_path))
        m_lines = std::move(*lines);
    return {};
}

WriteResult RecentPages::WriteRecentsFile() const
{
    return WriteLineFile(m_path, m_lines);
}

WriteResult RecentPages::ClearRecentPages(bool featureOn)
{
    // The memory is cleared even with the feature off; only the file is left alone then.
    m_lines.clear();
    return featureOn ? WriteRecentsFile() : WriteResult{};
}

WriteResult RecentPages::EmptyRecentsFile() const
{
    // Empties the file but keeps the lines in memory, so a later saving Refresh writes them back.
    return WriteLineFile(m_path, {});
}

QList<RecentEntry> RecentPages::Entries() const
{
    return RecentEntries(m_lines);
}

QStringList RecentPages::AddressesToOpenAll() const
{
    QStringList addresses;
    for (const RecentEntry &entry : Entries()) {
        // A record may have an empty address line in the file; there is nothing to open for it.
        if (!entry.addressLine.isEmpty())
            addresses.append(entry.address());
    }
    return addresses;
}

} // namespace saved
