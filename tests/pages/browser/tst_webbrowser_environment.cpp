#include "pages/browser/engine/DrawingEnvironment.h"
#include "pages/browser/engine/OfflinePage.h"
#include "pages/browser/engine/WebEngineEnvironment.h"

#include <QRegularExpression>
#include <QTest>
#include <QWebEngineUrlScheme>

Q_DECLARE_METATYPE(DrawingEnvironment)

class TestWebBrowserEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void userSettingsAreKept_data();
    void userSettingsAreKept();
    void openGlIsLeftAloneWhenNothingDrawsWithIt_data();
    void openGlIsLeftAloneWhenNothingDrawsWithIt();
    void ownSchemeIsRegistered();
    void drawingFollowsTheRenderDevice_data();
    void drawingFollowsTheRenderDevice();
    void graphicsCardIsUsedWhereThereIsOne();
};

namespace {

const char *const sandbox = "QTWEBENGINE_DISABLE_SANDBOX";
const char *const flags = "QTWEBENGINE_CHROMIUM_FLAGS";
const char *const quickBackend = "QT_QUICK_BACKEND";
const char *const glIntegration = "QT_XCB_GL_INTEGRATION";
const QByteArray ourFlags =
    "--disable-gpu --disable-background-networking --disable-component-update --no-first-run --lang=zh-CN";

// The machine these cases stand for has no graphics card, whatever this one has.
const QStringList noRenderDevice;
const QStringList renderDevice{QStringLiteral("/dev/dri/renderD128")};

void setOrUnset(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

// A null value stands for a variable that is not set. The engine speaks the program's language
// unless the user's flags name one. Pages drawn in software are composed in software, unless the
// user chose how.
void TestWebBrowserEnvironment::userSettingsAreKept_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<QByteArray>("sandboxBefore");
    QTest::addColumn<QByteArray>("flagsBefore");
    QTest::addColumn<QByteArray>("quickBefore");
    QTest::addColumn<QByteArray>("sandboxAfter");
    QTest::addColumn<QByteArray>("flagsAfter");
    QTest::addColumn<QByteArray>("quickAfter");
    const QByteArray none;
    const QByteArray software("software");
    QTest::newRow("root, nothing set") << true << none << none << none << QByteArray("1") << ourFlags << software;
    QTest::newRow("user, nothing set") << false << none << none << none << none << ourFlags << software;
    QTest::newRow("root, both set") << true << QByteArray("0") << QByteArray("--enable-gpu-rasterization") << none
                                    << QByteArray("0") << QByteArray("--enable-gpu-rasterization --lang=zh-CN") << none;
    QTest::newRow("set empty") << true << QByteArray("") << QByteArray("") << none << QByteArray("")
                               << QByteArray("--lang=zh-CN") << none;
    QTest::newRow("language named") << false << none << QByteArray("--no-first-run --lang=en-US") << none << none
                                    << QByteArray("--no-first-run --lang=en-US") << none;
    QTest::newRow("language flag alike") << false << none << QByteArray("--language-detection") << none << none
                                         << QByteArray("--language-detection --lang=zh-CN") << none;
    QTest::newRow("own composing kept") << false << none << none << QByteArray("opengl") << none << ourFlags
                                        << QByteArray("opengl");
    QTest::newRow("user's flags drawing in software") << false << none << QByteArray("--disable-gpu --no-first-run")
                                                      << none << none
                                                      << QByteArray("--disable-gpu --no-first-run --lang=zh-CN")
                                                      << software;
}

void TestWebBrowserEnvironment::userSettingsAreKept()
{
    QFETCH(bool, root);
    QFETCH(QByteArray, sandboxBefore);
    QFETCH(QByteArray, flagsBefore);
    QFETCH(QByteArray, quickBefore);
    QFETCH(QByteArray, sandboxAfter);
    QFETCH(QByteArray, flagsAfter);
    QFETCH(QByteArray, quickAfter);
    setOrUnset(sandbox, sandboxBefore);
    setOrUnset(flags, flagsBefore);
    setOrUnset(quickBackend, quickBefore);

    prepareWebEngineEnvironment(root, noRenderDevice);

    QCOMPARE(qEnvironmentVariableIsSet(sandbox), !sandboxAfter.isNull());
    QCOMPARE(qgetenv(sandbox), sandboxAfter.isNull() ? QByteArray() : sandboxAfter);
    QCOMPARE(qgetenv(flags), flagsAfter);
    QCOMPARE(qEnvironmentVariableIsSet(quickBackend), !quickAfter.isNull());
    QCOMPARE(qgetenv(quickBackend), quickAfter.isNull() ? QByteArray() : quickAfter);
}

// The window system's OpenGL (and with it the system's driver) is not loaded when neither the
// pages nor their composing use it, unless the user chose an integration; composing through
// OpenGL needs it.
void TestWebBrowserEnvironment::openGlIsLeftAloneWhenNothingDrawsWithIt_data()
{
    QTest::addColumn<QByteArray>("flagsBefore");
    QTest::addColumn<QByteArray>("quickBefore");
    QTest::addColumn<QByteArray>("glBefore");
    QTest::addColumn<QByteArray>("glAfter");
    const QByteArray none;
    QTest::newRow("nothing set") << none << none << none << QByteArray("none");
    QTest::newRow("software composing chosen") << none << QByteArray("software") << none << QByteArray("none");
    QTest::newRow("OpenGL composing chosen") << none << QByteArray("opengl") << none << none;
    QTest::newRow("pages through OpenGL") << QByteArray("--enable-gpu-rasterization") << none << none << none;
    QTest::newRow("own integration kept") << none << none << QByteArray("xcb_egl") << QByteArray("xcb_egl");
}

void TestWebBrowserEnvironment::openGlIsLeftAloneWhenNothingDrawsWithIt()
{
    QFETCH(QByteArray, flagsBefore);
    QFETCH(QByteArray, quickBefore);
    QFETCH(QByteArray, glBefore);
    QFETCH(QByteArray, glAfter);
    setOrUnset(flags, flagsBefore);
    setOrUnset(quickBackend, quickBefore);
    setOrUnset(glIntegration, glBefore);

    prepareWebEngineEnvironment(false, noRenderDevice);

    QCOMPARE(qEnvironmentVariableIsSet(glIntegration), !glAfter.isNull());
    QCOMPARE(qgetenv(glIntegration), glAfter.isNull() ? QByteArray() : glAfter);
}

// The engine serves the offline page under the program's own scheme only when the scheme was
// registered before the application object. A local scheme would not do: the engine refuses
// to redirect a web address to one.
void TestWebBrowserEnvironment::ownSchemeIsRegistered()
{
    prepareWebEngineEnvironment(false, noRenderDevice);
    // Once is enough: the engine complains about a scheme registered again.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    prepareWebEngineEnvironment(false, noRenderDevice);
    const QWebEngineUrlScheme scheme = QWebEngineUrlScheme::schemeByName(browser::PageScheme.toLatin1());
    QCOMPARE(scheme.name(), browser::PageScheme.toLatin1());
    QCOMPARE(scheme.syntax(), QWebEngineUrlScheme::Syntax::Path);
    QVERIFY(!scheme.flags().testFlag(QWebEngineUrlScheme::LocalScheme));
}

// A null value stands for a variable that is not set. Pages drawn on the graphics card are
// composed through OpenGL, as Qt does by default; the user's own values always win.
void TestWebBrowserEnvironment::drawingFollowsTheRenderDevice_data()
{
    QTest::addColumn<bool>("device");
    QTest::addColumn<DrawingEnvironment>("user");
    QTest::addColumn<DrawingEnvironment>("chosen");
    const QByteArray none;
    const QByteArray quiet = "--disable-background-networking --disable-component-update --no-first-run";
    const QByteArray software = "--disable-gpu " + quiet;
    const QByteArray gpu = "--enable-gpu-rasterization";
    QTest::newRow("no device, nothing set")
        << false << DrawingEnvironment{} << DrawingEnvironment{software, "software", "none"};
    QTest::newRow("device, nothing set") << true << DrawingEnvironment{} << DrawingEnvironment{quiet, none, none};
    QTest::newRow("no device, own flags drawing on the card")
        << false << DrawingEnvironment{gpu, none, none} << DrawingEnvironment{gpu, none, none};
    QTest::newRow("device, own flags drawing in software")
        << true << DrawingEnvironment{"--disable-gpu", none, none}
        << DrawingEnvironment{"--disable-gpu", "software", "none"};
    QTest::newRow("no device, own composing")
        << false << DrawingEnvironment{none, "opengl", none} << DrawingEnvironment{software, "opengl", none};
    QTest::newRow("device, own software composing")
        << true << DrawingEnvironment{none, "software", none} << DrawingEnvironment{quiet, "software", none};
    QTest::newRow("no device, own integration")
        << false << DrawingEnvironment{none, none, "xcb_egl"} << DrawingEnvironment{software, "software", "xcb_egl"};
    QTest::newRow("device, own integration")
        << true << DrawingEnvironment{none, none, "xcb_egl"} << DrawingEnvironment{quiet, none, "xcb_egl"};
    QTest::newRow("no device, all set empty")
        << false << DrawingEnvironment{"", "", ""} << DrawingEnvironment{"", "", ""};
    QTest::newRow("device, all set")
        << true << DrawingEnvironment{"--disable-gpu", "opengl", "xcb_glx"}
        << DrawingEnvironment{"--disable-gpu", "opengl", "xcb_glx"};
}

void TestWebBrowserEnvironment::drawingFollowsTheRenderDevice()
{
    QFETCH(bool, device);
    QFETCH(DrawingEnvironment, user);
    QFETCH(DrawingEnvironment, chosen);
    const DrawingEnvironment result = drawingEnvironment(device ? renderDevice : noRenderDevice, user);
    QCOMPARE(result.chromiumFlags, chosen.chromiumFlags);
    QCOMPARE(result.chromiumFlags.isNull(), chosen.chromiumFlags.isNull());
    QCOMPARE(result.quickBackend, chosen.quickBackend);
    QCOMPARE(result.quickBackend.isNull(), chosen.quickBackend.isNull());
    QCOMPARE(result.xcbGlIntegration, chosen.xcbGlIntegration);
    QCOMPARE(result.xcbGlIntegration.isNull(), chosen.xcbGlIntegration.isNull());
}

// With a render device and nothing set, the engine is not told to draw in software and Qt's
// composing and OpenGL integration stay its defaults.
void TestWebBrowserEnvironment::graphicsCardIsUsedWhereThereIsOne()
{
    setOrUnset(flags, {});
    setOrUnset(quickBackend, {});
    setOrUnset(glIntegration, {});

    prepareWebEngineEnvironment(false, renderDevice);

    QCOMPARE(qgetenv(flags), "--disable-background-networking --disable-component-update --no-first-run --lang=zh-CN");
    QVERIFY(!qEnvironmentVariableIsSet(quickBackend));
    QVERIFY(!qEnvironmentVariableIsSet(glIntegration));
}

// The engine's environment is read before any application object exists; so is this test's.
int main(int argc, char **argv)
{
    TestWebBrowserEnvironment test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbrowser_environment.moc"
