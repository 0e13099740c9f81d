#pragma once

#include <QObject>

class QPoint;
class QSystemTrayIcon;
class QWidget;
namespace commands { class ActionManager; }

namespace chrome {

// `TrayIcon`: the program's icon in the notification area. A click runs actShowHide; the
// right button shows the tray menu "TrayIconMenu" with the tab strip as its owner.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    TrayIcon(commands::ActionManager &actions, QWidget &menuOwner, QObject *parent = nullptr);

    QSystemTrayIcon *icon() const { return m_icon; }

    void TrayIconClick();
    // Shows the tray menu at where (screen coordinates) for the right button, and returns
    // once it has closed; nothing happens when the catalogue has no such menu.
    void TrayIconMouseUp(Qt::MouseButton button, const QPoint &where);

private:
    commands::ActionManager &m_actions;
    QWidget &m_menuOwner;
    QSystemTrayIcon *m_icon;
};

} // namespace chrome
