#include "Application.h"

#include "MessageBox.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

namespace platform {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The interface is Simplified Chinese whatever the system's language, so the toolkit's own
    // buttons and dialogs (message boxes, file and print dialogs, a page's context menu) are too.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &catalogue : {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qtwebengine_zh_CN")}) {
        auto *translator = new QTranslator(this);
        if (translator->load(catalogue, folder))
            installTranslator(translator);
        else
            delete translator;
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        messageBox(applicationDisplayName(), QString::fromUtf8(error.what()),
                   MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
}

} // namespace platform
