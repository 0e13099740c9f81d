#include "WebEngineEnvironment.h"

#include "DrawingEnvironment.h"
#include "OfflinePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

// Null when the variable is not set, empty when it is set empty.
QByteArray variable(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? QByteArray(qgetenv(name).constData()) : QByteArray();
}

// Sets the variable unless the value is null (the variable to stay unset).
void putUnlessNull(const char *name, const QByteArray &value)
{
    if (!value.isNull())
        qputenv(name, value);
}

// The render devices this user may draw with: the engine's graphics process opens them for
// reading and writing.
QStringList usableRenderDevices()
{
    const QDir folder(QStringLiteral("/dev/dri"));
    QStringList usable;
    for (const QFileInfo &device : folder.entryInfoList({QStringLiteral("renderD*")}, QDir::System)) {
        if (device.isReadable() && device.isWritable())
            usable.append(device.filePath());
    }
    return usable;
}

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
    prepareWebEngineEnvironment(::geteuid() == 0, usableRenderDevices());
}

void prepareWebEngineEnvironment(bool runningAsRoot, const QStringList &renderDevices)
{
    if (runningAsRoot && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const DrawingEnvironment drawing = drawingEnvironment(
        renderDevices, {variable(ChromiumFlags), variable(QuickBackend), variable(XcbGlIntegration)});
    qputenv(ChromiumFlags, withEngineLanguage(drawing.chromiumFlags));
    putUnlessNull(QuickBackend, drawing.quickBackend);
    putUnlessNull(XcbGlIntegration, drawing.xcbGlIntegration);
    registerPageScheme();
    // The engine's views share one GL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
