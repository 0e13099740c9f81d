#include "pages/browser/WebEngineEnvironment.h"

#include <QTest>

class TestWebBrowserEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void userSettingsAreKept_data();
    void userSettingsAreKept();
};

namespace {

const char *const sandbox = "QTWEBENGINE_DISABLE_SANDBOX";
const char *const flags = "QTWEBENGINE_CHROMIUM_FLAGS";
const QByteArray ourFlags =
    "--disable-gpu --disable-background-networking --disable-component-update --no-first-run";

void setOrUnset(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

// A null value stands for a variable that is not set.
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
                                    << QByteArray("0") << QByteArray("--enable-gpu-rasterization");
    QTest::newRow("set empty") << true << QByteArray("") << QByteArray("") << QByteArray("") << QByteArray("");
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

// The engine's environment is read before any application object exists; so is this test's.
int main(int argc, char **argv)
{
    TestWebBrowserEnvironment test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbrowser_environment.moc"
