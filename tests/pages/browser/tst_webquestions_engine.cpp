/*
 * Drives a QtWebBrowser through small pages that make the engine ask something, then checks the
 * words of the dialog and what the page, the server or the desktop sees after the answer. A test
 * that answers a dialog starts an answerEach() poller before it navigates, because the dialog
 * turns up while the test is waiting for something else. initTestCase() makes what the whole run
 * shares: the settings folder, a certificate and a D-Bus session bus. init() and cleanup() give
 * each test row its own server and browser. Three tests need no page and call the functions that
 * word a dialog or build the crash page directly.
 */
#include "tests/support/EngineTestMain.h"
#include "tests/support/EventLoopWait.h"
#include "core/settings/Settings.h"
#include "pages/browser/EngineMapping.h"
#include "pages/browser/engine/CertificateQuestion.h"
#include "pages/browser/engine/CrashPage.h"
#include "pages/browser/engine/LoginDialog.h"
#include "pages/browser/engine/PermissionQuestions.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "platform/ShellOpen.h"
#include "tests/support/PageInput.h"
#include "tests/support/TestHttpServer.h"

#include <QAbstractButton>
#include <QDBusConnection>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <functional>
#include <memory>

// The questions the web engine asks of the user: logins, certificate problems, permissions, a
// page's own full screen, a renderer that died, links to other programs. Each is answered the
// way a user would, through the program's own dialogs, against servers on 127.0.0.1.

namespace {

// In milliseconds. It is an upper limit and not a delay: the waits that use it end as soon as
// their condition holds.
constexpr int LoadTimeout = 20000;

// Title and body go in as raw HTML, with no escaping, so a test can pass scripts and buttons. The
// charset line makes the engine read the Chinese text in these sources as UTF-8.
QByteArray titledPage(const QByteArray &title, const QByteArray &body = {})
{
    return "<html><head><meta charset='utf-8'><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// The text must match exactly, with the mnemonic mark, as in "是(&Y)". Callers click the result
// without a check, so a changed button label has to be changed in the tests too.
QAbstractButton *buttonNamed(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Runs `answer` on every modal dialog of type T that shows, until stopped with the returned
// timer's deletion; each dialog is handed over once.
template <typename T> std::unique_ptr<QTimer> answerEach(std::function<void(T *)> answer)
{
    // The timer is also the context of its own connection, so deleting it removes the lambda and
    // its list of seen dialogs. Callers capture their locals by reference and therefore declare
    // the returned pointer after those locals, so that it is destroyed first.
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(20);
    // The list holds QPointers because a dialog may be deleted while the poller lives on. Its
    // entry then turns null, and a new dialog allocated at the same address still counts as new.
    QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [answer, seen = QList<QPointer<T>>()]() mutable {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        // A dialog that is modal but not yet visible is not recorded, so a later tick picks it up.
        if (!dialog || seen.contains(dialog) || !dialog->isVisible())
            return;
        // Recorded before the answer runs, while the pointer is surely good: an answer may destroy
        // the page and the dialog with it.
        seen.append(dialog);
        answer(dialog);
    });
    poll->start();
    return poll;
}

// Looks at all top-level widgets and not just the active modal one, so a question left behind
// another window is found too.
QList<QMessageBox *> openQuestions()
{
    QList<QMessageBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

// The desktop's notification service, as far as a site's notification goes.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One entry per call, as "summary|body", exactly as the text arrived over the bus. It is never
    // cleared, so it holds the notifications of the whole run.
    QStringList shown;

public slots:
    // The parameter types and their order make up the D-Bus signature of the call. A call with
    // another signature does not reach this slot, so the unused parameters have to stay.
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        shown.append(summary + QLatin1Char('|') + body);
        // The size after the append serves as the notification's id: 1 for the first, 2 for the
        // second, never 0.
        return uint(shown.size());
    }
};

} // namespace

