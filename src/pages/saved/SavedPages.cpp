/*
 * Keeps the page addresses read from a file in two groups, those to reopen at this start and those
 * left waiting, and writes them back around the addresses of the open pages. The constructor has
 * to read before the first save, since a save replaces the file. As each page comes back its line
 * is taken out, so that it is not written both as a saved line and as an open page.
 */
#include "SavedPages.h"

#include "platform/Codepage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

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
    bool longer = false;
    ReadLines(m_path, MaxAddressBytes, [this, &longer](const QByteArray &line) {
        if (line.isEmpty())
            return true;
        // With 1200 usable lines, 50 go to m_toReopen and 950 to m_waiting; the next one sets
        // `longer` and ends the reading.
        if (m_toReopen.size() + m_waiting.size() == MaxSavedLines) {
            longer = true;
            return false;
        }
        (m_toReopen.size() < MaxReopenedPages ? m_toReopen : m_waiting).append(line);
        return true;
    });
    if (longer) {
        const QString copy = m_path + QStringLiteral(".kept-")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // QFile::copy does not overwrite, so if the name is already taken m_keptCopy stays empty.
        if (QFile::copy(m_path, copy))
            m_keptCopy = copy;
    }
}

QString SavedPages::FilePath() const
{
    return m_path;
}

QStringList SavedPages::ReopenOrder() const
{
    QStringList order;
    order.reserve(m_toReopen.size());
    for (auto it = m_toReopen.crbegin(); it != m_toReopen.crend(); ++it)
        order.append(platform::fromCp936(*it));
    return order;
}

void SavedPages::Reopened()
{
    // Takes from the end because ReopenOrder() starts there: of A, B, C, page C opens first and
    // its line goes first. Call it once per opened page.
    if (!m_toReopen.isEmpty())
        m_toReopen.removeLast();
}

void SavedPages::DropSavedList()
{
    m_toReopen.clear();
    m_waiting.clear();
}

WriteResult SavedPages::SavePages(const QStringList &addressesFrontFirst, bool shuttingDown) const
{
    if (shuttingDown)
        return {};
    return WriteLineFile(m_path, PageLines(addressesFrontFirst));
}

QList<QByteArray> SavedPages::PageLines(const QStringList &addressesFrontFirst) const
{
    QList<QByteArray> lines = m_toReopen;
    for (const QString &address : addressesFrontFirst) {
        if (address.isEmpty() || address == BlankPage)
            continue;
        QByteArray line = ToFileLine(address);
        // The limit counts the bytes of the encoded line, not the characters of the address.
        if (line.size() <= MaxAddressBytes)
            lines.append(std::move(line));
    }
    // Last, so that the next start turns to the open pages first: with 3 open and 100 waiting it
    // reopens those 3 and the first 47 waiting.
    lines += m_waiting;
    return lines;
}

WriteResult SavedPages::ClearSavedPages()
{
    DropSavedList();
    return WriteLineFile(m_path, {});
}

} // namespace saved
