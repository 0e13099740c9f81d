#include <QApplication>
#include <QTest>

#include "app/startup/CommandLineTail.h"

// The widget application object takes the options it knows out of the arguments; the tail is
// still taken from the command line as given, as a second copy, which has no widget
// application, takes it.
class TestCommandLineKept : public QObject
{
    Q_OBJECT
private slots:
    void tailKeepsTheOptionsTheApplicationTookOut()
    {
        QVERIFY2(!QCoreApplication::arguments().contains(QStringLiteral("-reverse")),
                 "the application object took the option out");
        QCOMPARE(CommandLineTail(), QStringLiteral("-reverse http://a.test/ -style fusion"));
        QCOMPARE(CommandLineArguments().size(), 5);
    }
};

int main(int argc, char **argv)
{
    const char *given[] = {argv[0], "-reverse", "http://a.test/", "-style", "fusion"};
    int givenCount = 5;
    KeepCommandLine(givenCount, given);
    QApplication application(givenCount, const_cast<char **>(given));
    TestCommandLineKept test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandlinekept.moc"