// Holds the fixture for the engine tests. The members up to m_tls last for the whole run, while
// m_server and m_browser are replaced before each test row.
class TestWebQuestionsEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void certificateProblemsInWords_data();
    void certificateProblemsInWords();
    void crashPageShowsItsAddressAsText();
    void loginTextIsPlainAndShort();

    void loginAnswersTheServer_data();
    void loginAnswersTheServer();
    void loginDialogGoesWithItsPage();
    void certificateQuestion_data();
    void certificateQuestion();
    void permissionQuestion_data();
    void permissionQuestion();
    void permissionAskedOncePerSiteAndFeature();
    void allowedNotificationShowsOnTheDesktop();
    void pageFullScreen_data();
    void pageFullScreen();
    void pageLeavingEndsItsFullScreen_data();
    void pageLeavingEndsItsFullScreen();
    void crashedPageShowsTheCrashPage();
    void externalLinkAsksThenHandsOver_data();
    void externalLinkAsksThenHandsOver();

private:
    bool navigate(const QString &address);
    // Loads a page whose button asks for full screen, clicks it and waits until the page shows
    // alone; the full-screen view, or null when it never came.
    QWebEngineView *enterPageFullScreen();
    QString documentText();
    QString title();

    QTemporaryDir m_appFolder;
    QTemporaryDir m_certificateFolder;
    // The private bus daemon. It must outlive the tests, since the notification service is reached
    // through it.
    QProcess m_bus;
    FakeNotificationService m_notifications;
    // Set up once in initTestCase() and used by the server in certificateQuestion(); m_server
    // speaks plain HTTP.
    QSslConfiguration m_tls;
    std::unique_ptr<TestHttpServer> m_server;
    // Declared after m_server and so destroyed before it, the same order cleanup() keeps.
    std::unique_ptr<QtWebBrowser> m_browser;
};

void TestWebQuestionsEngine::initTestCase()
{
    QVERIFY(m_appFolder.isValid());
    settings::setAppFolder(m_appFolder.path());
    // A certificate of the test's own, which no authority signed.
    const QString key = m_certificateFolder.filePath(QStringLiteral("key.pem"));
    const QString certificate = m_certificateFolder.filePath(QStringLiteral("certificate.pem"));
    // Needs the openssl program on the path; QProcess::execute() gives a negative number when it
    // cannot be run. "-nodes" leaves the key without a passphrase, so QSslKey can read it below.
    // The two days of validity start now, so the dates are in order and the question is about the
    // issuer.
    QCOMPARE(QProcess::execute(QStringLiteral("openssl"),
                               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                                QStringLiteral("-out"), certificate, QStringLiteral("-days"), QStringLiteral("2"),
                                QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}),
             0);
    QFile keyFile(key), certificateFile(certificate);
    QVERIFY(keyFile.open(QIODevice::ReadOnly) && certificateFile.open(QIODevice::ReadOnly));
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    m_tls.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    // Data that cannot be parsed gives a null certificate and no error, so it is checked here and
    // not first noticed as a failed connection.
    QVERIFY(!m_tls.localCertificate().isNull());

    // A session bus of the test's own, with a notification service on it.
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address")});
    // The daemon prints its address on standard output, and that line is the sign that it is up.
    // With "--nofork" it stays this process's own child, which is what lets cleanupTestCase() kill
    // it.
    QVERIFY(m_bus.waitForReadyRead(10000));
    const QByteArray address = m_bus.readLine().trimmed();
    // Set before init() makes the first browser, because a session bus connection reads the
    // address when it is opened.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // A connection of its own under the name "service", which cleanupTestCase() uses to close it
    // again. Calls are delivered on this thread, so Notify() runs only while a test lets the event
    // loop run.
    QDBusConnection service = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("service"));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_notifications,
                                   QDBusConnection::ExportAllSlots));
}

void TestWebQuestionsEngine::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    // Waiting after the kill keeps m_bus from being destroyed while its process still runs.
    m_bus.kill();
    m_bus.waitForFinished();
}

// Runs before every test function and every data row, and is called once more by
// loginDialogGoesWithItsPage() to start afresh.
void TestWebQuestionsEngine::init()
{
    // Answers are remembered outside the browser object, so a new browser alone would not be asked
    // again. Without this a later permission row would see no question.
    PermissionQuestions::forgetAnswers();
    m_server = std::make_unique<TestHttpServer>();
    // The cast is unchecked and relies on createQtWebBrowser() making a QtWebBrowser; the tests
    // need its page().
    m_browser.reset(static_cast<QtWebBrowser *>(createQtWebBrowser(nullptr)));
    // Large enough that the clicks at (50, 50) land inside the 200 by 100 pixel elements the pages
    // pin to their top left corner.
    m_browser->resize(800, 600);
    m_browser->show();
}

