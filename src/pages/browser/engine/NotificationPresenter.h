#pragma once

#include <memory>

class QWebEngineNotification;

// Shows a notification of a site the user let send them: through the desktop's notification
// service, or as a message of the program's tray icon where the desktop has no such service.
// Title and text are the site's, shown as plain text.
void presentNotification(std::unique_ptr<QWebEngineNotification> notification);
