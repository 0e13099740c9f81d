#include "tests/support/EngineTestMain.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/browser/DocumentText.h"
#include "core/settings/Settings.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "platform/Codepage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>

#include <memory>

namespace {

constexpr int LoadTimeout = 20000;

// What a dialog showed.
struct ShownDialog
{
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    // How wide the dialog is, and how wide its title is in bold letters, as a title bar shows it.
    int width = 0;
    int titleWidth = 0;
    // A prompt's question and answer: how wide they are, and how wide their widgets are.
    int questionWidth = 0;
    int questionShown = 0;
    int answerWidth = 0;
    int answerShown = 0;
};

} // namespace

// The engine's own texts and the dialogs of a page's scripts are Chinese whatever the system's
// language (the tests run with LANG=C), and pages are asked for in Chinese.
class TestChineseEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void errorPageIsChinese();
    void pagesAreAskedForInChinese();
    void scriptDialogsAreOurOwn_data();
    void scriptDialogsAreOurOwn();
    void promptIsWideEnoughForItsText();

private:
    bool navigate(const QString &address);
    QString pageText();
    QVariant runScript(const QString &script);
    // Answers the next modal dialog once it shows, recording what it showed: accepts it, or
    // refuses it; a prompt's answer gets the given words added.
    void answerNextDialog(bool accept, const QString &addedWords = {});

    QTemporaryDir m_appFolder;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QtWebBrowser> m_browser;
    ShownDialog m_shown;
    std::unique_ptr<QTimer> m_dialogPoll;
};

void TestChineseEngine::initTestCase()
{
    // The engine reads its settings when it starts: from this folder's pomelo.ini.
    QVERIFY(m_appFolder.isValid());
    settings::setAppFolder(m_appFolder.path());
}

void TestChineseEngine::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->route(QStringLiteral("/page"), "<html><head><title>Page</title></head><body>page</body></html>");
    m_browser.reset(static_cast<QtWebBrowser *>(createQtWebBrowser(nullptr)));
    m_browser->resize(800, 600);
    m_browser->show();
    m_shown = {};
}

void TestChineseEngine::cleanup()
{
    m_dialogPoll.reset();
    m_browser.reset();
    m_server.reset();
}

bool TestChineseEngine::navigate(const QString &address)
{
    QSignalSpy done(m_browser.get(), &WebBrowser::OnDocumentComplete);
    m_browser->Navigate2(address);
    return done.wait(LoadTimeout);
}

QString TestChineseEngine::pageText()
{
    return documentText(m_browser->page(), LoadTimeout);
}

QVariant TestChineseEngine::runScript(const QString &script)
{
    QVariant result;
    bool answered = false;
    m_browser->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, LoadTimeout))
        return QStringLiteral("(no answer)");
    return result;
}

void TestChineseEngine::answerNextDialog(bool accept, const QString &addedWords)
{
    // The dialog runs its own event loop inside the engine's call; only a timer gets a turn.
    m_dialogPoll = std::make_unique<QTimer>();
    connect(m_dialogPoll.get(), &QTimer::timeout, this, [this, accept, addedWords] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        m_dialogPoll->stop();
        m_shown.title = dialog->windowTitle();
        QFont bold = dialog->font();
        bold.setBold(true);
        m_shown.titleWidth = QFontMetrics(bold).horizontalAdvance(m_shown.title);
        m_shown.width = dialog->width();
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            m_shown.buttons.append(button->text());
        m_shown.buttons.sort();
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            m_shown.text = box->text();
            m_shown.format = box->textFormat();
            QAbstractButton *answer = box->button(accept ? QMessageBox::Ok : QMessageBox::Cancel);
            answer ? answer->click() : box->reject();
            return;
        }
        if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
            const QLabel *question = input->findChild<QLabel *>();
            const QLineEdit *answer = input->findChild<QLineEdit *>();
            m_shown.text = input->labelText();
            m_shown.format = question ? question->textFormat() : Qt::AutoText;
            m_shown.questionWidth = input->fontMetrics().horizontalAdvance(input->labelText());
            m_shown.questionShown = question ? question->contentsRect().width() : 0;
            m_shown.answerWidth = input->fontMetrics().horizontalAdvance(input->textValue());
            m_shown.answerShown = answer ? answer->contentsRect().width() : 0;
            input->setTextValue(input->textValue() + addedWords);
        }
        accept ? dialog->accept() : dialog->reject();
    });
    m_dialogPoll->start(10);
}

