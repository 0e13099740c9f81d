#pragma once

#include "ShellTreeNode.h"

#include "platform/history/UrlHistoryEntry.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

// The history band's tree as a virtual folder over the visited addresses: groups by the time
// of the last visit, in each group one folder per site, in each site its pages.
namespace sidebar {

inline constexpr int HistoryGroupImage = 33;
inline constexpr int HistorySiteImage = 34;
inline constexpr int HistoryPageImage = 17;

inline constexpr int HistoryExpiryDays = 20;

// A period of the last visits. Ranks order the groups from the oldest to today.
struct HistoryGroup
{
    int rank;
    QString name;

    friend bool operator==(const HistoryGroup &, const HistoryGroup &) = default;
};

// The group of a visit seen at `now`, in now's time zone: "今天"; the weekday's name for an
// earlier day of this week (weeks run from Monday midnight to the end of Sunday); "上周";
// "2 周之前"; "3 周之前" for anything older. Nothing once the visit has expired (20 days after
// it, as the store drops it). A visit after `now` (a clock set back) counts as today.
std::optional<HistoryGroup> HistoryGroupOf(const QDateTime &visited, const QDateTime &now);

// The site folder of an address: its host; "我的电脑" for a local file; the scheme with its
// colon for an address without a host ("about:"), or the address itself without a scheme.
QString HistorySiteOf(const QString &url);

// A page's name: its title, or its address while it has none.
QString HistoryPageName(const UrlHistoryEntry &entry);
// A page's tip: the title, a line break, the address. A line break inside the title becomes a
// blank, so that the address is always what follows the first break.
QString HistoryInfoTip(const UrlHistoryEntry &entry);
// The address of a page from its tip: what follows the first line break, or the whole tip
// without one, without spaces and control characters at either end.
QString UrlFromInfoTip(const QString &tip);

// The History folder of the entries seen at `now`: bound level by level as the tree opens.
class HistoryFolders
{
public:
    HistoryFolders(const QList<UrlHistoryEntry> &entries, const QDateTime &now);

    // The folder with that identity: {} the groups, {group} its sites, {group, site} its
    // pages. Nothing for an identity that names no folder.
    std::shared_ptr<const ShellFolder> Bind(const ShellId &folderId) const;

private:
    struct Group
    {
        int rank;
        QMap<QString, QList<UrlHistoryEntry>> sites;
    };

    QMap<QString, Group> m_groups;
};

// The children of one folder level as tree nodes, in the folder's order: identities joined
// from the folder's, names from the folder, not loaded, and the picture of their level (the
// groups, the sites, then pages). Empty when the identity names no folder.
QList<ShellTreeNode> LoadHistoryLevel(const HistoryFolders &folders, const ShellId &folderId);

// One result of searching the history.
struct HistoryHit
{
    QString Title;
    QString Url;

    friend bool operator==(const HistoryHit &, const HistoryHit &) = default;
};

// The entries whose title or address holds the text, the letters A to Z folded to lower case
// on all sides, sorted by title compared byte by byte in code page 936.
QList<HistoryHit> SearchHistory(const QList<UrlHistoryEntry> &entries, const QString &text);

// What the result list shows: the title, or the address when the title is empty.
QString HistoryHitCaption(const HistoryHit &hit);

} // namespace sidebar
