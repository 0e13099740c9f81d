// Times reading a large Favorites folder: the whole rebuild at start (the tree's and the
// Favorites menu's top level, then the links bar) and opening one folder of 100 favorites. Makes
// its own folder of 5 000 favorites in 200 folders in a temporary folder and prints the median of
// several runs of each step. Run by hand; no test.

#include "core/commands/ActionManager.h"
#include "core/settings/PreferenceStore.h"
#include "pages/tabs/TabStrip.h"
#include "pages/window/NewWindowGate.h"
#include "pages/window/PageWindows.h"
#include "platform/InternetShortcut.h"
#include "sidebar/FavoritesTree.h"
#include "sidebar/LinksBar.h"
#include "sidebar/ShellTreeModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Favorites = 5000;
constexpr int Folders = 200;
constexpr int PerFolder = 24;
constexpr int BigFolderSize = 100;
constexpr int LinksCount = 30;

class NoWindows final : public NewWindowGate
{
public:
    void WBNewWindow2(TfrmPage *, WebBrowser **, bool *cancel) override { *cancel = true; }
    void EndGestureWindow() override {}
    void setContextMenuShown() override {}
};

void shortcut(const QDir &folder, const QString &name, int number)
{
    platform::writeInternetShortcut(folder.filePath(name + QStringLiteral(".url")),
                                    QStringLiteral("http://www.example.com/page/%1").arg(number));
}

// 5 000 favorites: one folder of 100 and 199 of 24 at the root, 30 links, the rest at the root.
void makeFolder(const QString &root)
{
    QDir top(root);
    int number = 0;
    for (int f = 0; f < Folders; ++f) {
        const QString name = f == 0 ? QStringLiteral("大文件夹") : QStringLiteral("文件夹 %1").arg(f, 3, 10, QLatin1Char('0'));
        top.mkpath(name);
        const QDir folder(top.filePath(name));
        const int count = f == 0 ? BigFolderSize : PerFolder;
        for (int i = 0; i < count; ++i, ++number)
            shortcut(folder, QStringLiteral("收藏 %1 新闻").arg(number), number);
    }
    top.mkpath(QStringLiteral("Links"));
    for (int i = 0; i < LinksCount; ++i, ++number)
        shortcut(QDir(top.filePath(QStringLiteral("Links"))), QStringLiteral("链接 %1").arg(i), number);
    for (; number < Favorites; ++number)
        shortcut(top, QStringLiteral("根收藏 %1").arg(number), number);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of `runs` timings of step, each after an untimed setup.
void report(int runs, const char *what, const std::function<void()> &step, const std::function<void()> &setup = {})
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (setup)
            setup();
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%-52s %8.2f ms median  (%.2f–%.2f)\n", what, median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 9;
    const QStringList arguments = app.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs")); at >= 0 && at + 1 < arguments.size())
        runs = arguments.at(at + 1).toInt();
    // The same folder for a start-up benchmark to copy into its program's home.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--write-folder")); at >= 0 && at + 1 < arguments.size()) {
        makeFolder(arguments.at(at + 1));
        return 0;
    }

    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("Favorites"));
    makeFolder(root);

    QWidget window;
    commands::ActionManager actions;
    auto *area = new QMdiArea(&window);
    settings::PreferenceStore preferences;
    PageWindows pages(*area, preferences, {[] { return false; }, [] { return 800; }}, [] { return nullptr; });
    TabStrip tabs;
    NoWindows gate;
    pages.attach(tabs, gate);
    const WindowServices services{window, actions, pages, preferences};
    sidebar::ShellTreeModel model(actions.ilMain());
    const int maxEntries = 32;
    sidebar::FavoritesTree favorites(services, model, root, QStringLiteral("Links"), maxEntries);
    QWidget linksPanel(&window);
    linksPanel.resize(1000, 28);
    sidebar::LinksBar links(services, favorites, linksPanel, QStringLiteral("Links"), maxEntries);
    window.resize(1000, 700);
    window.show();

    std::printf("Favorites folder of %d favorites in %d folders; %d runs each\n", Favorites, Folders, runs);
    report(runs, "LoadFavorites (tree and menu top level)", [&] { favorites.LoadFavorites(); });
    report(runs, "LoadFavorites + BuildLinksBar", [&] {
        favorites.LoadFavorites();
        links.BuildLinksBar();
    });
    report(
        runs, "opening the folder of 100 favorites", [&] { favorites.RunFavorite({QStringLiteral("大文件夹")}); },
        [&] { favorites.LoadFavorites(); });
    return 0;
}
