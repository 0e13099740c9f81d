#pragma once

#include "ActionList.h"
#include "ImageList.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenuBar;
class QToolBar;
class QWidget;

namespace commands {

class Command;
class IdleUpdater;

// amMain: every command of the main window, and the bars whose item trees show them,
// built from the catalogue and the bar layout. Each Part attaches the behaviour of the
// commands it owns by name; a command nobody attached stays disabled.
//
// The bars are created without a parent; the main window places them (which
// reparents them) and they die with it. Bars still unplaced die with the manager.
class ActionManager : public QObject
{
    Q_OBJECT
public:
    explicit ActionManager(QObject *parent = nullptr);
    ~ActionManager() override;

    // The command of that name ("actNew"), nullptr for an unknown name.
    QAction *action(const QString &name) const;
    // All commands in the catalogue's order.
    QList<QAction *> actions() const;

    // Gives the named command its Execute handler (run on every trigger, after an
    // auto-check command has toggled its mark) and optionally its Update handler (run
    // in the idle pass with the command, to set enabled, checked and visible). The
    // command becomes enabled. Returns false for an unknown name.
    bool attach(const QString &name, std::function<void()> execute,
                std::function<void(QAction *)> update = {});
    // The Execute handler of commands that only carry a sub-menu.
    static void actNothingExecute() {}

    // One idle pass now: every Update handler runs; commands without Execute are
    // disabled. The pass also runs by itself whenever the event loop goes idle, at
    // most once every 100 ms.
    void updateActions();

    // Makes the commands' shortcuts work anywhere in window (the main window).
    void installShortcuts(QWidget *window);

    // The action bars, in the manager's order.
    QMenuBar *MainMenuBar() const;
    QToolBar *MainToolBar() const;
    QToolBar *GoBar() const;
    QMenuBar *LinksMenu() const;
    QMenuBar *LinkFoldersBar() const;
    QToolBar *LinkButtonsBar() const;
    QToolBar *PopupMenus() const;
    QToolBar *ToolBarSearch() const;
    QToolBar *ToolBarFavorites() const;
    QToolBar *ToolBarHistory() const;
    int actionBarCount() const { return int(m_bars.size()); }
    QWidget *actionBar(int index) const;
    // A context menu by name: "TabContextMenu", "TrayIconMenu", "FavoContext", "HistContext".
    QAction *popupMenu(const QString &name) const;

    const ImageList &ilMain() const { return m_images; }
    ActionList &alMain() { return *m_alMain; }
    ActionList &alFavorites() { return *m_alFavorites; }

private:
    void createCommands();
    void buildBars();
    template <typename Bar> Bar *bar(int index) const;

    ImageList m_images;
    ActionList *m_alMain;
    ActionList *m_alFavorites;
    QList<Command *> m_commands;
    QHash<QString, Command *> m_byName;
    QList<QPointer<QWidget>> m_bars;
    IdleUpdater *m_idle;
};

// The position of the first action bar of the manager that is bar, or -1.
int FindActionBar(const ActionManager &manager, const QWidget *bar);

} // namespace commands
