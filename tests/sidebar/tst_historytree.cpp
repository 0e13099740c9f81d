/*
 * Checks the functions behind the history tree without any window: how visits are sorted into
 * groups and sites, how a folder's identity leads to its children, and how searches pick and order
 * their hits. The tests run on fixed times in a fixed zone, so they give the same result on any
 * day. The levels are walked as a tree view would walk them: HistoryFolders is built from a list
 * of visits, LoadHistoryLevel gives the nodes of one folder, and the AbsoluteId of a node is
 * passed back in to get the next level. The info tip of a page then leads back to its address.
 */
#include "sidebar/HistoryTree.h"

#include <QTest>
#include <QTimeZone>

#include <algorithm>

using namespace sidebar;

namespace {

// The user's clock: eight hours ahead of UTC, no daylight saving.
const QTimeZone Zone(8 * 3600);

// The text is parsed without a zone and setTimeZone then keeps the clock reading, without
// converting it: 15:00 stays 15:00 in Zone, which is 07:00 UTC.
QDateTime at(const char *isoLocal)
{
    QDateTime time = QDateTime::fromString(QString::fromLatin1(isoLocal), Qt::ISODate);
    time.setTimeZone(Zone);
    return time;
}

// The same for a reading in UTC: 16:30 here means half past midnight of the next day in Zone.
QDateTime utc(const char *iso)
{
    QDateTime time = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    time.setTimeSpec(Qt::UTC);
    return time;
}

// The last field lies HistoryExpiryDays after the visit, as for a visit that expires in the usual
// way.
UrlHistoryEntry entry(const char *url, const QString &title, const QDateTime &visited)
{
    return {QString::fromLatin1(url), title, visited, visited, visited.addDays(HistoryExpiryDays)};
}

// Wednesday afternoon: the week began on Monday 14 December.
const QDateTime Wednesday = at("2026-12-16T15:00:00");

// Only for nodes of one folder. CompareShellNodes gives -1 in both directions for nodes of
// different folders, which is no order that std::stable_sort could work with.
QList<ShellTreeNode> sorted(QList<ShellTreeNode> nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const ShellTreeNode &a, const ShellTreeNode &b) { return CompareShellNodes(a, b) < 0; });
    return nodes;
}

QStringList names(const QList<ShellTreeNode> &nodes)
{
    QStringList result;
    for (const ShellTreeNode &node : nodes)
        result.append(node.Name);
    return result;
}

QList<UrlHistoryEntry> visits()
{
    return {
        entry("http://b.example/1", QStringLiteral("Beta one"), at("2026-12-16T10:00:00")),
        entry("http://A.example:8080/2", QStringLiteral("alpha"), at("2026-12-16T09:00:00")),
        entry("http://b.example/3", QString(), at("2026-12-16T08:00:00")),
        entry("http://b.example/4", QStringLiteral("alpha three"), at("2026-12-16T07:00:00")),
        entry("file:///tmp/x.html", QStringLiteral("本地"), at("2026-12-14T12:00:00")),
        entry("http://c.example/", QStringLiteral("old"), at("2026-12-10T12:00:00")),
        entry("http://d.example/", QStringLiteral("expired"), at("2026-11-20T12:00:00")),
        entry("http://c.example/x", QStringLiteral("three weeks"), at("2026-11-28T12:00:00")),
    };
}

} // namespace

class TestHistoryTree : public QObject
{
    Q_OBJECT

private slots:
    void groups_data();
    void groups();
    void sites_data();
    void sites();
    void infoTips_data();
    void infoTips();
    void levels();
    void orderOfSiblings();
    void search_data();
    void search();
};

