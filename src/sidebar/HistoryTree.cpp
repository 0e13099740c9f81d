#include "HistoryTree.h"

#include "AsciiFold.h"

#include "platform/Codepage.h"

#include <QCollator>
#include <QHash>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace sidebar {

namespace {

constexpr int ThreeWeeksAgoRank = 0;
constexpr int TwoWeeksAgoRank = 1;
constexpr int LastWeekRank = 2;
// Monday to Saturday follow with ranks 3 to 8.
constexpr int TodayRank = 9;

// Sunday ends the week, so it is never an earlier day of this week.
QString weekdayName(int dayOfWeek)
{
    static const QStringList names{QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                                   QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六")};
    return names.at(dayOfWeek - 1);
}

QDateTime inZoneOf(const QDateTime &time, const QDateTime &reference)
{
    return reference.timeSpec() == Qt::TimeZone ? time.toTimeZone(reference.timeZone())
                                                : time.toTimeSpec(reference.timeSpec());
}

// One level of the History folder; its items are all folders or all pages. The groups keep the
// order of time, oldest first; sites and pages go by name in the user's collation, regardless
// of case.
class HistoryFolder final : public ShellFolder
{
public:
    struct Item
    {
        QString id;
        QString name;
        QString tip;
        bool folder;
        int rank; // groups only
    };

    HistoryFolder(QList<Item> items, bool byRank) : m_items(std::move(items)), m_byRank(byRank)
    {
        for (qsizetype i = 0; i < m_items.size(); ++i)
            m_index.insert(m_items.at(i).id, i);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    QStringList Enumerate() const override
    {
        QStringList ids;
        for (const Item &item : m_items)
            ids.append(item.id);
        return ids;
    }
    QString DisplayName(const QString &relativeId) const override { return item(relativeId).name; }
    bool IsFolder(const QString &relativeId) const override { return item(relativeId).folder; }
    QString InfoTip(const QString &relativeId) const override { return item(relativeId).tip; }

    int Compare(const QString &a, const QString &b) const override
    {
        const Item &first = item(a);
        const Item &second = item(b);
        if (m_byRank)
            return first.rank < second.rank ? -1 : first.rank > second.rank ? 1 : 0;
        const int order = m_collator.compare(first.name, second.name);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }

private:
    Item item(const QString &id) const
    {
        const auto found = m_index.constFind(id);
        return found == m_index.cend() ? Item{id, QString(), QString(), false, -1} : m_items.at(*found);
    }

    QList<Item> m_items;
    QHash<QString, qsizetype> m_index;
    bool m_byRank;
    QCollator m_collator;
};

} // namespace

std::optional<HistoryGroup> HistoryGroupOf(const QDateTime &visited, const QDateTime &now)
{
    if (visited.addDays(HistoryExpiryDays) <= now)
        return std::nullopt;
    const QDate today = now.date();
    const QDate day = inZoneOf(visited, now).date();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    if (day >= today)
        return HistoryGroup{TodayRank, QStringLiteral("今天")};
    if (day >= monday)
        return HistoryGroup{LastWeekRank + day.dayOfWeek(), weekdayName(day.dayOfWeek())};
    if (day >= monday.addDays(-7))
        return HistoryGroup{LastWeekRank, QStringLiteral("上周")};
    if (day >= monday.addDays(-14))
        return HistoryGroup{TwoWeeksAgoRank, QStringLiteral("2 周之前")};
    return HistoryGroup{ThreeWeeksAgoRank, QStringLiteral("3 周之前")};
}

QString HistorySiteOf(const QString &url)
{
    const QUrl parsed(url);
    if (parsed.isLocalFile())
        return QStringLiteral("我的电脑");
    if (!parsed.host().isEmpty())
        return parsed.host();
    if (!parsed.scheme().isEmpty())
        return parsed.scheme() + QLatin1Char(':');
    return url;
}

QString HistoryPageName(const UrlHistoryEntry &entry)
{
    return entry.title.isEmpty() ? entry.url : entry.title;
}

QString HistoryInfoTip(const UrlHistoryEntry &entry)
{
    QString title = entry.title;
    title.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return title + QLatin1Char('\n') + entry.url;
}

QString UrlFromInfoTip(const QString &tip)
{
    const qsizetype lineBreak = tip.indexOf(QLatin1Char('\n'));
    QStringView url = QStringView(tip).sliced(lineBreak + 1);
    const auto trimmed = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    while (!url.isEmpty() && trimmed(url.front()))
        url = url.sliced(1);
    while (!url.isEmpty() && trimmed(url.back()))
        url.chop(1);
    return url.toString();
}

HistoryFolders::HistoryFolders(const QList<UrlHistoryEntry> &entries, const QDateTime &now)
{
    for (const UrlHistoryEntry &entry : entries) {
        const std::optional<HistoryGroup> group = HistoryGroupOf(entry.lastVisited, now);
        if (!group)
            continue;
        Group &folder = m_groups[group->name];
        folder.rank = group->rank;
        folder.sites[HistorySiteOf(entry.url)].append(entry);
    }
}

std::shared_ptr<const ShellFolder> HistoryFolders::Bind(const ShellId &folderId) const
{
    QList<HistoryFolder::Item> items;
    if (folderId.isEmpty()) {
        for (auto group = m_groups.cbegin(); group != m_groups.cend(); ++group)
            items.append({group.key(), group.key(), group.key(), true, group->rank});
        std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.rank < b.rank; });
        return std::make_shared<HistoryFolder>(items, true);
    }
    const auto group = m_groups.constFind(folderId.first());
    if (group == m_groups.cend() || folderId.size() > 2)
        return nullptr;
    if (folderId.size() == 1) {
        for (auto site = group->sites.cbegin(); site != group->sites.cend(); ++site)
            items.append({site.key(), site.key(), site.key(), true, 0});
        return std::make_shared<HistoryFolder>(items, false);
    }
    const auto site = group->sites.constFind(folderId.at(1));
    if (site == group->sites.cend())
        return nullptr;
    for (const UrlHistoryEntry &page : *site)
        items.append({page.url, HistoryPageName(page), HistoryInfoTip(page), false, 0});
    return std::make_shared<HistoryFolder>(items, false);
}

