#include "app/startup/CommandLineTail.h"
#include "app/startup/SingleInstance.h"
#include "platform/HandOffServer.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using platform::HandOffServer;

namespace {

// The test program run again as a second copy of the browser: the name it competes for comes
// from the environment, its target from its own command line.
constexpr char SecondCopyVariable[] = "POMELO_TEST_SECOND_COPY";

int runSecondCopy(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::optional<platform::InstanceLock> lock;
    return IsAnotherInstanceRunning(lock, CommandLineTail(), qEnvironmentVariable(SecondCopyVariable)) ? 0 : 3;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondCopyHandsOffAndEnds_data();
    void secondCopyHandsOffAndEnds();
    void secondCopyBeforeMainWindowEnds();

private:
    QString m_name;
    int m_serial = 0;
};

void TestSingleInstance::init()
{
    m_name = QStringLiteral("Pomelo.Test.SingleInstance.%1").arg(++m_serial);
}

void TestSingleInstance::secondCopyHandsOffAndEnds_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");

    const QFileInfo self(QCoreApplication::applicationFilePath());
    QTest::newRow("target with Chinese and blanks")
        << self.filePath() << QStringList{"/tmp/我的 网页/a b.htm"} << "/tmp/我的 网页/a b.htm";
    QTest::newRow("no target") << self.filePath() << QStringList{} << "";
    QTest::newRow("started by relative path")
        << "./" + self.fileName() << QStringList{"http://example.com/", "x"} << "http://example.com/ x";
}

void TestSingleInstance::secondCopyHandsOffAndEnds()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);

    std::optional<platform::InstanceLock> lock;
    QVERIFY(!IsAnotherInstanceRunning(lock, "unused", m_name));
    HandOffServer server;
    QVERIFY(server.listen(m_name));
    QSignalSpy received(&server, &HandOffServer::received);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(SecondCopyVariable, m_name);
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(QCoreApplication::applicationDirPath());
    second.start(program, arguments);
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE(second.state(), QProcess::NotRunning);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), text);
}

void TestSingleInstance::secondCopyBeforeMainWindowEnds()
{
    std::optional<platform::InstanceLock> lock;
    QVERIFY(!IsAnotherInstanceRunning(lock, QString(), m_name));

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(SecondCopyVariable, m_name);
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationFilePath(), {"http://lost/"});
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE(second.state(), QProcess::NotRunning);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(SecondCopyVariable))
        return runSecondCopy(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