// Weeks begin on Monday at midnight. Seen from Wednesday 16 December, last week is 7 to 13
// December and the week before it 30 November to 6 December. What is older counts as three weeks
// back until it is 20 days old.
void TestHistoryTree::groups_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("visited");
    QTest::addColumn<QString>("group"); // empty: expired

    QTest::newRow("today at midnight") << Wednesday << at("2026-12-16T00:00:00") << "今天";
    QTest::newRow("today") << Wednesday << at("2026-12-16T14:59:59") << "今天";
    // A visit from the future, say after the clock was set back, counts as today.
    QTest::newRow("later than now") << Wednesday << at("2026-12-17T09:00:00") << "今天";
    QTest::newRow("yesterday's last second") << Wednesday << at("2026-12-15T23:59:59") << "星期二";
    QTest::newRow("Monday at midnight") << Wednesday << at("2026-12-14T00:00:00") << "星期一";
    QTest::newRow("Sunday before") << Wednesday << at("2026-12-13T23:59:59") << "上周";
    QTest::newRow("last Monday at midnight") << Wednesday << at("2026-12-07T00:00:00") << "上周";
    QTest::newRow("the Sunday before that") << Wednesday << at("2026-12-06T23:59:59") << "2 周之前";
    QTest::newRow("Monday two weeks back") << Wednesday << at("2026-11-30T00:00:00") << "2 周之前";
    QTest::newRow("before that") << Wednesday << at("2026-11-29T23:59:59") << "3 周之前";
    // Expiry goes by the exact time and not by the day: one second short of 20 days is kept, 20
    // days to the second is gone.
    QTest::newRow("a second before expiry") << Wednesday << at("2026-11-26T15:00:01") << "3 周之前";
    QTest::newRow("20 days old") << Wednesday << at("2026-11-26T15:00:00") << "";
    QTest::newRow("older") << Wednesday << at("2026-10-01T15:00:00") << "";
    // Days begin at the user's midnight, not at UTC's.
    QTest::newRow("UTC time, today here") << Wednesday << utc("2026-12-15T16:30:00") << "今天";
    // 15:59:59 UTC is 23:59:59 on Tuesday in Zone, and the row above lies 31 minutes later, on
    // Wednesday.
    QTest::newRow("UTC time, yesterday here") << Wednesday << utc("2026-12-15T15:59:59") << "星期二";

    // On a Monday the week has only just begun, so yesterday has no weekday group and goes
    // straight to last week.
    const QDateTime monday = at("2026-12-14T09:00:00");
    QTest::newRow("Monday: today") << monday << at("2026-12-14T00:00:00") << "今天";
    QTest::newRow("Monday: yesterday is last week") << monday << at("2026-12-13T22:00:00") << "上周";
    QTest::newRow("Monday: two weeks back") << monday << at("2026-11-30T10:00:00") << "2 周之前";
    QTest::newRow("Monday: three weeks back") << monday << at("2026-11-29T10:00:00") << "3 周之前";

    // The last day of a week, so each day since Monday 14 December has its own group. Twenty days
    // back is 30 November at 23:00, which splits that day: 23:30 is kept and 22:00 has expired.
    const QDateTime sunday = at("2026-12-20T23:00:00");
    QTest::newRow("Sunday: Saturday") << sunday << at("2026-12-19T12:00:00") << "星期六";
    QTest::newRow("Sunday: Monday") << sunday << at("2026-12-14T00:00:00") << "星期一";
    QTest::newRow("Sunday: a week ago") << sunday << at("2026-12-13T23:00:00") << "上周";
    QTest::newRow("Sunday: 20 days less an hour") << sunday << at("2026-11-30T23:30:00") << "2 周之前";
    QTest::newRow("Sunday: 20 days and an hour") << sunday << at("2026-11-30T22:00:00") << "";
}

void TestHistoryTree::groups()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, visited);
    QFETCH(QString, group);
    // An expired visit has no group. It is compared as an empty name, the way the table writes it.
    const std::optional<HistoryGroup> found = HistoryGroupOf(visited, now);
    QCOMPARE(found ? found->name : QString(), group);
}

void TestHistoryTree::sites_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("site");
    // Only the host counts, in small letters: the port, path, query and fragment are dropped.
    QTest::newRow("host, port, path") << "http://WWW.Example.com:8080/a?b#c" << "www.example.com";
    QTest::newRow("https") << "https://news.example.org/" << "news.example.org";
    QTest::newRow("ftp") << "ftp://ftp.example.net/pub/" << "ftp.example.net";
    QTest::newRow("address") << "http://127.0.0.1:8000/x" << "127.0.0.1";
    // Local files have no host and share one site, whatever their path.
    QTest::newRow("local file") << "file:///home/user/page.html" << "我的电脑";
    QTest::newRow("local file with a Chinese name") << "file:///tmp/%E6%9F%9A.html" << "我的电脑";
    // With neither a host nor a file path, the scheme and its colon serve as the site.
    QTest::newRow("no host") << "about:blank" << "about:";
}

void TestHistoryTree::sites()
{
    QFETCH(QString, url);
    QFETCH(QString, site);
    QCOMPARE(HistorySiteOf(url), site);
}

void TestHistoryTree::infoTips_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("tip");
    QTest::newRow("title") << "柚子" << "http://a.example/" << "柚子\nhttp://a.example/";
    QTest::newRow("no title") << "" << "http://a.example/" << "\nhttp://a.example/";
    // Each line break character becomes one blank, so CR LF leaves two and a lone LF one. The
    // first real line break is then the one before the address.
    QTest::newRow("line breaks in the title") << "one\r\ntwo\nthree" << "http://a.example/"
                                              << "one  two three\nhttp://a.example/";
}

