#include "ui/mail/MailCommands.h"
#include "ui/mail/SendLinkText.h"

#include "core/commands/ActionManager.h"
#include "core/settings/Preferences.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "platform/ShellOpen.h"
#include "tests/support/FakePages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

using platform::ShellOpenRecorder;

namespace {

// The mail commands over pages with fake controls.
struct Fixture
{
    QWidget window;
    commands::ActionManager actions;
    FakePages fake;
    PageWindows &pages = fake.pages;
    settings::PreferenceStore &preferences = fake.preferences;
    QList<FakeWebBrowser *> &browsers = fake.browsers;
    std::unique_ptr<mail::MailCommands> part =
        std::make_unique<mail::MailCommands>(WindowServices{window, actions, pages, fake.preferences});

    // A page whose control shows the address and title.
    FakeWebBrowser *openPage(const QString &address, const QString &title)
    {
        pages.OpenPage(false, false);
        FakeWebBrowser *browser = browsers.last();
        browser->setLocationURL(address);
        browser->setLocationName(title);
        return browser;
    }

    void trigger(const char *name)
    {
        actions.updateActions();
        actions.action(QLatin1String(name))->trigger();
    }
    bool enabled(const char *name)
    {
        actions.updateActions();
        return actions.action(QLatin1String(name))->isEnabled();
    }
};

} // namespace

// The mail commands hand the mail program, a new message or the page's link to the desktop,
// or open the web-mail page.
class TestMailCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandsHandOverTheirItem_data();
    void commandsHandOverTheirItem();
    void sendLinkNeedsAPageWithALocation_data();
    void sendLinkNeedsAPageWithALocation();
    void webMailOpensANewPageAtTheAddress_data();
    void webMailOpensANewPageAtTheAddress();
    void mailProgramPathIsStartedAsOneFile();
    void toolBarShowsNoAccelerators();
};

void TestMailCommands::init()
{
    ShellOpenRecorder::start();
}

void TestMailCommands::cleanup()
{
    ShellOpenRecorder::stop();
}

void TestMailCommands::commandsHandOverTheirItem_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("item");
    const QString odd = QStringLiteral("/opt/My Mail/mail; rm -rf $HOME & echo");
    QTest::newRow("mail, default program") << "actMail" << "msimn.exe" << "msimn.exe";
    QTest::newRow("read mail, default program") << "actReadMail" << "msimn.exe" << "msimn.exe";
    QTest::newRow("mail, path with blanks and metacharacters") << "actMail" << odd << odd;
    QTest::newRow("read mail, path with blanks and metacharacters") << "actReadMail" << odd << odd;
    QTest::newRow("new message") << "actNewMessage" << "msimn.exe" << "mailto:";
    QTest::newRow("send link") << "actSendLink" << "msimn.exe"
                               << mail::SendLinkText(QStringLiteral("http://a.example/?q=1&r=2#x"),
                                                     QStringLiteral("Fish & Chips? 100% 好"));
}

void TestMailCommands::commandsHandOverTheirItem()
{
    QFETCH(QString, command);
    QFETCH(QString, client);
    QFETCH(QString, item);
    Fixture f;
    f.preferences.set(&settings::Preferences::EMailClient, client);
    f.openPage(QStringLiteral("http://a.example/?q=1&r=2#x"), QStringLiteral("Fish & Chips? 100% 好"));

    f.trigger(command.toLatin1().constData());

    QCOMPARE(ShellOpenRecorder::items(), QStringList{item});
    // Nothing is opened in the browser itself.
    QCOMPARE(f.pages.count(), 1);
    QVERIFY(f.browsers.first()->calls.navigated.isEmpty());
}

void TestMailCommands::sendLinkNeedsAPageWithALocation_data()
{
    QTest::addColumn<bool>("pageOpen");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no page") << false << QString() << false;
    QTest::newRow("page without an address") << true << QString() << false;
    QTest::newRow("page with an address") << true << QStringLiteral("http://a.example/") << true;
}

void TestMailCommands::sendLinkNeedsAPageWithALocation()
{
    QFETCH(bool, pageOpen);
    QFETCH(QString, address);
    QFETCH(bool, enabled);
    Fixture f;
    if (pageOpen)
        f.openPage(address, QStringLiteral("Title"));

    QCOMPARE(f.enabled("actSendLink"), enabled);
    // Run anyway, as a stale menu might: it sends only a page's link.
    f.actions.action(QStringLiteral("actSendLink"))->setEnabled(true);
    f.actions.action(QStringLiteral("actSendLink"))->trigger();
    QCOMPARE(ShellOpenRecorder::items().size(), enabled ? 1 : 0);
}

void TestMailCommands::webMailOpensANewPageAtTheAddress_data()
{
    QTest::addColumn<int>("pagesBefore");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QStringList>("navigated");
    const QString webMail = QStringLiteral("http://127.0.0.1/webmail?user=a&box=in");
    QTest::newRow("no page yet") << 0 << webMail << QStringList{webMail};
    QTest::newRow("beside an open page") << 1 << webMail << QStringList{webMail};
    QTest::newRow("no address: a blank page") << 0 << QString() << QStringList();
}

void TestMailCommands::webMailOpensANewPageAtTheAddress()
{
    QFETCH(int, pagesBefore);
    QFETCH(QString, client);
    QFETCH(QStringList, navigated);
    Fixture f;
    f.preferences.set(&settings::Preferences::ProgramEMailClient, false);
    f.preferences.set(&settings::Preferences::EMailClient, client);
    for (int i = 0; i < pagesBefore; ++i)
        f.openPage(QStringLiteral("http://open.example/"), QStringLiteral("Open"));

    f.trigger("actWebMail");

    QCOMPARE(f.pages.count(), pagesBefore + 1);
    QCOMPARE(f.browsers.last()->calls.navigated, navigated);
    for (FakeWebBrowser *before : f.browsers.mid(0, pagesBefore))
        QVERIFY(before->calls.navigated.isEmpty());
    QVERIFY(ShellOpenRecorder::items().isEmpty());
}

void TestMailCommands::mailProgramPathIsStartedAsOneFile()
{
    ShellOpenRecorder::stop();
    QTemporaryDir folder;
    const QString programFolder = folder.filePath(QStringLiteral("My Mail; touch injected"));
    QVERIFY(QDir().mkpath(programFolder));
    const QString program = programFolder + QStringLiteral("/mail & client");
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch \"$0.ran\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Fixture f;
    f.preferences.set(&settings::Preferences::EMailClient, program);

    f.trigger("actMail");

    QTRY_VERIFY(QFileInfo::exists(program + QStringLiteral(".ran")));
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("injected"))));
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("injected"))));
}

void TestMailCommands::toolBarShowsNoAccelerators()
{
    Fixture f;
    QToolBar *bar = f.actions.MainToolBar();
    QVERIFY(bar);
    bool marked = false;
    for (QAction *item : bar->actions())
        marked = marked || item->text().contains(QLatin1Char('&'));
    QVERIFY(marked);
    f.actions.updateActions();
    for (QAction *item : bar->actions())
        QVERIFY2(!item->text().contains(QLatin1Char('&')), qPrintable(item->text()));
}

QTEST_MAIN(TestMailCommands)
#include "tst_mailcommands.moc"
