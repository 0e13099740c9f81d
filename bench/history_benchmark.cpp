// Times the history band's work on a large history: reading the whole store, searching it, and
// building the tree's levels. Makes its own store of 100 000 visited pages in a temporary folder
// and prints the median of several runs of each step. Run by hand; no test.

#include "platform/history/UrlHistoryStore.h"
#include "sidebar/HistoryTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// Counts the pages of BigSite too: fill adds 99 000 spread pages and then 1 000 of that site, and
// main stops unless the store gives back exactly this many entries.
constexpr int Pages = 100000;
constexpr int Sites = 3000;
constexpr int BigSitePages = 1000;
// Must stay out of KnownSites, or randomly drawn pages would add to the 1 000 that the one-site
// steps are meant to load.
const QString BigSite = QStringLiteral("news.163.com");
// fill writes this word into titles as a literal, so a change here needs the same change there.
const QString RareWord = QStringLiteral("zebra");

const QStringList KnownSites = {
    QStringLiteral("www.baidu.com"),      QStringLiteral("tieba.baidu.com"),    QStringLiteral("zhidao.baidu.com"),
    QStringLiteral("news.sina.com.cn"),   QStringLiteral("weibo.com"),          QStringLiteral("www.qq.com"),
    QStringLiteral("news.qq.com"),        QStringLiteral("www.sohu.com"),       QStringLiteral("item.taobao.com"),
    QStringLiteral("item.jd.com"),        QStringLiteral("www.zhihu.com"),      QStringLiteral("movie.douban.com"),
    QStringLiteral("www.bilibili.com"),   QStringLiteral("github.com"),         QStringLiteral("stackoverflow.com"),
    QStringLiteral("zh.wikipedia.org"),   QStringLiteral("en.wikipedia.org"),   QStringLiteral("www.bbc.co.uk"),
    QStringLiteral("www.reuters.com"),    QStringLiteral("doc.qt.io"),          QStringLiteral("mail.163.com"),
    QStringLiteral("www.ifeng.com"),      QStringLiteral("news.ifeng.com"),     QStringLiteral("www.csdn.net"),
};

const QStringList ChineseTopics = {
    QStringLiteral("天气预报"), QStringLiteral("股票行情"), QStringLiteral("世界杯"),   QStringLiteral("人工智能"),
    QStringLiteral("高考志愿"), QStringLiteral("春节放假"), QStringLiteral("电影排行"), QStringLiteral("手机评测"),
    QStringLiteral("房价走势"), QStringLiteral("旅游攻略"), QStringLiteral("菜谱大全"), QStringLiteral("考研复习"),
};
const QStringList EnglishTopics = {
    QStringLiteral("rain in the north"), QStringLiteral("Qt Widgets layouts"), QStringLiteral("SQLite WAL mode"),
    QStringLiteral("Linux kernel 6.1"),  QStringLiteral("football results"),   QStringLiteral("election day"),
    QStringLiteral("market report"),     QStringLiteral("bread recipe"),       QStringLiteral("C++20 ranges"),
};
const QStringList ChineseTitles = {
    QStringLiteral("%1_新闻中心_新浪网"), QStringLiteral("%1吧-百度贴吧"),   QStringLiteral("%1_百度知道"),
    QStringLiteral("如何看待%1？ - 知乎"), QStringLiteral("%1 - 豆瓣"),       QStringLiteral("%1【图文】_第%2页"),
};
const QStringList EnglishTitles = {
    QStringLiteral("%1 - BBC News"),          QStringLiteral("How to fix %1 - Stack Overflow"),
    QStringLiteral("%1 | Reuters"),           QStringLiteral("%1 - Wikipedia"),
    QStringLiteral("GitHub - issue %2: %1"),  QStringLiteral("%1 (page %2)"),
};

// The first 24 indexes give the known sites; a higher one picks a pattern by remainder and carries
// its own number, so no two names are alike. Index 24 gives 24 % 5 = 4, the last pattern, hence
// bbs.forum24.org.
QString siteName(int index)
{
    if (index < KnownSites.size())
        return KnownSites.at(index);
    static const QStringList patterns = {QStringLiteral("www.site%1.com"), QStringLiteral("shop%1.cn"),
                                         QStringLiteral("news.portal%1.com.cn"), QStringLiteral("blog%1.net"),
                                         QStringLiteral("bbs.forum%1.org")};
    return patterns.at(index % patterns.size()).arg(index);
}

