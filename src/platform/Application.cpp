#include "Application.h"

#include "MessageBox.h"

#include <exception>

namespace platform {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        messageBox(QStringLiteral("Pomelo 6.5"), QString::fromUtf8(error.what()),
                   MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
}

} // namespace platform
