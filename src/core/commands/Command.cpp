/*
 * Turns a catalogue entry into a checkable action and settles its check mark before the Execute
 * handler runs. QAction flips the mark first, and onToggled clears the marked group peers. Then
 * onTriggered keeps or undoes the flip and calls the handler.
 */
#include "Command.h"

#include "ActionCatalogue.h"
#include "ImageList.h"

#include <QKeySequence>

namespace commands {

Command::Command(const ActionSpec &spec, const ImageList &images, QObject *parent)
    : QAction(QString::fromUtf8(spec.caption), parent),
      m_autoCheck(spec.flags & AutoCheck),
      m_group(spec.group)
{
    setObjectName(QString::fromUtf8(spec.name));
    setShortcut(QKeySequence::fromString(QString::fromUtf8(spec.shortcut), QKeySequence::PortableText));
    const QString hint = QString::fromUtf8(spec.hint);
    if (!hint.isEmpty()) {
        setToolTip(hint);
        setStatusTip(hint);
    }
    setImage(this, spec.image, images);
    setData(spec.tag);
    setCheckable(true);
    setChecked(spec.flags & CheckedAtStart);
    setVisible(!(spec.flags & HiddenAtStart));
    setEnabled(false);

    // Connected after the initial setChecked, so the starting mark does not run onToggled.
    connect(this, &QAction::toggled, this, &Command::onToggled);
    connect(this, &QAction::triggered, this, &Command::onTriggered);
}

void Command::setHandlers(std::function<void()> execute, std::function<void(QAction *)> update)
{
    m_execute = std::move(execute);
    m_update = std::move(update);
    setEnabled(bool(m_execute));
}

void Command::runUpdate()
{
    if (!m_execute)
        setEnabled(false);
    else if (m_update)
        m_update(this);
}

void Command::runDirectly()
{
    if (isEnabled()) {
        trigger();
        return;
    }
    if (!m_execute)
        return;
    // What QAction does for an enabled command before it reports the trigger.
    setChecked(!isChecked());
    // Called directly, since trigger() does nothing on a disabled action; triggered is not emitted
    // here.
    onTriggered();
}

void Command::setGroupPeers(QList<Command *> peers)
{
    // With itself in the list, onToggled would clear the mark just set.
    peers.removeAll(this);
    m_peers = std::move(peers);
}

void Command::onToggled(bool checked)
{
    if (!checked)
        return;
    // A peer left from an earlier checking would otherwise be marked again by onTriggered.
    m_displaced = nullptr;
    for (Command *peer : std::as_const(m_peers)) {
        if (peer->isChecked()) {
            m_displaced = peer;
            peer->setChecked(false);
        }
    }
}

void Command::onTriggered()
{
    // QAction has already flipped the mark, as every command is checkable.
    if (!m_autoCheck) {
        // Example: A is marked and its peer B is triggered. The flip marked B and cleared A; here
        // B is cleared and A marked again, so the mark is back where it was when the handler runs.
        const bool flippedOn = isChecked();
        const QPointer<Command> displaced = m_displaced;
        setChecked(!flippedOn);
        if (flippedOn && displaced)
            displaced->setChecked(true);
    } else if (m_group > 0 && !isChecked()) {
        setChecked(true);
    }
    if (m_execute)
        m_execute();
}

} // namespace commands
