#include "pages/browser/engine/OfflinePage.h"
#include "pages/browser/engine/WebEngineEnvironment.h"

#include <QRegularExpression>
#include <QTest>
#include <QWebEngineUrlScheme>

class TestWebBrowserEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void userSettingsAreKept_data();
    void userSettingsAreKept();
    void openGlIsLeftAloneWhenNothingDrawsWithIt_data();
    void openGlIsLeftAloneWhenNothingDrawsWithIt();
    void ownSchemeIsRegistered();
};

namespace {

const char *const sandbox = "QTWEBENGINE_DISABLE_SANDBOX";
const char *const flags = "QTWEBENGINE_CHROMIUM_FLAGS";
const char *const quickBackend = "QT_QUICK_BACKEND";
const char *const glIntegration = "QT_XCB_GL_INTEGRATION";
const QByteArray ourFlags =
    "--disable-gpu --disable-background-networking --disable-component-update --no-first-run --lang=zh-CN";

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

    prepareWebEngineEnvironment(root);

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

    prepareWebEngineEnvironment(false);

    QCOMPARE(qEnvironmentVariableIsSet(glIntegration), !glAfter.isNull());
    QCOMPARE(qgetenv(glIntegration), glAfter.isNull() ? QByteArray() : glAfter);
}

// The engine serves the offline page under the program's own scheme only when the scheme was
// registered before the application object. A local scheme would not do: the engine refuses
// to redirect a web address to one.
void TestWebBrowserEnvironment::ownSchemeIsRegistered()
{
    prepareWebEngineEnvironment(false);
    // Once is enough: the engine complains about a scheme registered again.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    prepareWebEngineEnvironment(false);
    const QWebEngineUrlScheme scheme = QWebEngineUrlScheme::schemeByName(browser::PageScheme.toLatin1());
    QCOMPARE(scheme.name(), browser::PageScheme.toLatin1());
    QCOMPARE(scheme.syntax(), QWebEngineUrlScheme::Syntax::Path);
    QVERIFY(!scheme.flags().testFlag(QWebEngineUrlScheme::LocalScheme));
}

// The engine's environment is read before any application object exists; so is this test's.
int main(int argc, char **argv)
{
    TestWebBrowserEnvironment test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbrowser_environment.moc"
