#include "Application.h"

#include <QLibraryInfo>
#include <QTranslator>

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

namespace {

QString &storedTitle()
{
    static QString title;
    return title;
}

} // namespace

void setApplicationTitle(const QString &title)
{
    storedTitle() = title;
}

QString applicationTitle()
{
    return storedTitle();
}

} // namespace platform
