#pragma once

#include <QAction>
#include <QList>
#include <QPointer>

#include <functional>

namespace commands {

struct ActionSpec;
class ImageList;

// One command of the catalogue. Its Execute handler runs when it is triggered (by an
// item, its shortcut or QAction::trigger()); its Update handler runs in the idle pass
// and sets the enabled, checked and visible states. Without an Execute handler the
// command stays disabled, so it never pretends to work.
//
// Every command can carry a check mark (an Update handler may set one on any command),
// but only an auto-check command changes its own mark when executed; a checked command
// of a radio group stays checked when executed again, and checking a command of a group
// clears the mark of the others.
class Command : public QAction
{
    Q_OBJECT
public:
    Command(const ActionSpec &spec, const ImageList &images, QObject *parent);

    int group() const { return m_group; }
    // Whether a Part gave the command its behaviour.
    bool isAttached() const { return bool(m_execute); }

    void setHandlers(std::function<void()> execute, std::function<void(QAction *)> update);

    // The command's part of the idle pass.
    void runUpdate();
    // Runs the command as a trigger does, check mark included, also while it is disabled: the
    // keyboard hook runs the handlers of its keys whatever their commands' state. A command
    // without an Execute handler still does nothing.
    void runDirectly();

    // The other commands of the same radio group.
    void setGroupPeers(QList<Command *> peers);

private:
    void onToggled(bool checked);
    void onTriggered();

    bool m_autoCheck;
    int m_group;
    std::function<void()> m_execute;
    std::function<void(QAction *)> m_update;
    QList<Command *> m_peers;
    // The peer whose mark the last checking of this command cleared.
    QPointer<Command> m_displaced;
};

} // namespace commands
