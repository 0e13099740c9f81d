#include "pages/browser/OfflinePage.h"
#include "pages/browser/WebEngineEnvironment.h"

#include <QRegularExpression>
#include <QTest>
#include <QWebEngineUrlScheme>

class TestWebBrowserEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void userSettingsAreKept_data();
    void userSettingsAreKept();
    void ownSchemeIsRegistered();
};

namespace {

const char *const sandbox = "QTWEBENGINE_DISABLE_SANDBOX";
const char *const flags = "QTWEBENGINE_CHROMIUM_FLAGS";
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
// unless the user's flags name one.
void TestWebBrowserEnvironment::userSettingsAreKept_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<QByteArray>("sandboxBefore");
    QTest::addColumn<QByteArray>("flagsBefore");
    QTest::addColumn<QByteArray>("sandboxAfter");
    QTest::addColumn<QByteArray>("flagsAfter");
    QTest::newRow("root, nothing set") << true << QByteArray() << QByteArray() << QByteArray("1") << ourFlags;
    QTest::newRow("user, nothing set") << false << QByteArray() << QByteArray() << QByteArray() << ourFlags;
    QTest::newRow("root, both set") << true << QByteArray("0") << QByteArray("--enable-gpu-rasterization")
                                    << QByteArray("0") << QByteArray("--enable-gpu-rasterization --lang=zh-CN");
    QTest::newRow("set empty") << true << QByteArray("") << QByteArray("") << QByteArray("")
                               << QByteArray("--lang=zh-CN");
    QTest::newRow("language named") << false << QByteArray() << QByteArray("--no-first-run --lang=en-US")
                                    << QByteArray() << QByteArray("--no-first-run --lang=en-US");
    QTest::newRow("language flag alike") << false << QByteArray() << QByteArray("--language-detection")
                                         << QByteArray() << QByteArray("--language-detection --lang=zh-CN");
}

void TestWebBrowserEnvironment::userSettingsAreKept()
{
    QFETCH(bool, root);
    QFETCH(QByteArray, sandboxBefore);
    QFETCH(QByteArray, flagsBefore);
    QFETCH(QByteArray, sandboxAfter);
    QFETCH(QByteArray, flagsAfter);
    setOrUnset(sandbox, sandboxBefore);
    setOrUnset(flags, flagsBefore);

    prepareWebEngineEnvironment(root);

    QCOMPARE(qEnvironmentVariableIsSet(sandbox), !sandboxAfter.isNull());
    QCOMPARE(qgetenv(sandbox), sandboxAfter.isNull() ? QByteArray() : sandboxAfter);
    QCOMPARE(qgetenv(flags), flagsAfter);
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
