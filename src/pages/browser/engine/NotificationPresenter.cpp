#include "NotificationPresenter.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusMessage>
#include <QSystemTrayIcon>
#include <QVariantMap>
#include <QWebEngineNotification>
#include <QWidget>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
// How long the desktop shows a notification: its own default.
constexpr int DesktopDefaultTimeout = -1;

// The program's tray icon belongs to its main window; the engine only borrows it.
void showInTray(const QString &title, const QString &message)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *tray = window->findChild<QSystemTrayIcon *>(); tray && tray->isVisible()) {
            tray->showMessage(title, message);
            return;
        }
    }
}

} // namespace

void presentNotification(std::unique_ptr<QWebEngineNotification> notification)
{
    const QString title = notification->title();
    const QString message = notification->message();
    notification->show();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        showInTray(title, message);
        return;
    }
    QDBusMessage notify = QDBusMessage::createMethodCall(Service, QStringLiteral("/org/freedesktop/Notifications"),
                                                         Service, QStringLiteral("Notify"));
    // The service reads markup in the body; the site's text is shown as it is.
    notify << QStringLiteral("Pomelo") << 0u << QString() << title << message.toHtmlEscaped() << QStringList()
           << QVariantMap() << DesktopDefaultTimeout;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify), qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, qApp, [watcher, title, message] {
        if (watcher->isError())
            showInTray(title, message);
        watcher->deleteLater();
    });
}