// One draw from 0 to 99 chooses the kind: 0 to 2 leave the title empty, 3 to 54 make a Chinese one
// and 55 to 99 an English one.
QString titleFor(QRandomGenerator &random, int page)
{
    const int kind = random.bounded(100);
    if (kind < 3)
        return QString(); // a page that never named itself
    const bool chinese = kind < 55;
    const QStringList &templates = chinese ? ChineseTitles : EnglishTitles;
    const QStringList &topics = chinese ? ChineseTopics : EnglishTopics;
    // arg() replaces the lowest-numbered marker, so the topic lands in %1 even where %2 stands
    // first, as in the issue template.
    QString title = templates.at(random.bounded(templates.size())).arg(topics.at(random.bounded(topics.size())));
    // Only a template that still holds %2 gets a second arg(), which would otherwise warn of a
    // missing marker. Page 899 gives the number 900, page 900 starts again at 1.
    return title.contains(QLatin1String("%2")) ? title.arg(page % 900 + 1) : title;
}

// The history of a heavy user: pages of 3 000 sites spread over the last 20 days, a few sites
// visited far more than the others, and one site read page after page today.
void fill(UrlHistoryStore &store, const QDateTime &now)
{
    // The fixed seed repeats the same draws in each run of one build, so timings can be compared;
    // the visit times still shift with now.
    QRandomGenerator random(20261215);
    std::vector<double> weights;
    // Weights fall with the index: 1 for the first site, about 0.54 for the second, 0.13 for the
    // tenth. The known sites have the lowest indexes and so are drawn most often.
    for (int site = 0; site < Sites - 1; ++site)
        weights.push_back(1.0 / std::pow(site + 1, 0.9));
    std::discrete_distribution<int> pickSite(weights.begin(), weights.end());
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // An hour short of the expiry, so that nothing expires while the benchmark runs.
    const qint64 spanMs = qint64(sidebar::HistoryExpiryDays) * 24 * 3600 * 1000 - 3600 * 1000;
    const qint64 todayMs = QDateTime(now.date(), QTime(0, 0)).toMSecsSinceEpoch();

    for (int page = 0; page < Pages - BigSitePages; ++page) {
        const QString site = siteName(pickSite(random));
        // The page number makes each address distinct, even when the same site and folder are
        // drawn twice.
        const QString url = QStringLiteral("https://%1/%2/%3.html").arg(site).arg(random.bounded(1000)).arg(page);
        QString title = titleFor(random, page);
        // Marks pages 17, 8017 and so on up to 96017, 13 in all, so that the rare word has few
        // hits. An empty title becomes just this ending.
        if (page % 8000 == 17)
            title += QStringLiteral(" - a zebra crossing");
        store.addVisit(url, title, QDateTime::fromMSecsSinceEpoch(nowMs - qint64(random.bounded(double(spanMs)))));
    }
    for (int page = 0; page < BigSitePages; ++page) {
        const QString url = QStringLiteral("https://%1/%2/article-%3.html").arg(BigSite).arg(page % 37).arg(page);
        const QString title = QStringLiteral("%1 第%2期 - 网易新闻").arg(ChineseTopics.at(page % ChineseTopics.size())).arg(page);
        // At midnight exactly the range would be empty; the lower limit of 1 then puts the visits
        // at midnight itself. Otherwise they fall between midnight and now, so they belong to
        // today.
        const qint64 at = todayMs + qint64(random.bounded(double(std::max<qint64>(nowMs - todayMs, 1))));
        store.addVisit(url, title, QDateTime::fromMSecsSinceEpoch(at));
    }
}

struct Figure
{
    double median;
    double min;
    double max;
};

// Needs at least one run, since an empty list has no median; main sees to that. What a step builds
// and drops is freed inside it, so that time counts too. result keeps the value of the last run.
Figure measure(int runs, const std::function<qsizetype()> &step, qsizetype &result)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        result = step();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 9 runs this is the fifth smallest time; with an even number it is the upper of the
    // middle two, index 2 of 4.
    return {times.at(times.size() / 2), times.front(), times.back()};
}

