/*
 * Keeps the action's check mark, the two labels and the engine in step with the stored offline
 * state. Each path ends in showState: the idle pass with the known value, a toggle or an activated
 * window with a value read afresh.
 */
#include "WorkOffline.h"

#include <QAction>
#include <QEvent>
#include <QLabel>

#include "pages/browser/EngineServices.h"
#include "pages/browser/OfflineState.h"
#include "core/commands/ActionManager.h"

namespace document {

WorkOffline::WorkOffline(commands::ActionManager &actions, QLabel &imgOnline, QLabel &imgOffline, QWidget &window,
                         EngineServices &engine, QObject *parent)
    : QObject(parent), m_actions(actions), m_imgOnline(imgOnline), m_imgOffline(imgOffline), m_engine(engine)
{
    // The idle pass shows the state as this program knows it; only the moments below read the
    // store's file again for what another program changed.
    m_actions.attach(QStringLiteral("actOffline"), [this] { actOfflineExecute(); },
                     [this](QAction *) { showState(browser::storedOffline()); });
    window.installEventFilter(this);
}

bool WorkOffline::IsWorkOffline()
{
    return browser::storedOffline();
}

void WorkOffline::SetWorkOffline(bool offline)
{
    browser::storeOffline(offline);
}

void WorkOffline::actOfflineExecute()
{
    // The new value is stored before the update, which reads the store again and would otherwise
    // show the old state.
    SetWorkOffline(!IsWorkOffline());
    actOfflineUpdate();
}

void WorkOffline::actOfflineUpdate()
{
    showState(browser::rereadOffline());
}

void WorkOffline::showState(bool offline)
{
    if (QAction *action = m_actions.action(QStringLiteral("actOffline")))
        action->setChecked(offline);
    // The labels get opposite values, so one shows while the other hides.
    m_imgOnline.setVisible(!offline);
    m_imgOffline.setVisible(offline);
    m_engine.setOffline(offline);
}

bool WorkOffline::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        actOfflineUpdate();
    // The event is passed on, so the window still handles its own activation.
    return QObject::eventFilter(watched, event);
}

} // namespace document
