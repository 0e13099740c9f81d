/*
 * Turns activations of the system tray icon into program commands. The handler connected in the
 * constructor sorts them by reason, and the two methods look up their action or menu by name at
 * that moment. The action manager and the menu owner are held by reference and must outlive this
 * object.
 */
#include "TrayIcon.h"

#include <QAction>
#include <QCursor>
#include <QSystemTrayIcon>

#include "core/commands/ActionManager.h"
#include "core/commands/ImageList.h"
#include "core/commands/MenuHelpers.h"

namespace chrome {

TrayIcon::TrayIcon(commands::ActionManager &actions, QWidget &menuOwner, QObject *parent)
    : QObject(parent), m_actions(actions), m_menuOwner(menuOwner), m_icon(new QSystemTrayIcon(this))
{
    // QSystemTrayIcon starts invisible; WindowChrome::updateTrayIcon decides when it shows.
    m_icon->setObjectName(QStringLiteral("TrayIcon"));
    m_icon->setIcon(commands::applicationIcon());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Reasons other than these two, such as a double click, are ignored.
        if (reason == QSystemTrayIcon::Trigger)
            TrayIconClick();
        else if (reason == QSystemTrayIcon::Context)
            TrayIconMouseUp(Qt::RightButton, QCursor::pos());
    });
}

void TrayIcon::TrayIconClick()
{
    if (QAction *showHide = m_actions.action(QStringLiteral("actShowHide")))
        showHide->trigger();
}

void TrayIcon::TrayIconMouseUp(Qt::MouseButton button, const QPoint &where)
{
    if (button != Qt::RightButton)
        return;
    if (QAction *menu = m_actions.popupMenu(QStringLiteral("TrayIconMenu")))
        commands::ShowActionPopup(&m_menuOwner, menu, where);
}

} // namespace chrome