QList<ShellTreeNode> LoadHistoryLevel(const HistoryFolders &folders, const ShellId &folderId)
{
    const std::shared_ptr<const ShellFolder> folder = folders.Bind(folderId);
    if (!folder)
        return {};
    const int image = folderId.isEmpty()     ? HistoryGroupImage
                      : folderId.size() == 1 ? HistorySiteImage
                                             : HistoryPageImage;
    QList<ShellTreeNode> nodes;
    for (const QString &id : folder->Enumerate()) {
        ShellTreeNode node;
        node.AbsoluteId = folderId + QStringList{id};
        node.RelativeId = id;
        node.ParentId = folderId;
        node.Name = folder->DisplayName(id);
        node.ImageIndex = image;
        node.ParentFolder = folder;
        nodes.append(node);
    }
    return nodes;
}

QList<HistoryHit> SearchHistory(const QList<UrlHistoryEntry> &entries, const QString &text)
{
    const QString wanted = FoldAsciiCapitals(text);
    QList<std::pair<QByteArray, HistoryHit>> found;
    for (const UrlHistoryEntry &entry : entries) {
        if (FoldAsciiCapitals(entry.title).contains(wanted) || FoldAsciiCapitals(entry.url).contains(wanted))
            found.append({platform::toCp936(entry.title), {entry.title, entry.url}});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<HistoryHit> hits;
    hits.reserve(found.size());
    for (const auto &[key, hit] : found)
        hits.append(hit);
    return hits;
}

QString HistoryHitCaption(const HistoryHit &hit)
{
    return hit.Title.isEmpty() ? hit.Url : hit.Title;
}

} // namespace sidebar
