#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include "tests/support/EngineTestMain.h"
#include "EngineWindowFixture.h"
#include "app/TfrmPomeloMain.h"
#include "core/settings/Settings.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "pages/popup/PopupBlocker.h"
#include "pages/window/TfrmPage.h"
#include "platform/Codepage.h"
#include "tests/support/PageInput.h"
#include "tests/support/TestHttpServer.h"
#include "ui/chrome/StatusPanels.h"
#include "core/commands/ActionManager.h"
#include "tests/support/WindowPart.h"

namespace {

// A page that notes every key its document receives.
const QByteArray KeysPage =
    "<html><head><title>Keys</title><script>var keys = [];"
    " document.addEventListener('keydown', function (e) { keys.push(e.key); });</script></head>"
    "<body><p id='text'>Some words to select.</p>"
    "<a id='link' href='/target' target='_blank'>new window</a></body></html>";

// Keys need the window active, as a user's window is; pages open in their normal size.
struct ActiveWindow : EngineWindow
{
    ActiveWindow() : EngineWindow({QStringLiteral("OpenMax=否")}) { QVERIFY(activate()); }
};

QString evaluate(TfrmPage *page, const QString &script)
{
    QString text;
    bool answered = false;
    static_cast<QtWebBrowser *>(page->WB())->page()->runJavaScript(script, [&](const QVariant &result) {
        text = result.toString();
        answered = true;
    });
    return QTest::qWaitFor([&] { return answered; }, LoadTimeout) ? text : QStringLiteral("(no answer)");
}

// The keyboard focus in the page's document, and the page taking input: a key sent next
// reaches it at once.
bool focusIntoPage(TfrmPage *page)
{
    // A menu of the main window may have taken the activation with it when it closed.
    QWidget *window = inputOf(page)->window();
    window->activateWindow();
    page->WB()->SetFocusToDocument();
    QWebEnginePage *engine = static_cast<QtWebBrowser *>(page->WB())->page();
    return QTest::qWaitForWindowActive(window)
        && QTest::qWaitFor([&] { return QApplication::focusWidget() == inputOf(page); }, LoadTimeout)
        && pageinput::waitUntilTakesInput(engine, inputOf(page), inputOf(page)->rect().center(), LoadTimeout)
        && pageinput::waitUntilDocumentHasFocus(engine, LoadTimeout);
}

// The keys the page's document has seen, once a last plain key "z" has arrived after the
// others; none when it never arrives.
QStringList keysSeenByThePage(TfrmPage *page)
{
    // The command run by the key before may have moved the focus (full screen does).
    if (!focusIntoPage(page))
        return {};
    QTest::keyClick(inputOf(page), Qt::Key_Z);
    QStringList keys;
    const bool arrived = QTest::qWaitFor([&] {
        keys = evaluate(page, QStringLiteral("keys.join(',')")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        return keys.contains(QLatin1String("z"));
    }, LoadTimeout);
    return arrived ? keys : QStringList();
}

} // namespace

// The key tables and the gesture window with the focus inside a real page, whose engine
// otherwise keeps every key for itself.
class TestInputEngine : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_server->route("/keys", KeysPage);
        m_server->route("/target", "<html><head><title>Target</title></head><body>target</body></html>");
    }
    void cleanup() { m_server.reset(); }

    void shortcutsWorkInsideThePage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("domKey");
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << "actNew" << "n";
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier) << "actClose" << "F4";
        QTest::newRow("Ctrl+Shift+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                       << "actCloseAll" << "F4";
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "actRefresh" << "F5";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "actStop" << "Escape";
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << "actFullScreen" << "F11";
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << "actBack" << "ArrowLeft";
    }
    void shortcutsWorkInsideThePage()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, command);
        QFETCH(QString, domKey);
        ActiveWindow w;
        TfrmPage *page = w.open(m_server->url("/keys"));
        QVERIFY(page);
        // The key's way to the command is under test here, not the command's work.
        int runs = 0;
        w.window->services().actions.attach(command, [&runs] { ++runs; });
        QSignalSpy triggered(w.window->services().actions.action(command), &QAction::triggered);
        QVERIFY(focusIntoPage(page));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(runs, 1);
        const QStringList seen = keysSeenByThePage(page);
        QVERIFY(seen.contains(QLatin1String("z")));
        QVERIFY2(!seen.contains(domKey), qPrintable(seen.join(QLatin1Char(','))));
    }

    void selectAllReachesThePage()
    {
        ActiveWindow w;
        TfrmPage *page = w.open(m_server->url("/keys"));
        QVERIFY(page);
        QVERIFY(focusIntoPage(page));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(page, QStringLiteral("window.getSelection().toString()"))
                                     .contains(QLatin1String("Some words to select.")),
                                 LoadTimeout);
    }

    void altLetterOpensTheMenuFromThePage()
    {
        ActiveWindow w;
        TfrmPage *page = w.open(m_server->url("/keys"));
        QVERIFY(page);
        QVERIFY(focusIntoPage(page));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QMenu *file = w.window->services().actions.MainMenuBar()->actions().first()->menu();
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        file->close();
        const QStringList seen = keysSeenByThePage(page);
        QVERIFY(seen.contains(QLatin1String("z")));
        QVERIFY(!seen.contains(QLatin1String("f")));
    }

    void enterOnANewWindowLinkOpensAPage()
    {
        ActiveWindow w;
        TfrmPage *page = w.open(m_server->url("/keys"));
        QVERIFY(page);
        QVERIFY(focusIntoPage(page));
        evaluate(page, QStringLiteral("document.getElementById('link').focus(); document.activeElement.id"));
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(windowPart<PopupBlocker>(*w.window).UserGesture());
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.window->services().pages.count(), 2, LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(w.window->services().pages.activePage()->Url(), m_server->url("/target"), LoadTimeout);
        QCOMPARE(windowPart<StatusPanels>(*w.window).fpStopper()->text(), QStringLiteral("0 "));
    }

private:
    std::unique_ptr<TestHttpServer> m_server;
};

POMELO_ENGINE_TEST_MAIN(TestInputEngine)

#include "tst_input_engine.moc"
