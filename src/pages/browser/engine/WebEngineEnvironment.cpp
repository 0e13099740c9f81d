#include "WebEngineEnvironment.h"

#include "OfflinePage.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>
#include <QtGlobal>

#include <algorithm>

#include <unistd.h>

namespace {

const char *const ChromiumFlags = "QTWEBENGINE_CHROMIUM_FLAGS";
const char *const QuickBackend = "QT_QUICK_BACKEND";
const char *const XcbGlIntegration = "QT_XCB_GL_INTEGRATION";

// The engine's pages in the language of the program; the catalogue ships with the engine.
const QByteArray LanguageFlag = "--lang=zh-CN";

QByteArray withEngineLanguage(const QByteArray &flags)
{
    const QList<QByteArray> words = flags.split(' ');
    const bool named = std::any_of(words.begin(), words.end(),
                                   [](const QByteArray &word) { return word.startsWith("--lang="); });
    if (named)
        return flags;
    return flags.trimmed().isEmpty() ? LanguageFlag : flags + ' ' + LanguageFlag;
}

void registerPageScheme()
{
    const QByteArray name = browser::PageScheme.toLatin1();
    if (!QWebEngineUrlScheme::schemeByName(name).name().isEmpty())
        return;
    // Not a local scheme: the engine lets a refused web address be redirected only to a
    // scheme that web pages may reach.
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
}

} // namespace

void prepareWebEngineEnvironment()
{
    prepareWebEngineEnvironment(::geteuid() == 0);
}

void prepareWebEngineEnvironment(bool runningAsRoot)
{
    if (runningAsRoot && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const QByteArray flags = qEnvironmentVariableIsSet(ChromiumFlags)
        ? qgetenv(ChromiumFlags)
        : QByteArray("--disable-gpu --disable-background-networking --disable-component-update --no-first-run");
    qputenv(ChromiumFlags, withEngineLanguage(flags));
    // The engine draws its pages in software then; composing them through OpenGL as well would
    // turn the main window into an OpenGL window (made anew as its first page shows) and, on a
    // machine without a graphics card, rasterise every frame of it on the processor.
    const bool pagesInSoftware = flags.split(' ').contains("--disable-gpu");
    if (pagesInSoftware && !qEnvironmentVariableIsSet(QuickBackend))
        qputenv(QuickBackend, "software");
    // With nothing drawn through OpenGL, the context the views would share is not made either:
    // making it loads the system's OpenGL driver, which without a graphics card is a software
    // rasteriser that takes about as long to load as the engine's own libraries.
    if (pagesInSoftware && qgetenv(QuickBackend) == "software" && !qEnvironmentVariableIsSet(XcbGlIntegration))
        qputenv(XcbGlIntegration, "none");
    registerPageScheme();
    // The engine's views share one GL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