void TestWebQuestionsEngine::cleanup()
{
    // The browser goes first, so no page is left loading from a server that has gone. Either
    // pointer may already be empty, since some tests destroy or release the browser themselves.
    m_browser.reset();
    m_server.reset();
    // Nothing the engine asked stays on screen after its page.
    QTRY_VERIFY(openQuestions().isEmpty());
}

bool TestWebQuestionsEngine::navigate(const QString &address)
{
    bool completed = false;
    // Connected before the load starts, so a quick completion is not missed. The lambda refers to
    // a local variable, which is why the connection is taken down before returning, also after a
    // timeout.
    const QMetaObject::Connection done = connect(m_browser.get(), &WebBrowser::OnDocumentComplete, this,
                                                 [&] { completed = true; });
    m_browser->Navigate2(address);
    const bool arrived = waitUntil([&] { return completed; }, LoadTimeout);
    disconnect(done);
    return arrived;
}

QString TestWebQuestionsEngine::documentText()
{
    // The body can be missing between two documents; the script then gives an empty string instead
    // of throwing.
    return pageinput::evaluate(m_browser->page(), QStringLiteral("document.body ? document.body.innerText : ''"),
                               QDeadlineTimer(LoadTimeout))
        .toString();
}

QString TestWebQuestionsEngine::title()
{
    return m_browser->page()->title();
}

void TestWebQuestionsEngine::certificateProblemsInWords_data()
{
    // Carried as int, so the enum needs no metatype; the test casts it back.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("daysSinceStart");  // of the certificate's validity, which lasts ten days
    QTest::addColumn<QString>("words");
    QTest::newRow("expired") << int(QWebEngineCertificateError::CertificateDateInvalid) << 11 << "证书已过期";
    QTest::newRow("not yet valid") << int(QWebEngineCertificateError::CertificateDateInvalid) << -1 << "证书尚未生效";
    QTest::newRow("wrong name") << int(QWebEngineCertificateError::CertificateCommonNameInvalid) << 1 << "名称与网站的名称不符";
    QTest::newRow("untrusted issuer") << int(QWebEngineCertificateError::CertificateAuthorityInvalid) << 1
                                      << "不是由受信任的证书颁发机构颁发";
    QTest::newRow("revoked") << int(QWebEngineCertificateError::CertificateRevoked) << 1 << "证书已被吊销";
    // Stands for a problem without words of its own, which gets the general sentence.
    QTest::newRow("other") << int(QWebEngineCertificateError::CertificateWeakKey) << 1 << "证书无效";
}

void TestWebQuestionsEngine::certificateProblemsInWords()
{
    QFETCH(int, type);
    QFETCH(int, daysSinceStart);
    QFETCH(QString, words);
    // A fixed start, with the moment of the check passed in, keeps the result independent of the
    // clock. The validity runs from 1 to 11 January 2026: 11 days after the start is 12 January
    // and too late, -1 is 31 December 2025 and too early, and 1 is within it.
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    QVERIFY2(certificateProblem(QWebEngineCertificateError::Type(type), start, start.addDays(10),
                                start.addDays(daysSinceStart))
                 .contains(words),
             qPrintable(words));
}

void TestWebQuestionsEngine::crashPageShowsItsAddressAsText()
{
    // A site chooses its own addresses, so one may carry markup. It has to reach the crash page as
    // text and not as a tag.
    const QString html = crashPageHtml(QUrl(QStringLiteral("http://example.test/a?b=<script>&c=\"d\"")));
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(html.contains(QStringLiteral("重新加载")));
    // Only a web or file address is offered again.
    QVERIFY(!crashPageHtml(QUrl(QStringLiteral("javascript:alert(1)"))).contains(QStringLiteral("href")));
}

void TestWebQuestionsEngine::loginTextIsPlainAndShort()
{
    // The middle field, the realm, is text the server chooses. At 10000 characters it must be cut,
    // and the proxy's name has to survive the cut, so shortening the end of the finished text
    // would not do.
    const QString text = LoginDialog::askText({QStringLiteral("nas.local"), QString(10000, QLatin1Char('x')) + "<b>",
                                               QStringLiteral("proxy.local")});
    QVERIFY(text.contains(QStringLiteral("nas.local")));
    QVERIFY(text.contains(QStringLiteral("proxy.local")));
    QVERIFY(text.size() < 400);
    LoginDialog dialog({QStringLiteral("nas.local"), QStringLiteral("<b>bold</b>"), {}}, nullptr);
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        // A QLabel left at its default format would show this realm as bold text, so the format is
        // checked along with the words.
        return label->text().contains(QStringLiteral("<b>bold</b>")) && label->textFormat() == Qt::PlainText;
    }));
}