void report(int runs, const char *what, const std::function<qsizetype()> &step, const char *unit)
{
    qsizetype result = 0;
    const Figure figure = measure(runs, step, result);
    std::printf("%-48s %9.2f ms median  (%.2f–%.2f)  %lld %s\n", what, figure.median, figure.min, figure.max,
                static_cast<long long>(result), unit);
    std::fflush(stdout);
}

QList<sidebar::ShellTreeNode> sorted(QList<sidebar::ShellTreeNode> nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(), [](const auto &a, const auto &b) {
        return sidebar::CompareShellNodes(a, b) < 0;
    });
    return nodes;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype runsAt = arguments.indexOf(QStringLiteral("--runs"));
    // A word that is not a number turns into 0 and ends in the usage text below; --runs without a
    // value leaves 9.
    const int runs = runsAt > 0 && runsAt + 1 < arguments.size() ? arguments.at(runsAt + 1).toInt() : 9;
    if (runs < 1) {
        std::fprintf(stderr, "usage: history_benchmark [--runs N]\n");
        return 2;
    }

    // Declared before the store, so the store is destroyed first and the folder removed after it.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // One moment serves both fill and HistoryFolders, so both mean the same day by today even if
    // midnight passes during the run.
    const QDateTime now = QDateTime::currentDateTime();
    UrlHistoryStore store(folder.filePath(QStringLiteral("history.sqlite")));
    QElapsedTimer filling;
    filling.start();
    fill(store, now);
    // The time printed below is read after flush returns, so it covers this wait as well as the
    // addVisit calls.
    if (!store.flush(600000)) {
        std::fprintf(stderr, "the store did not take the visits\n");
        return 1;
    }
    std::printf("store of %d pages written in %.0f ms; %d runs each\n", Pages, double(filling.elapsed()), runs);

    const QList<UrlHistoryEntry> entries = store.enumerate();
    if (entries.size() != Pages) {
        std::fprintf(stderr, "the store gave %lld entries, not %d\n", static_cast<long long>(entries.size()), Pages);
        return 1;
    }
    // Paths start at the day: {} asks for the top level, {today} for that day's sites, {today,
    // BigSite} for the pages of one site.
    const QString today = QStringLiteral("今天");

    report(runs, "store.enumerate() of everything", [&] { return store.enumerate().size(); }, "entries");
    report(runs, "SearchHistory \"news\"", [&] { return sidebar::SearchHistory(entries, QStringLiteral("news")).size(); },
           "hits");
    report(runs, "SearchHistory \"zebra\"", [&] { return sidebar::SearchHistory(entries, RareWord).size(); }, "hits");
    // Adds the store's own query; the two steps above search a list already in memory.
    report(runs, "search from Enter: store.search + SearchHistory \"news\"",
           [&] { return sidebar::SearchHistory(store.search(QStringLiteral("news")), QStringLiteral("news")).size(); },
           "hits");
    report(runs, "search from Enter: store.search + SearchHistory \"zebra\"",
           [&] { return sidebar::SearchHistory(store.search(RareWord), RareWord).size(); }, "hits");
    // Builds the folders anew in each run, while the LoadHistoryLevel steps further down share one
    // set and time only the level.
    report(runs, "HistoryFolders + LoadHistoryLevel top level", [&] {
        const sidebar::HistoryFolders folders(entries, now);
        return sorted(sidebar::LoadHistoryLevel(folders, {})).size();
    }, "groups");

    const sidebar::HistoryFolders folders(entries, now);
    report(runs, "HistoryFolders alone", [&] { return sidebar::HistoryFolders(entries, now).Bind({}) ? 1 : 0; },
           "folder");
    report(runs, "LoadHistoryLevel \"今天\"", [&] { return sidebar::LoadHistoryLevel(folders, {today}).size(); },
           "sites");
    // Set against the step before it, this shows what sorting adds.
    report(runs, "LoadHistoryLevel \"今天\" + sort",
           [&] { return sorted(sidebar::LoadHistoryLevel(folders, {today})).size(); }, "sites");
    report(runs, "LoadHistoryLevel of the 1 000-page site",
           [&] { return sidebar::LoadHistoryLevel(folders, {today, BigSite}).size(); }, "pages");
    report(runs, "LoadHistoryLevel of the 1 000-page site + sort",
           [&] { return sorted(sidebar::LoadHistoryLevel(folders, {today, BigSite})).size(); }, "pages");
    return 0;
}
