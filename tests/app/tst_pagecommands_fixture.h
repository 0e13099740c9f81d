#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "MainWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"

// A started main window over fake controls, with helpers to open pages and run commands.
struct PageCommandsFixture : MainWindowFixture
{
    std::unique_ptr<TfrmPomeloMain> window;

    explicit PageCommandsFixture(const QStringList &iniLines = {})
    {
        // Pages open in their normal frame unless a test maximizes them.
        window = startedWindow(QStringList{QStringLiteral("OpenMax=否")} + iniLines);
    }

    // A page that has loaded the address; it becomes the front page.
    TfrmPage *openSite(const QString &url, const QString &title)
    {
        TfrmPage *page = window->services().pages.OpenPage(false, true);
        fake(page)->finishNavigation(url, title);
        return page;
    }

    QAction *action(const char *name) const { return window->services().actions.action(QLatin1String(name)); }

    // Enabled as the idle pass leaves it.
    bool enabled(const char *name) const
    {
        window->services().actions.updateActions();
        return action(name)->isEnabled();
    }

    // Runs the command as a menu would: only when the idle pass left it enabled.
    bool run(const char *name) const
    {
        if (!enabled(name))
            return false;
        action(name)->trigger();
        return true;
    }

    QStringList openUrls() const { return window->services().pages.addresses(); }

    // The captions of the recent-pages sub-menu.
    QStringList recentMenuCaptions() const
    {
        QMenuBar *bar = window->services().actions.MainMenuBar();
        const int file = commands::FindItemByCaption(bar, QStringLiteral("文件(F)"));
        if (file < 0)
            return {};
        QAction *fileItem = bar->actions().at(file);
        const int recents = commands::FindItemByCaption(fileItem, QStringLiteral("打开最近的"));
        if (recents < 0)
            return {};
        QStringList captions;
        for (QAction *item : fileItem->menu()->actions().at(recents)->menu()->actions())
            captions.append(item->text());
        return captions;
    }
};

// Reads recents.dat whenever one of the pages hides as it closes: a multi-page close must
// not write the file before the last of its pages has gone.
class RecentsWhileClosing : public QObject
{
public:
    RecentsWhileClosing(const MainWindowFixture &fixture, const QList<TfrmPage *> &pages) : m_fixture(fixture)
    {
        for (TfrmPage *page : pages)
            page->installEventFilter(this);
    }

    QList<QByteArray> snapshots;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            snapshots.append(m_fixture.readFile(QStringLiteral("recents.dat")));
        return false;
    }

private:
    const MainWindowFixture &m_fixture;
};