// The tip carries the address after its first line break, whatever the title holds.
void TestHistoryTree::infoTips()
{
    QFETCH(QString, title);
    QFETCH(QString, url);
    QFETCH(QString, tip);
    QCOMPARE(HistoryInfoTip({url, title, Wednesday, Wednesday, Wednesday}), tip);
    QCOMPARE(UrlFromInfoTip(tip), url);
    // The name in the tree is the title as it stands, line breaks included, or the address if
    // there is no title.
    QCOMPARE(HistoryPageName({url, title, Wednesday, Wednesday, Wednesday}), title.isEmpty() ? url : title);

    // Tips written elsewhere: blanks and control characters around the address go.
    QCOMPARE(UrlFromInfoTip(QStringLiteral("x\r\n \t%1 \x01").arg(url)), url);
    // Without a line break the whole tip is taken as the address.
    QCOMPARE(UrlFromInfoTip(QStringLiteral("  %1\t").arg(url)), url);
    // What follows the first line break is the address, and here nothing does.
    QCOMPARE(UrlFromInfoTip(QStringLiteral("%1\n").arg(url)), QString());
}

// Each level is bound from the identity of its folder; nodes carry their folder, their joined
// identity and the picture of their level; expired visits appear nowhere.
void TestHistoryTree::levels()
{
    // Holds the visits sorted for this moment. Each LoadHistoryLevel below reads from it.
    const HistoryFolders folders(visits(), Wednesday);

    // The empty identity stands for the root. The expired visit gets no group of its own, so there
    // are four.
    const QList<ShellTreeNode> groups = LoadHistoryLevel(folders, {});
    QCOMPARE(groups.size(), 4);
    for (const ShellTreeNode &node : groups) {
        QCOMPARE(node.ImageIndex, HistoryGroupImage);
        // At the top the joined identity has a single part, and the parent's identity is empty.
        QCOMPARE(node.AbsoluteId, ShellId{node.RelativeId});
        QCOMPARE(node.ParentId, ShellId());
        // A new node has not had its children read yet.
        QVERIFY(!node.Loaded);
        QVERIFY(node.ParentFolder->IsFolder(node.RelativeId));
    }

    const ShellId today{QStringLiteral("今天")};
    const QList<ShellTreeNode> sites = sorted(LoadHistoryLevel(folders, today));
    QCOMPARE(names(sites), (QStringList{"a.example", "b.example"}));
    QCOMPARE(sites.at(1).AbsoluteId, (ShellId{"今天", "b.example"}));
    QCOMPARE(sites.at(1).ParentId, today);
    QCOMPARE(sites.at(1).ImageIndex, HistorySiteImage);
    QVERIFY(sites.at(1).ParentFolder->IsFolder(sites.at(1).RelativeId));

    // The identity of a node is all it takes to read what is below it.
    const QList<ShellTreeNode> pages = sorted(LoadHistoryLevel(folders, sites.at(1).AbsoluteId));
    QCOMPARE(names(pages), (QStringList{"alpha three", "Beta one", "http://b.example/3"}));
    for (const ShellTreeNode &page : pages) {
        QCOMPARE(page.ImageIndex, HistoryPageImage);
        QCOMPARE(page.ParentId, sites.at(1).AbsoluteId);
        QCOMPARE(page.AbsoluteId, sites.at(1).AbsoluteId + ShellId{page.RelativeId});
        // Pages are the last level, so their folder does not call them folders.
        QVERIFY(!page.ParentFolder->IsFolder(page.RelativeId));
    }
    // The way from a node back to its address: its own folder is asked for the tip of its relative
    // identity. The second page without a title shows that this does not depend on the name.
    QCOMPARE(UrlFromInfoTip(pages.at(1).ParentFolder->InfoTip(pages.at(1).RelativeId)),
             QStringLiteral("http://b.example/1"));
    QCOMPARE(UrlFromInfoTip(pages.at(2).ParentFolder->InfoTip(pages.at(2).RelativeId)),
             QStringLiteral("http://b.example/3"));

    const QList<ShellTreeNode> local = LoadHistoryLevel(folders, {QStringLiteral("星期一"), QStringLiteral("我的电脑")});
    QCOMPARE(names(local), QStringList{"本地"});
    QCOMPARE(UrlFromInfoTip(local.first().ParentFolder->InfoTip(local.first().RelativeId)),
             QStringLiteral("file:///tmp/x.html"));
    // c.example is found in this group and in last week's, each time with only the page visited in
    // that period.
    QCOMPARE(names(LoadHistoryLevel(folders, {QStringLiteral("3 周之前"), QStringLiteral("c.example")})),
             QStringList{"three weeks"});
    QCOMPARE(names(LoadHistoryLevel(folders, {QStringLiteral("上周"), QStringLiteral("c.example")})),
             QStringList{"old"});

    // Identities that name no folder: nothing to read.
    QVERIFY(LoadHistoryLevel(folders, {QStringLiteral("星期二")}).isEmpty());
    // The only visit to d.example has expired, so the site is not there at all.
    QVERIFY(LoadHistoryLevel(folders, {QStringLiteral("今天"), QStringLiteral("d.example")}).isEmpty());
    // A complete identity, but that of a page, which has nothing below it.
    QVERIFY(LoadHistoryLevel(folders, pages.first().AbsoluteId).isEmpty());
    QVERIFY(LoadHistoryLevel(HistoryFolders({}, Wednesday), {}).isEmpty());
}