void TestWebQuestionsEngine::loginAnswersTheServer_data()
{
    QTest::addColumn<QStringList>("answers");  // "user:password" typed, or "" for 取消
    QTest::addColumn<QString>("shown");
    QTest::newRow("right answer") << QStringList{"anna:秘密"} << "the secret page";
    QTest::newRow("wrong, then right") << QStringList{"anna:wrong", "anna:秘密"} << "the secret page";
    // A list with one empty answer, not an empty list: the dialog is expected once and is
    // cancelled.
    QTest::newRow("cancelled") << QStringList{""} << "401 you may not";
    QTest::newRow("wrong, then cancelled") << QStringList{"anna:wrong", ""} << "401 you may not";
}

void TestWebQuestionsEngine::loginAnswersTheServer()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, shown);
    // The password is outside ASCII, so the right answer also depends on how it is encoded on its
    // way to the server.
    m_server->routeWithLogin("/private", titledPage("private", "the secret page"), QString("anna:秘密").toUtf8(),
                             "家里的 NAS", "<html><body>401 you may not</body></html>");
    QStringList asked;
    auto answering = answerEach<LoginDialog>([&](LoginDialog *dialog) {
        asked.append(dialog->findChild<QLabel *>()->text());
        // The nth dialog takes the nth answer. Past the end value() gives an empty string, so an
        // unexpected extra dialog is cancelled instead of blocking the test, and the count
        // compared below then fails.
        const QString answer = answers.value(asked.size() - 1);
        if (answer.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("userName"))->setText(answer.section(':', 0, 0));
        // Takes everything after the first colon, so a password may contain colons itself:
        // "anna:wrong" gives "anna" and "wrong".
        dialog->findChild<QLineEdit *>(QStringLiteral("password"))->setText(answer.section(':', 1));
        dialog->accept();
    });
    QVERIFY(navigate(m_server->url("/private")));
    QTRY_VERIFY_WITH_TIMEOUT(documentText().contains(shown), LoadTimeout);
    QCOMPARE(asked.size(), answers.size());
    QVERIFY2(asked.first().contains(QStringLiteral("127.0.0.1")) && asked.first().contains(QStringLiteral("家里的 NAS")),
             qPrintable(asked.first()));
}

void TestWebQuestionsEngine::loginDialogGoesWithItsPage()
{
    m_server->routeWithLogin("/private", titledPage("private"), "a:b", "realm", "no");
    bool closed = false;
    auto answering = answerEach<LoginDialog>([&](LoginDialog *) {
        // The page goes while the engine waits for the answer in the page's own call.
        m_browser.reset();
        // Set only after the reset has returned, so the flag also shows that destroying the
        // browser from inside the dialog came to an end.
        closed = true;
    });
    // navigate() would not do here: it waits for the page to complete, and this browser is gone
    // before that.
    m_browser->Navigate2(m_server->url("/private"));
    QVERIFY(waitUntil([&] { return closed; }, LoadTimeout));
    QTRY_VERIFY(!qobject_cast<LoginDialog *>(QApplication::activeModalWidget()));
    // The engine goes on working for the next page.
    init();
    // init() has also replaced the server, so the route must be added after it.
    m_server->route("/next", titledPage("next"));
    QVERIFY(navigate(m_server->url("/next")));
}

void TestWebQuestionsEngine::certificateQuestion_data()
{
    QTest::addColumn<bool>("goOn");
    // Refused first: once let through, the engine lets that host's certificate pass all run.
    QTest::newRow("否") << false;
    QTest::newRow("是") << true;
}

