#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "HelpFixture.h"
#include "help/HelpCommands.h"
#include "help/TfrmAbout.h"
#include "help/TfrmCheckNew.h"
#include "help/TfrmTips.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"

namespace {

const QString TestSite = QStringLiteral("127.0.0.1:8123");

// The help commands over a page list of fake controls; the update check gets fake controls too.
struct CommandsFixture : PagesFixture
{
    commands::ActionManager actions;
    QWidget window;
    help::HelpCommands help{WindowServices{window, actions, pages, fake.preferences}, [] { return std::make_unique<FakeWebBrowser>(); }, TestSite};
    // Polls for the modal dialog of the test while a command runs.
    QTimer poll;

    CommandsFixture()
    {
        platform::ShellOpenRecorder::start();
        platform::MessageBoxScript::reset();
    }
    ~CommandsFixture() { platform::ShellOpenRecorder::stop(); }

    // Runs the command as its menu item does; `answer` handles each modal dialog of type T
    // that shows meanwhile and must close it.
    template <typename T> int run(const char *name, std::function<void(T *)> answer = {})
    {
        int shown = 0;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
                return;
            dialog->setProperty("answered", true);
            ++shown;
            if (answer)
                answer(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        actions.updateActions();
        actions.action(QLatin1String(name))->trigger();
        poll.stop();
        poll.disconnect();
        return shown;
    }
};

} // namespace

class TestHelpCommands : public QObject
{
    Q_OBJECT
private slots:
    void commentsStartAMail();
    void helpOpensTheHelpFile_data();
    void helpOpensTheHelpFile();
    void homeOpensTheSiteRoot();
    void homeDefaultsToTheProductSite();
    void checkNewAsksTheSite();
    void aboutIsNoSplash();
    void tipsTurnedOffStayAvailable();
};

void TestHelpCommands::commentsStartAMail()
{
    CommandsFixture f;
    f.run<QDialog>("actComments");
    QCOMPARE(platform::ShellOpenRecorder::items(),
             QStringList{QStringLiteral("mailto:comments@pomelo-browser.cn?SUBJECT=COMMENTS")});
    QVERIFY(platform::MessageBoxScript::shown().isEmpty());
}

void TestHelpCommands::helpOpensTheHelpFile_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<bool>("opened");

    QTest::newRow("file there") << "file" << true;
    QTest::newRow("no file") << "" << false;
    QTest::newRow("a folder of that name") << "folder" << false;
}

void TestHelpCommands::helpOpensTheHelpFile()
{
    QFETCH(QString, present);
    QFETCH(bool, opened);

    CommandsFixture f;
    const QString helpFile = settings::AppFolder() + QStringLiteral("pomelo.chm");
    if (present == QLatin1String("file")) {
        QFile file(helpFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (present == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(helpFile));
    }

    f.run<QDialog>("actHelp");
    QCOMPARE(platform::ShellOpenRecorder::items(), opened ? QStringList{helpFile} : QStringList{});
    const auto shown = platform::MessageBoxScript::shown();
    QCOMPARE(shown.size(), opened ? 0 : 1);
    if (!opened) {
        QCOMPARE(shown.first().caption, QStringLiteral("Pomelo 6.5"));
        QVERIFY2(shown.first().text.contains(helpFile), qPrintable(shown.first().text));
        QCOMPARE(shown.first().icon, platform::MessageIcon::Information);
        QCOMPARE(shown.first().buttons, platform::MessageButtons::Ok);
    }
}

void TestHelpCommands::homeOpensTheSiteRoot()
{
    CommandsFixture f;
    f.run<QDialog>("actPOMELOHOME");
    QCOMPARE(f.pages.count(), 1);
    QCOMPARE(f.navigated(), QStringList{QStringLiteral("http://127.0.0.1:8123/")});
}

void TestHelpCommands::homeDefaultsToTheProductSite()
{
    PagesFixture fixture;
    commands::ActionManager actions;
    QWidget window;
    help::HelpCommands help{WindowServices{window, actions, fixture.pages, fixture.fake.preferences}, [] { return std::make_unique<FakeWebBrowser>(); }};
    actions.action(QStringLiteral("actPOMELOHOME"))->trigger();
    QCOMPARE(fixture.navigated(), QStringList{QStringLiteral("http://www.pomelo-browser.cn/")});
}

void TestHelpCommands::checkNewAsksTheSite()
{
    CommandsFixture f;
    QStringList asked;
    const int shown = f.run<TfrmCheckNew>("actCheckNew", [&](TfrmCheckNew *check) {
        asked = static_cast<FakeWebBrowser *>(check->CNWB())->calls.navigated;
        QCOMPARE(check->pnlCover()->text(), QStringLiteral("正在检测新版本..."));
        QTest::mouseClick(check->btnCancel(), Qt::LeftButton);
    });
    QCOMPARE(shown, 1);
    QCOMPARE(asked, QStringList{QStringLiteral("view-source:http://127.0.0.1:8123/update/version.htm")});
    QCOMPARE(f.pages.count(), 0);
}

void TestHelpCommands::aboutIsNoSplash()
{
    CommandsFixture f;
    bool splash = true;
    const int shown = f.run<TfrmAbout>("actAbout", [&](TfrmAbout *about) {
        splash = about->splashMode();
        QTest::mouseClick(about->Image(), Qt::LeftButton, {}, QPoint(10, 10));
    });
    QCOMPARE(shown, 1);
    QVERIFY(!splash);
}

void TestHelpCommands::tipsTurnedOffStayAvailable()
{
    CommandsFixture f;
    // A first start shows the tips; the user unticks the box and closes them.
    int shown = 0;
    f.poll.setInterval(10);
    const auto untickAndClose = [](TfrmTips *tips) {
        QVERIFY(tips->cbShow()->isChecked());
        tips->cbShow()->setChecked(false);
        QTest::mouseClick(tips->btnClose(), Qt::LeftButton);
    };
    QObject::connect(&f.poll, &QTimer::timeout, &f.poll, [&] {
        if (auto *tips = qobject_cast<TfrmTips *>(QApplication::activeModalWidget()); tips && tips->isVisible()) {
            ++shown;
            untickAndClose(tips);
            if (tips->isVisible())
                tips->reject();
        }
    });
    f.poll.start();
    f.help.askAtStart();
    QCOMPARE(shown, 1);
    // The next start shows none.
    f.help.askAtStart();
    f.poll.stop();
    f.poll.disconnect();
    QCOMPARE(shown, 1);
    QCOMPARE(settings::ReadSetting(QStringLiteral("ShowTips"), QString()), QStringLiteral("否"));

    // The help menu's command still shows them, with the box unticked.
    bool ticked = true;
    QCOMPARE(f.run<TfrmTips>("actTips", [&](TfrmTips *tips) { ticked = tips->cbShow()->isChecked(); }), 1);
    QVERIFY(!ticked);
}

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
