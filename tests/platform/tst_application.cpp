#include "platform/Application.h"

#include <QTest>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void toolkitSpeaksChinese();
};

// The standard buttons of message boxes come from the toolkit's own catalogue.
void TestApplication::toolkitSpeaksChinese()
{
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

int main(int argc, char *argv[])
{
    platform::Application application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