void TestWebQuestionsEngine::certificateQuestion()
{
    QFETCH(bool, goOn);
    TestHttpServer secure(m_tls);
    secure.route("/", titledPage("secure", "behind a self-signed certificate"));
    // -2 means that no signal has come. The test expects 1 once the certificate was let through
    // and 0 after a refusal.
    int lock = -2;
    connect(m_browser.get(), &WebBrowser::OnSetSecureLockIcon, this, [&](int level) { lock = level; });
    QString question;
    QString defaultButton;
    auto answering = answerEach<QMessageBox>([&](QMessageBox *box) {
        question = box->text();
        defaultButton = box->defaultButton()->text();
        buttonNamed(box, goOn ? QStringLiteral("是(&Y)") : QStringLiteral("否(&N)"))->click();
    });
    m_browser->Navigate2(secure.url("/"));
    QVERIFY(waitUntil([&] { return !question.isEmpty(); }, LoadTimeout));
    QVERIFY2(question.contains(QStringLiteral("127.0.0.1")) && question.contains(QStringLiteral("受信任")),
             qPrintable(question));
    QCOMPARE(defaultButton, QStringLiteral("否(&N)"));
    if (goOn) {
        QTRY_VERIFY_WITH_TIMEOUT(documentText().contains(QStringLiteral("self-signed")), LoadTimeout);
        QTRY_COMPARE(lock, 1);
        // A later load of the same host passes without a question, and keeps the mixed lock.
        question.clear();
        // Back to the "no signal" value: if it is still -2 after the load, the browser did not
        // report the lock again.
        lock = -2;
        QVERIFY(navigate(secure.url("/?again")));
        QVERIFY(question.isEmpty());
        QCOMPARE(lock, -2);
        QCOMPARE(m_browser->LocationURL(), secure.url("/?again"));
    } else {
        // The refusal has to have taken effect before the checks below, which look for things that
        // must not have happened.
        QVERIFY(waitUntil([&] { return lock == 0; }, LoadTimeout));
        QVERIFY(!documentText().contains(QStringLiteral("self-signed")));
        // The question comes while the secure connection is being set up, so after a refusal no
        // HTTP request has been sent.
        QVERIFY(secure.requests().isEmpty());
    }
}

void TestWebQuestionsEngine::permissionQuestion_data()
{
    QTest::addColumn<QByteArray>("script");  // asks, and puts what the page learns in its title
    QTest::addColumn<QString>("wish");       // the question's words for the feature
    QTest::addColumn<QString>("answer");     // the button, or "" when the page closes first
    QTest::addColumn<QString>("seen");
    const QByteArray notifications = "Notification.requestPermission().then(function (p) { document.title = p; });";
    // Allowed, the position is still unknown here (no source of positions): only a refusal says "denied".
    const QByteArray position = "navigator.geolocation.getCurrentPosition(function () { document.title = 'granted'; },"
                                " function (e) { document.title = e.code == e.PERMISSION_DENIED ? 'denied' : 'granted'; });";
    QTest::newRow("notifications, 允许") << notifications << "通知" << "允许(&A)" << "granted";
    QTest::newRow("notifications, 拒绝") << notifications << "通知" << "拒绝(&D)" << "denied";
    // With no answer the last column is not compared. The page is gone, and what counts is that
    // its question goes too.
    QTest::newRow("notifications, page closes first") << notifications << "通知" << "" << "";
    QTest::newRow("position, 允许") << position << "位置" << "允许(&A)" << "granted";
    QTest::newRow("position, 拒绝") << position << "位置" << "拒绝(&D)" << "denied";
    QTest::newRow("position, page closes first") << position << "位置" << "" << "";
}

void TestWebQuestionsEngine::permissionQuestion()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, wish);
    QFETCH(QString, answer);
    QFETCH(QString, seen);
    // The script runs while the page loads, so the question comes without a click.
    m_server->route("/ask", titledPage("asking", "<script>" + script + "</script>"));
    QString question;
    auto answering = answerEach<QMessageBox>([&](QMessageBox *box) {
        question = box->text();
        if (answer.isEmpty())
            m_browser.reset();
        else
            buttonNamed(box, answer)->click();
    });
    m_browser->Navigate2(m_server->url("/ask"));
    QVERIFY(waitUntil([&] { return !question.isEmpty(); }, LoadTimeout));
    QVERIFY2(question.contains(QStringLiteral("127.0.0.1")) && question.contains(wish), qPrintable(question));
    // title() reads from the browser, which the empty answer has destroyed, so that case only
    // checks that the question has closed.
    if (!answer.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(title(), seen, LoadTimeout);
    else
        QTRY_VERIFY(openQuestions().isEmpty());
}

