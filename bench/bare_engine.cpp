// The least a Qt WebEngine program can be: one window, one view per address given on the
// command line (one view alone, or several as tabs), one persistent profile. run_benchmark.py
// measures it beside Pomelo, so it must do nothing Pomelo would not also have to do.
#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>

namespace {

QWebEngineView *newView(QWebEngineProfile *profile, const QString &address, QWidget *parent)
{
    auto *view = new QWebEngineView(parent);
    // The page is parented to the view, so it goes before the profile does.
    view->setPage(new QWebEnginePage(profile, view));
    view->load(QUrl::fromUserInput(address));
    return view;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList addresses = app.arguments().mid(1);
    if (addresses.isEmpty()) {
        std::fputs("usage: bare_engine ADDRESS [ADDRESS...]\n", stderr);
        return 2;
    }

    // A browser keeps cookies and cache on disk; so does this, in the user's data folder.
    QWebEngineProfile profile(QStringLiteral("bare_engine"));

    QWidget *window = nullptr;
    if (addresses.size() == 1) {
        window = newView(&profile, addresses.first(), nullptr);
    } else {
        auto *tabs = new QTabWidget;
        for (const QString &address : addresses)
            tabs->addTab(newView(&profile, address, tabs), QString::number(tabs->count() + 1));
        window = tabs;
    }
    // Without a window manager (as under Xvfb) showMaximized() leaves a view at its tiny
    // default size. Start from the size Pomelo's main window takes by default, the screen less
    // a tenth at each side, so that both programs lay their pages out in the same area.
    const QRect screen = window->screen()->availableGeometry();
    window->setGeometry(screen.adjusted(screen.width() / 10, screen.height() / 10,
                                        -(screen.width() / 10), -(screen.height() / 10)));
    window->showMaximized();
    const int result = app.exec();
    delete window;
    return result;
}