// Groups follow time, oldest first; sites and pages their names regardless of case; nodes of
// two folders do not compare.
void TestHistoryTree::orderOfSiblings()
{
    const HistoryFolders folders(visits(), Wednesday);
    const QList<ShellTreeNode> groups = LoadHistoryLevel(folders, {});
    // Sorted once as loaded and once reversed, so the expected order cannot come from the order of
    // the input.
    QList<ShellTreeNode> reversed = groups;
    std::reverse(reversed.begin(), reversed.end());
    const QStringList expected{"3 周之前", "上周", "星期一", "今天"};
    QCOMPARE(names(sorted(groups)), expected);
    QCOMPARE(names(sorted(reversed)), expected);

    const ShellTreeNode &today = groups.last();
    QCOMPARE(CompareShellNodes(today, today), 0);
    const QList<ShellTreeNode> sites = LoadHistoryLevel(folders, {QStringLiteral("今天")});
    // -1 in both directions marks nodes that do not belong to one folder. It is no ranking, which
    // is why one list may hold the nodes of one folder only.
    QCOMPARE(CompareShellNodes(today, sites.first()), -1);
    QCOMPARE(CompareShellNodes(sites.first(), today), -1);
    // Two bindings of one folder are two folders.
    const QList<ShellTreeNode> again = LoadHistoryLevel(folders, {});
    // The first and the last group differ, so a real comparison would give opposite signs in the
    // two directions.
    QCOMPARE(CompareShellNodes(groups.first(), again.last()), -1);
    QCOMPARE(CompareShellNodes(again.last(), groups.first()), -1);
}

void TestHistoryTree::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles"); // of the hits, in order

    QTest::newRow("A to Z in any case, in title or address") << "Rain"
                                                               << QStringList{"", "RAIN today", "Weather"};
    QTest::newRow("other letters keep their case") << "дождь" << QStringList{"дождь"};
    QTest::newRow("other letters keep their case, capital") << "Дождь" << QStringList();
    QTest::newRow("Chinese") << "柚" << QStringList{"柚子"};
    QTest::newRow("no match") << "snow" << QStringList();
    // Code page 936 bytes: capitals before small letters, ASCII before Chinese, and the Chinese
    // in their byte order (阿 B0A2, 中 D6D0, 柚 E8D6), not in Unicode order.
    QTest::newRow("everything, by bytes of the title")
        << "" << QStringList{"", "RAIN today", "Weather", "sunny", "дождь", "阿里", "中文", "柚子"};
}

void TestHistoryTree::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    // Listed in an order that differs from the expected one, so the sorting has something to do.
    const QList<UrlHistoryEntry> entries{
        entry("http://z.example/", QStringLiteral("sunny"), Wednesday),
        entry("http://x.example/", QStringLiteral("RAIN today"), Wednesday),
        entry("http://q.example/", QStringLiteral("柚子"), Wednesday),
        entry("http://rain.example/", QStringLiteral("Weather"), Wednesday),
        entry("http://p.example/", QStringLiteral("中文"), Wednesday),
        entry("http://y.example/Rain", QString(), Wednesday),
        entry("http://r.example/", QStringLiteral("дождь"), Wednesday),
        entry("http://s.example/", QStringLiteral("阿里"), Wednesday),
    };
    const QList<HistoryHit> hits = SearchHistory(entries, text);
    QStringList found;
    for (const HistoryHit &hit : hits) {
        found.append(hit.Title);
        // Each address occurs once in the list, so it leads back to the entry the hit was made
        // from.
        const auto source = std::find_if(entries.cbegin(), entries.cend(),
                                         [&](const UrlHistoryEntry &e) { return e.url == hit.Url; });
        QVERIFY(source != entries.cend());
        QCOMPARE(hit.Title, source->title);
        // A hit without a title is shown by its address, though its Title stays empty.
        QCOMPARE(HistoryHitCaption(hit), hit.Title.isEmpty() ? hit.Url : hit.Title);
    }
    QCOMPARE(found, titles);
}

// Nothing here needs a window or fonts, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestHistoryTree)
#include "tst_historytree.moc"