void TestWebQuestionsEngine::permissionAskedOncePerSiteAndFeature()
{
    // A thousand requests at once: one question; its answer settles them all, and later ones
    // are answered from memory.
    m_server->route("/many", titledPage("many", "<script>var settled = 0;"
                                                "for (var i = 0; i < 1000; ++i) Notification.requestPermission()"
                                                ".then(function () { document.title = ++settled; });</script>"));
    int questions = 0;
    auto answering = answerEach<QMessageBox>([&](QMessageBox *box) {
        ++questions;
        // The delay keeps the question open while the page's other requests come in, which is when
        // a second box would appear. With the box as context, the click is dropped if the box is
        // deleted first.
        QTimer::singleShot(200, box, [box] { buttonNamed(box, QStringLiteral("拒绝(&D)"))->click(); });
    });
    m_browser->Navigate2(m_server->url("/many"));
    QTRY_COMPARE_WITH_TIMEOUT(title(), QStringLiteral("1000"), LoadTimeout);
    QCOMPARE(questions, 1);
    // The new document counts from 0 again, so its title reaches 1000 only when another thousand
    // requests have been settled, this time with no dialog.
    QVERIFY(navigate(m_server->url("/many")));
    QTRY_COMPARE_WITH_TIMEOUT(title(), QStringLiteral("1000"), LoadTimeout);
    QCOMPARE(questions, 1);
}

void TestWebQuestionsEngine::allowedNotificationShowsOnTheDesktop()
{
    m_server->route("/notify", titledPage("notify", "<script>Notification.requestPermission().then(function () {"
                                                    "  new Notification('标题', {body: '<b>正文</b>'}); });</script>"));
    auto answering = answerEach<QMessageBox>(
        [](QMessageBox *box) { buttonNamed(box, QStringLiteral("允许(&A)"))->click(); });
    m_browser->Navigate2(m_server->url("/notify"));
    // The body's tags must arrive escaped, since a notification service may read the body as
    // markup. The whole list is compared, so this relies on no other test sending a notification:
    // the others only ask for the permission.
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.shown, QStringList{QStringLiteral("标题|&lt;b&gt;正文&lt;/b&gt;")},
                              LoadTimeout);
}

void TestWebQuestionsEngine::pageFullScreen_data()
{
    QTest::addColumn<int>("windowState");
    QTest::addColumn<bool>("byEscape");   // else the page's own exit
    QTest::newRow("normal, Esc") << int(Qt::WindowNoState) << true;
    QTest::newRow("maximized, Esc") << int(Qt::WindowMaximized) << true;
    QTest::newRow("program's full screen, Esc") << int(Qt::WindowFullScreen) << true;
    QTest::newRow("normal, page's exit") << int(Qt::WindowNoState) << false;
    QTest::newRow("maximized, page's exit") << int(Qt::WindowMaximized) << false;
    QTest::newRow("program's full screen, page's exit") << int(Qt::WindowFullScreen) << false;
}

void TestWebQuestionsEngine::pageFullScreen()
{
    QFETCH(int, windowState);
    QFETCH(bool, byEscape);
    QMainWindow window;
    QtWebBrowser *browser = m_browser.release();
    // The window becomes the browser's parent and will delete it. m_browser keeps pointing to it
    // so that enterPageFullScreen() can be used.
    window.setCentralWidget(browser);
    m_browser.reset(browser);
    window.resize(800, 600);
    window.setWindowState(Qt::WindowStates(windowState));
    window.show();
    // The view that normally shows the page, noted before the change. In full screen the page is
    // shown by another view, so comparing forPage() with this one tells where the page is.
    QWebEngineView *home = QWebEngineView::forPage(browser->page());
    QWebEngineView *full = enterPageFullScreen();
    QVERIFY(full);
    QVERIFY(pageinput::evaluate(browser->page(), QStringLiteral("document.fullscreenElement !== null"),
                                QDeadlineTimer(LoadTimeout))
                .toBool());
    // Only the page's own view fills the screen; the program's window must keep its state behind
    // it.
    QCOMPARE(int(window.windowState()), windowState);
    if (byEscape) {
        full->activateWindow();
        QTest::keyClick(full, Qt::Key_Escape);
    } else {
        browser->page()->runJavaScript(QStringLiteral("document.exitFullscreen()"));
    }
    QVERIFY(waitUntil([&] { return QWebEngineView::forPage(browser->page()) == home; }, LoadTimeout));
    // The view being back is not enough, as the page must also learn that it left full screen. It
    // hears of it a little later, hence the polling.
    QTRY_VERIFY(pageinput::evaluate(browser->page(), QStringLiteral("document.fullscreenElement === null"),
                                    QDeadlineTimer(LoadTimeout))
                    .toBool());
    QCOMPARE(int(window.windowState()), windowState);
    // The window deletes the browser when this function ends, so m_browser has to let go of it
    // first; cleanup() then finds it empty.
    m_browser.release();
}

