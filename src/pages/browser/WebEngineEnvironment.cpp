/*
 * Fills in the variables the web engine reads as it starts, then turns on shared GL contexts. Qt
 * honours that attribute only when it is set before the application object is constructed, so call
 * this first in the process.
 */
#include "WebEngineEnvironment.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

void prepareWebEngineEnvironment()
{
    prepareWebEngineEnvironment(::geteuid() == 0);
}

void prepareWebEngineEnvironment(bool runningAsRoot)
{
    if (runningAsRoot && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The test is for presence, so a variable set to an empty value also keeps the defaults out.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--disable-gpu --disable-background-networking --disable-component-update"
                " --no-first-run");
    }
    // The engine's views share one GL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
