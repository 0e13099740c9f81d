#include "platform/Application.h"
#include "platform/MessageBox.h"

#include <QEvent>
#include <QTest>

#include <stdexcept>

using platform::MessageBoxScript;

namespace {

// Throws from its event handler, the way a refused settings write ends a command.
class Failing : public QObject
{
public:
    int handled = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Unable to write to /opt/浏览器/pomelo.ini");
        if (event->type() == QEvent::User + 1)
            ++handled;
        return QObject::event(event);
    }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void escapedErrorIsShown();
    void toolkitSpeaksChinese();
};

void TestApplication::escapedErrorIsShown()
{
    MessageBoxScript::reset();
    Failing receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::sendPostedEvents(&receiver);

    const QList<MessageBoxScript::Shown> shown = MessageBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().caption, QStringLiteral("Pomelo 6.5"));
    QCOMPARE(shown.first().text, QStringLiteral("Unable to write to /opt/浏览器/pomelo.ini"));
    QCOMPARE(shown.first().icon, platform::MessageIcon::Error);
    QCOMPARE(shown.first().buttons, platform::MessageButtons::Ok);
    // The program goes on: the next event is handled.
    QCOMPARE(receiver.handled, 1);
}

// The standard buttons of message boxes come from the toolkit's own catalogue.
void TestApplication::toolkitSpeaksChinese()
{
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

int main(int argc, char *argv[])
{
    platform::Application application(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pomelo 6.5"));
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