QWebEngineView *TestWebQuestionsEngine::enterPageFullScreen()
{
    QWebEnginePage *page = m_browser->page();
    QWebEngineView *home = QWebEngineView::forPage(page);
    m_server->route("/video", titledPage("video", "<button id='b' style='position:fixed;left:0;top:0;width:200px;"
                                                  "height:100px' onclick='document.documentElement.requestFullscreen()'>"
                                                  "全屏</button>"));
    if (!navigate(m_server->url("/video")))
        return nullptr;
    // A QWebEngineView receives its input through this inner widget, so the click is sent there
    // and not to the view.
    QWidget *input = home->focusProxy();
    if (!pageinput::waitUntilTakesInput(page, input, QPoint(50, 50), LoadTimeout))
        return nullptr;
    // A real click is needed because a page may ask for full screen only in response to the user;
    // a call from a script would be turned down.
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(50, 50));
    auto fullView = [&]() -> QWebEngineView * {
        QWebEngineView *view = QWebEngineView::forPage(page);
        return view != home && view && view->isFullScreen() ? view : nullptr;
    };
    // The result is not needed: after a timeout the call below finds no full-screen view and
    // returns null.
    waitUntil([&] { return fullView() != nullptr; }, LoadTimeout);
    return fullView();
}

void TestWebQuestionsEngine::pageLeavingEndsItsFullScreen_data()
{
    QTest::addColumn<bool>("closes");   // else it navigates
    QTest::newRow("navigates") << false;
    QTest::newRow("closes") << true;
}

void TestWebQuestionsEngine::pageLeavingEndsItsFullScreen()
{
    QFETCH(bool, closes);
    QWebEngineView *home = QWebEngineView::forPage(m_browser->page());
    // A QPointer turns null when the view is deleted, which is what both branches below check.
    QPointer<QWebEngineView> full = enterPageFullScreen();
    QVERIFY(full);
    if (closes) {
        m_browser.reset();
        // Checked at once: the view must be gone when the browser's destructor returns. After a
        // navigation it may go a little later, so that branch polls.
        QVERIFY(!full);
        return;
    }
    m_server->route("/next", titledPage("next"));
    QVERIFY(navigate(m_server->url("/next")));
    QTRY_VERIFY(!full);
    QCOMPARE(QWebEngineView::forPage(m_browser->page()), home);
}

void TestWebQuestionsEngine::crashedPageShowsTheCrashPage()
{
    m_server->route("/page", titledPage("the page", "words of the page"));
    const QString address = m_server->url("/page");
    QVERIFY(navigate(address));
    // Connected only after the page has loaded, so the list holds just the reports that follow the
    // crash.
    QList<ProgressReport> progress;
    connect(m_browser.get(), &WebBrowser::OnProgressChange, this,
            [&](int value, int max) { progress.append({value, max}); });
    const qint64 renderer = m_browser->page()->renderProcessPid();
    // Must hold before the kill: with a pid of 0 the signal would go to the test's own process
    // group.
    QVERIFY(renderer > 0);
    QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
    QTRY_COMPARE_WITH_TIMEOUT(title(), QStringLiteral("网页已崩溃"), LoadTimeout);
    QTRY_VERIFY(!m_browser->Busy());
    // The crash page stands in for the page without taking over its address, which is also what
    // lets Refresh() below load the page again.
    QCOMPARE(m_browser->LocationURL(), address);
    QVERIFY(documentText().contains(address));
    QVERIFY(!progress.isEmpty());
    // The last report has to put the progress back to idle, or it would seem to go on after the
    // crash.
    QCOMPARE(progress.last().progress, idleProgress().progress);
    m_browser->Refresh();
    QTRY_COMPARE_WITH_TIMEOUT(title(), QStringLiteral("the page"), LoadTimeout);
    QVERIFY(documentText().contains(QStringLiteral("words of the page")));
}

