#include <optional>

#include <QCoreApplication>
#include <QDir>

#include "app/EarlyStart.h"
#include "app/TfrmPomeloMain.h"
#include "core/settings/Settings.h"
#include "app/startup/CommandLineTail.h"
#include "app/startup/CommandTarget.h"
#include "app/startup/SingleInstance.h"
#include "pages/browser/engine/QtEngineServices.h"
#include "pages/browser/engine/WebEngineEnvironment.h"
#include "pages/window/PageText.h"
#include "platform/Application.h"
#include "platform/HandOffServer.h"
#include "platform/StartTrace.h"
#include "platform/TellUser.h"
#include "platform/TerminationSignals.h"
#include "core/commands/FontSubstitutions.h"
#include "core/commands/ImageList.h"
#include "core/texts/SharedTexts.h"
#include "help/TfrmAbout.h"

int main(int argc, char *argv[])
{
    platform::traceStage("main");
    KeepCommandLine(argc, argv);
    // A second copy only hands its target over and ends: it needs no display, no widgets and
    // no engine, so it makes do with the plain application object and is gone sooner.
    std::optional<platform::InstanceLock> lock;
    std::optional<QCoreApplication> handOffApplication;
    const auto handOffText = [&] {
        handOffApplication.emplace(argc, argv);
        return HandOffText(CommandLineTail(), QDir::currentPath());
    };
    const InstanceCheck check = IsAnotherInstanceRunning(lock, handOffText);
    if (check.outcome == InstanceCheck::AnotherCopy)
        return 0;
    if (check.outcome == InstanceCheck::Refused) {
        // A box needs the widget application object; the plain one has to go first.
        handOffApplication.reset();
        platform::tellUser(texts::ApplicationTitle, check.refusal, platform::MessageIcon::Error);
        return RefusedStartExitCode;
    }

    platform::traceStage("first copy");
    prepareWebEngineEnvironment();
    platform::Application app(argc, argv);
    platform::traceStage("application");

    settings::setAppFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    QCoreApplication::setApplicationName(QStringLiteral("Pomelo"));
    platform::setApplicationTitle(texts::ApplicationTitle);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    commands::installFontSubstitutions();
    // Every window without a picture of its own (the page windows, dialogs) shows the program's.
    QApplication::setWindowIcon(commands::applicationIcon());

    auto splash = std::make_unique<TfrmAbout>();
    splash->setSplashMode(true);
    splash->show();
    platform::traceStage("splash shown");

    // The engine's processes start while the window is built.
    QtEngineServices engine;
    engine.start();
    platform::traceStage("engine started");
    // The splash has been mapped meanwhile: it is drawn now, so that it shows while the window
    // is built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    platform::traceStage("splash drawn");
    std::unique_ptr<WebBrowser> early;
    TfrmPomeloMain window([&engine, &early] { return early ? std::move(early) : engine.createBrowser(); }, engine);
    window.setSplash(std::move(splash));
    platform::traceStage("window built");
    // The target's page is asked for once the window is built, not before: building it while
    // the page loads would hold the engine's part of the load up for the whole build. It loads
    // while the window is shown and the start runs; the first page window takes it over.
    early = StartTargetEarly(engine, [&engine](const QString &address, WebBrowser::DownloadOptions options) {
        return engine.startBrowserEarly(address, options);
    });
    // The engine's work ends before the program quits.
    QObject::connect(&window, &TfrmPomeloMain::closed, &app, [&engine] { engine.shutDown(&QCoreApplication::quit); },
                     Qt::QueuedConnection);
    platform::HandOffServer handOff;
    QObject::connect(&handOff, &platform::HandOffServer::received, &window, &TfrmPomeloMain::WMCopyData);
    handOff.listen(OneInstanceName);
    // A logout, a shutdown or a plain kill ends the program as the exit command does.
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, &window, &TfrmPomeloMain::EndSession);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.EndSession(); });

    window.show();
    platform::traceStage("window shown");
    window.startDeferred();
    return app.exec();
}
