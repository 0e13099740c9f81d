#include "HistoryTree.h"

#include "AsciiFold.h"

#include "platform/Codepage.h"

#include <QCollator>
#include <QHash>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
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

// The host of an address in its most common form, "http" or "https", "://", a host name of
// small letters, digits, dots and hyphens, an optional port, then the path, query or end. For
// these QUrl would give the same host; it takes far longer to say so. Nothing for any other
// form, which QUrl then reads.
std::optional<QString> plainHost(const QString &url)
{
    QStringView rest(url);
    if (rest.startsWith(QLatin1String("https://")))
        rest = rest.sliced(8);
    else if (rest.startsWith(QLatin1String("http://")))
        rest = rest.sliced(7);
    else
        return std::nullopt;
    qsizetype end = 0;
    while (end < rest.size() && rest.at(end) != QLatin1Char('/') && rest.at(end) != QLatin1Char('?')
           && rest.at(end) != QLatin1Char('#'))
        ++end;
    QStringView host = rest.first(end);
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const QStringView port = host.sliced(colon + 1);
        bool number = false;
        if (port.isEmpty() || port.size() > 5 || port.toInt(&number) > 65535 || !number
            || !std::all_of(port.begin(), port.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            return std::nullopt;
        host = host.first(colon);
    }
    if (host.isEmpty() || host.size() > 253)
        return std::nullopt;
    // Labels of letters and digits with inner hyphens, none of them the start of an IDN or of an
    // IPv4 address in any of the forms QUrl reads (the last label begins with a letter).
    qsizetype labelStart = 0;
    for (qsizetype i = 0; i <= host.size(); ++i) {
        if (i < host.size() && host.at(i) != QLatin1Char('.')) {
            const char16_t c = host.at(i).unicode();
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'))
                return std::nullopt;
            continue;
        }
        const QStringView label = host.sliced(labelStart, i - labelStart);
        if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-'
            || (label.size() > 3 && label.at(2) == u'-' && label.at(3) == u'-'))
            return std::nullopt;
        if (i == host.size() && !(label.front() >= u'a' && label.front() <= u'z'))
            return std::nullopt;
        labelStart = i + 1;
    }
    return host.toString();
}

// The first moment of a day in the time zone of `reference`.
QDateTime startOf(const QDate &day, const QDateTime &reference)
{
    switch (reference.timeSpec()) {
    case Qt::TimeZone:
        return day.startOfDay(reference.timeZone());
    case Qt::OffsetFromUTC:
        return day.startOfDay(Qt::OffsetFromUTC, reference.offsetFromUtc());
    default:
        return day.startOfDay(reference.timeSpec());
    }
}

// HistoryGroupOf for many visits seen at one moment. The periods' first moments are found once,
// and a visit goes by comparing its moment with them, instead of finding its local date in the
// time zone, which takes far longer. A visit near a period's start or near expiry, where a
// change of the clocks could move it, is still judged by HistoryGroupOf itself.
class GroupFinder
{
public:
    explicit GroupFinder(const QDateTime &now) : m_now(now)
    {
        const QDate today = now.date();
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        m_starts.append({startOf(today, now), {TodayRank, QStringLiteral("今天")}});
        for (QDate day = today.addDays(-1); day >= monday; day = day.addDays(-1))
            m_starts.append({startOf(day, now), {LastWeekRank + day.dayOfWeek(), weekdayName(day.dayOfWeek())}});
        m_starts.append({startOf(monday.addDays(-7), now), {LastWeekRank, QStringLiteral("上周")}});
        m_starts.append({startOf(monday.addDays(-14), now), {TwoWeeksAgoRank, QStringLiteral("2 周之前")}});
        const QDateTime expiry = now.addDays(-HistoryExpiryDays);
        m_valid = expiry.isValid() && std::all_of(m_starts.begin(), m_starts.end(), [](const Start &start) {
            return start.moment.isValid();
        });
        if (!m_valid)
            return;
        m_expiryMs = expiry.toMSecsSinceEpoch();
        for (Start &start : m_starts)
            start.ms = start.moment.toMSecsSinceEpoch();
    }

    std::optional<HistoryGroup> groupOf(const QDateTime &visited) const
    {
        if (!m_valid)
            return HistoryGroupOf(visited, m_now);
        const qint64 at = visited.toMSecsSinceEpoch();
        if (std::abs(at - m_expiryMs) <= ExpiryMarginMs)
            return HistoryGroupOf(visited, m_now);
        if (at < m_expiryMs)
            return std::nullopt;
        for (const Start &start : m_starts) {
            if (std::abs(at - start.ms) <= DayMarginMs)
                return HistoryGroupOf(visited, m_now);
            if (at >= start.ms)
                return start.group;
        }
        return HistoryGroup{ThreeWeeksAgoRank, QStringLiteral("3 周之前")};
    }

private:
    // Wider than any shift of the clocks: a day's start moves by it, the expiry by two of them.
    static constexpr qint64 DayMarginMs = 3 * 3600 * 1000;
    static constexpr qint64 ExpiryMarginMs = 6 * 3600 * 1000;

    struct Start
    {
        QDateTime moment;
        HistoryGroup group;
        qint64 ms = 0;
    };

    QDateTime m_now;
    QList<Start> m_starts; // the latest first
    qint64 m_expiryMs = 0;
    bool m_valid = false;
};

char16_t foldedCapital(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Whether the text, with the capitals A to Z made small, holds `wanted` (already folded so).
// Folds while it compares: a folded copy of every title and address costs more than the search.
bool containsFolded(QStringView text, QStringView wanted)
{
    if (wanted.isEmpty())
        return true;
    const char16_t first = wanted.front().unicode();
    for (qsizetype start = 0; start + wanted.size() <= text.size(); ++start) {
        if (foldedCapital(text.at(start).unicode()) != first)
            continue;
        qsizetype i = 1;
        while (i < wanted.size() && foldedCapital(text.at(start + i).unicode()) == wanted.at(i).unicode())
            ++i;
        if (i == wanted.size())
            return true;
    }
    return false;
}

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
    if (std::optional<QString> host = plainHost(url))
        return *std::move(host);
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
    const GroupFinder finder(now);
    for (const UrlHistoryEntry &entry : entries) {
        const std::optional<HistoryGroup> group = finder.groupOf(entry.lastVisited);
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
        if (containsFolded(entry.title, wanted) || containsFolded(entry.url, wanted))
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