void TestChineseEngine::errorPageIsChinese()
{
    // A port that was just free: nothing listens there.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();

    QVERIFY(navigate(address));
    const QString text = pageText();
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]{4}"))), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ERR_CONNECTION_REFUSED")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("This site")), qPrintable(text));
}

void TestChineseEngine::pagesAreAskedForInChinese()
{
    QVERIFY(navigate(m_server->url(QStringLiteral("/page"))));
    QCOMPARE(m_server->headerValues("Accept-Language"), QList<QByteArray>{"zh-CN,zh"});
    // The languages are a setting of their own, written with its default on first use.
    QFile ini(m_appFolder.filePath(QStringLiteral("pomelo.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(platform::fromCp936(ini.readAll()).contains(QStringLiteral("\r\nAcceptLanguages=zh-CN,zh\r\n")));
}

void TestChineseEngine::scriptDialogsAreOurOwn_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result");
    // The page's text is shown as it is, markup and all.
    const QString text = QStringLiteral("<b>继续</b> & 1 < 2");
    QTest::newRow("alert") << QStringLiteral("String(alert('%1'))").arg(text) << true << "undefined";
    QTest::newRow("confirm, yes") << QStringLiteral("String(confirm('%1'))").arg(text) << true << "true";
    QTest::newRow("confirm, no") << QStringLiteral("String(confirm('%1'))").arg(text) << false << "false";
    QTest::newRow("prompt, answered") << QStringLiteral("String(prompt('%1', '默认'))").arg(text) << true
                                      << "默认 答案";
    QTest::newRow("prompt, cancelled") << QStringLiteral("String(prompt('%1', '默认'))").arg(text) << false
                                       << "null";
}

void TestChineseEngine::scriptDialogsAreOurOwn()
{
    QFETCH(QString, script);
    QFETCH(bool, accept);
    QFETCH(QString, result);
    QVERIFY(navigate(m_server->url(QStringLiteral("/page"))));

    answerNextDialog(accept, QStringLiteral(" 答案"));
    QCOMPARE(runScript(script).toString(), result);
    QCOMPARE(m_shown.title, QStringLiteral("来自网页的消息 - 127.0.0.1"));
    QCOMPARE(m_shown.text, QStringLiteral("<b>继续</b> & 1 < 2"));
    QCOMPARE(m_shown.format, Qt::PlainText);
    // However short the text, the title is not cut short.
    QVERIFY2(m_shown.width > m_shown.titleWidth,
             qPrintable(QStringLiteral("title %1 in %2").arg(m_shown.titleWidth).arg(m_shown.width)));
    const QStringList buttons = script.startsWith(QStringLiteral("String(alert"))
        ? QStringList{QStringLiteral("确定")}
        : QStringList{QStringLiteral("取消"), QStringLiteral("确定")};
    QCOMPARE(m_shown.buttons, buttons);
}

// Both the question and the answer the page suggests show whole.
void TestChineseEngine::promptIsWideEnoughForItsText()
{
    QVERIFY(navigate(m_server->url(QStringLiteral("/page"))));
    const QString question = QStringLiteral("请输入您要收藏的网页的地址，Pomelo 会把它加到收藏夹里：");
    const QString answer = QStringLiteral("http://example.test/news/2024/a-rather-long-address-of-one-page.html");
    answerNextDialog(true);
    QCOMPARE(runScript(QStringLiteral("prompt('%1', '%2')").arg(question, answer)).toString(), answer);
    QCOMPARE(m_shown.text, question);
    QVERIFY2(m_shown.questionShown >= m_shown.questionWidth,
             qPrintable(QStringLiteral("question %1 in %2").arg(m_shown.questionWidth).arg(m_shown.questionShown)));
    QVERIFY2(m_shown.answerShown > m_shown.answerWidth,
             qPrintable(QStringLiteral("answer %1 in %2").arg(m_shown.answerWidth).arg(m_shown.answerShown)));
}

POMELO_ENGINE_TEST_MAIN(TestChineseEngine)
#include "tst_chinese_engine.moc"