void TestWebQuestionsEngine::externalLinkAsksThenHandsOver_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("handled");   // the desktop names a program for the scheme
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("typed");     // given as an address, else a link clicked
    QTest::newRow("allowed") << "thunder" << true << true << false;
    QTest::newRow("cancelled") << "thunder" << true << false << false;
    // The desktop entry written by the test names only "thunder", so this scheme has no program
    // and brings a notice instead of a choice.
    QTest::newRow("no program") << "nosuchprogram" << false << false << false;
    QTest::newRow("typed, allowed") << "thunder" << true << true << true;
}

void TestWebQuestionsEngine::externalLinkAsksThenHandsOver()
{
    QFETCH(QString, scheme);
    QFETCH(bool, handled);
    QFETCH(bool, allowed);
    QFETCH(bool, typed);
    // The desktop's default for the scheme: a desktop entry of the test's own.
    // The desktop reads it from the user's data folder, the program from the test's.
    for (const QString &applications : {QDir::home().filePath(QStringLiteral(".local/share/applications")),
                                        QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)}) {
        QVERIFY(QDir().mkpath(applications));
        QFile entry(applications + QStringLiteral("/downloader.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Downloader\nName[zh_CN]=下载工具\nExec=true %u\n"
                    "MimeType=x-scheme-handler/thunder;\n");
    }
    QFile defaults(QDir::home().filePath(QStringLiteral(".config/mimeapps.list")));
    QVERIFY(defaults.open(QIODevice::WriteOnly));
    defaults.write("[Default Applications]\nx-scheme-handler/thunder=downloader.desktop\n");
    defaults.close();

    // The program is named in the user's language.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Started before the page is loaded, so that a link handed over at any point of the test is in
    // the list compared below.
    platform::ShellOpenRecorder::start();
    QString question;
    auto answering = answerEach<QMessageBox>([&](QMessageBox *box) {
        question = box->text();
        // A box with a single button is the notice that no program exists, and that button closes
        // it. Otherwise the box asks, and the row decides between open and cancel.
        box->buttons().size() == 1 ? box->buttons().first()->click()
                                   : buttonNamed(box, allowed ? QStringLiteral("打开(&O)") : QStringLiteral("取消"))->click();
    });
    const QString link = scheme + QStringLiteral("://abc/def");
    m_server->route("/links", titledPage("links", "<a id='l' style='position:fixed;left:0;top:0;width:200px;"
                                                  "height:100px;display:block' href='" + link.toUtf8() + "'>link</a>"));
    QVERIFY(navigate(m_server->url("/links")));
    if (typed) {
        // An address given to the browser must bring the same question as a clicked link.
        m_browser->Navigate2(link);
    } else {
        QWidget *input = QWebEngineView::forPage(m_browser->page())->focusProxy();
        QVERIFY(pageinput::waitUntilTakesInput(m_browser->page(), input, QPoint(50, 50), LoadTimeout));
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(50, 50));
    }
    QVERIFY(waitUntil([&] { return !question.isEmpty(); }, LoadTimeout));
    if (handled) {
        QVERIFY2(question.contains(QStringLiteral("是否允许此网页打开外部程序？"))
                     && question.contains(QStringLiteral("下载工具")) && question.contains(scheme),
                 qPrintable(question));
    } else {
        QVERIFY2(question.contains(QStringLiteral("没有可以打开")), qPrintable(question));
    }
    // Waits until the question has closed, so the list is read only after the answer has been
    // given.
    QTRY_VERIFY(openQuestions().isEmpty());
    // The whole list is compared, so a link handed over twice fails, as does one handed over after
    // a refusal.
    QCOMPARE(platform::ShellOpenRecorder::items(), allowed ? QStringList{link} : QStringList{});
    // The page that held the link stays.
    QCOMPARE(m_browser->LocationURL(), m_server->url("/links"));
    platform::ShellOpenRecorder::stop();
}

// The classes with Q_OBJECT are defined in this .cpp and not in a header, so the moc output has to
// be included below them.
POMELO_ENGINE_TEST_MAIN(TestWebQuestionsEngine)
#include "tst_webquestions_engine.moc"
