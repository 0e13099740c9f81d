#pragma once

#include "LineFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// recents.dat and its in-memory copy: the recently closed pages as title and address line
// pairs, oldest first, at most 25 of them, no two with the same address. The main window
// builds the "打开最近的" sub-menu from Entries() and asks the questions; this class owns the
// list, its rules and the file.
namespace saved {

inline constexpr char RecentsFileName[] = "recents.dat";
inline constexpr int MaxRecentRecords = 25;

inline constexpr char ClearRecentsQuestion[] = "你确定要清除最近打开的页面的列表吗？";
inline constexpr char OpenAllRecentsCaption[] = "打开所有最近打开的页面";
inline constexpr char ClearAllRecentsCaption[] = "清除所有最近打开的页面";
inline constexpr char EmptyRecentsCaption[] = "[空]";

// One record as it stands in the file.
struct RecentEntry
{
    QByteArray titleLine;
    QByteArray addressLine;

    QString title() const;
    QString address() const;
};

// The whole records of a line list, newest first; an odd trailing line is no record.
QList<RecentEntry> RecentEntries(const QList<QByteArray> &lines);

// Where a chosen recent page opens.
enum class RecentTarget { NewPage, ActivePage };
RecentTarget DecideRecentTarget(bool pageOpen, bool shiftHeld);

class RecentPages
{
public:
    explicit RecentPages(const QString &appFolder);

    QString FilePath() const;
    const QList<QByteArray> &Lines() const { return m_lines; }

    // Records a closed page as the newest entry, replacing any record with the same address.
    // `title` is the tab's caption; an empty or "about:blank" one is recorded as the address.
    // Nothing happens when the feature is off, the address is empty or "about:blank", or the
    // main window is shutting down. Returns whether the list changed; the caller that asked
    // to save then rebuilds the menu with save = true.
    bool AddRecentPage(const QString &title, const QString &address, bool featureOn,
                       bool shuttingDown);

    // The list side of rebuilding the menu: with `save` the list is written to the file;
    // without it the list is replaced by the file's lines when the file exists.
    WriteResult Refresh(bool save);

    // Writes the list to the file.
    WriteResult WriteRecentsFile() const;

    // Empties the list (after the caller's question was answered Yes). With the feature on,
    // the empty list is written; with it off the file keeps its records.
    WriteResult ClearRecentPages(bool featureOn);

    // Empties only the file; the list follows at the next reload.
    WriteResult EmptyRecentsFile() const;

    // Menu entries, newest first; the menu shows "[空]" when there are none.
    QList<RecentEntry> Entries() const;

    // The addresses "打开所有最近打开的页面" opens, newest first: every entry that has one.
    QStringList AddressesToOpenAll() const;

private:
    QString m_path;
    QList<QByteArray> m_lines;
};

} // namespace saved
