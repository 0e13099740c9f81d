/*
 * Runs the document commands against the real Qt WebEngine and a local HTTP server, and judges
 * them by the page content, the server's request log, the stored settings and the dialogs. The
 * server is set up once for the whole class; the tests build their own windows, except that the
 * encoding rows share one. Engine work ends asynchronously, so a test sets a spy before it starts
 * a load, or polls with a timeout. The offline flag and the scripted message box answers live
 * outside the windows and are reset before each test. One offline test uses fake controls instead.
 */
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include "tests/support/EngineTestMain.h"
#include "MainWindowFixture.h"
#include "EngineWindowFixture.h"
#include "app/TfrmPomeloMain.h"
#include "core/settings/Settings.h"
#include "pages/browser/engine/BrowserEngine.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "pages/window/TfrmPage.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "tests/support/TestHttpServer.h"
#include "ui/chrome/StatusPanels.h"
#include "core/commands/ActionManager.h"
#include "ui/document/DocumentCommands.h"
#include "ui/document/DocumentRules.h"
#include "ui/document/InternetOptions.h"
#include "ui/document/TfrmFind.h"
#include "ui/document/TfrmInternetOptions.h"
#include "ui/document/TfrmProperties.h"
#include "tests/support/WindowPart.h"

namespace {

// Holds the GlobalUserOffline value. The helpers below and the offline command work on the same
// value, so a test can both check the command's effect and change the state behind its back.
const QString InternetSettingsKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

// Encodes the picture in memory, so the test needs no image file. The byte array is declared
// before the buffer that writes into it and therefore outlives it.
QByteArray pngPicture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The main window with what the document commands' tests need of it.
struct DocumentWindow : EngineWindow
{
    // A new front page, loaded with the address.
    TfrmPage *open(const QString &address)
    {
        // Null means that the load did not complete in time; the page stays open in the window
        // even then.
        TfrmPage *opened = window->services().pages.OpenPage(false, true);
        return navigate(opened, address) ? opened : nullptr;
    }
    bool navigate(TfrmPage *page, const QString &address)
    {
        // The spy has to exist before the navigation starts, or a quick load could end unseen.
        // True means that the load completed, not that the network was reached: it is also true
        // offline, when the offline page is shown.
        QSignalSpy done(page->WB(), &WebBrowser::OnDownloadComplete);
        window->services().pages.NavigatePage(page, address);
        return done.wait(LoadTimeout);
    }
    QAction *action(const char *name) const { return window->services().actions.action(QLatin1String(name)); }
    // The command as its menu item runs it: only when the idle pass left it enabled.
    void run(const char *name) const
    {
        // Refreshes the states first, because a disabled action ignores trigger() and a stale
        // state would decide whether the command runs.
        window->services().actions.updateActions();
        action(name)->trigger();
    }
    document::DocumentCommands &commands() const { return windowPart<document::DocumentCommands>(*window); }
    // The find dialog, opened by its command; null when it did not show.
    TfrmFind *find() const
    {
        run("actFind");
        TfrmFind *dialog = commands().findDialog();
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    // Searches the page from the open find dialog: the number of matches the engine reported,
    // -1 when it did not report.
    int search(TfrmPage *page, const QString &text, bool matchCase) const
    {
        // Expects find() to have opened the dialog already.
        TfrmFind *dialog = commands().findDialog();
        dialog->edtFind()->setText(text);
        dialog->chbMatchCase()->setChecked(matchCase);
        // Set before the click, so that the engine's report cannot be missed.
        QSignalSpy found(page->WB(), &WebBrowser::OnFindTextFinished);
        dialog->findChild<QPushButton *>(QStringLiteral("btnFindNext"))->click();
        // The match count is the second argument of the signal, taken from the latest report. The
        // -1 keeps a missing report apart from 0, which is a search without matches.
        return found.wait(LoadTimeout) ? found.last().at(1).toInt() : -1;
    }
    QString ini() const { return platform::fromCp936(readFile(QStringLiteral("pomelo.ini"))); }
};

QWebEnginePage *enginePage(TfrmPage *page)
{
    // The cast is unchecked and holds just for windows running the real engine. A page made by
    // MainWindowFixture has a FakeWebBrowser and must not be passed here.
    return static_cast<QtWebBrowser *>(page->WB())->page();
}

QVariant runScript(TfrmPage *page, const QString &script)
{
    // runJavaScript answers through a callback, so the function runs the event loop until the
    // answer is in. ApplicationWorld keeps the script's variables apart from those of the page,
    // while the document and its cookies are shared.
    QVariant result;
    bool done = false;
    enginePage(page)->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    // A timeout gives a marker text, not an empty value. Otherwise a check that waits for an empty
    // answer, as the cookie test does, would take silence for success.
    if (!QTest::qWaitFor([&] { return done; }, LoadTimeout))
        return QStringLiteral("<no answer>");
    return result;
}

QString elementText(TfrmPage *page, const QString &id)
{
    // A missing element gives an empty text and no script error: the lookup falls back to {},
    // whose textContent is undefined, and then to ''. The id is placed between single quotes, so
    // it must not contain one.
    return runScript(page, QStringLiteral("(document.getElementById('%1') || {}).textContent || ''").arg(id)).toString();
}

// A value that was never written counts as online, since just "1" means offline.
bool storedOffline()
{
    return platform::RegistryStore(platform::Hive::CurrentUser)
               .readValue(InternetSettingsKey, QStringLiteral("GlobalUserOffline"))
               .value_or(QString())
           == QLatin1String("1");
}

void setStoredOffline(bool offline)
{
    platform::RegistryStore(platform::Hive::CurrentUser)
        .writeValue(InternetSettingsKey, QStringLiteral("GlobalUserOffline"),
                    offline ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

class TestDocumentEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Made once, before the first test. The routes stay for the whole run, and the encoding
        // test adds its own.
        m_server = std::make_unique<TestHttpServer>();
        // Holds "beta" in lower case once and capitalised once. The find rows rely on this: two
        // matches in any case, one when the case must match.
        m_server->route(QStringLiteral("/text"),
                        "<html><head><title>Text</title></head><body><p id=t>alpha beta gamma Beta</p></body></html>");
        // The match spans two elements; a copy that is not rendered comes first.
        m_server->route(QStringLiteral("/placed"),
                        "<html><body style=\"margin:0\"><div style=\"display:none\">splittext</div>"
                        "<div style=\"position:absolute;left:40px;top:260px;font:20px sans-serif\">"
                        "spl<b>it</b>text</div></body></html>");
        m_server->route(QStringLiteral("/other"), "<html><head><title>Other</title></head><body>other</body></html>");
        // The page refers to /picture.png, so the request log tells whether the engine loaded
        // images.
        m_server->route(QStringLiteral("/pictures"),
                        "<html><head><title>Pictures</title></head><body><p>pictured</p>"
                        "<img src=\"/picture.png\"></body></html>");
        m_server->route(QStringLiteral("/picture.png"), pngPicture(), "image/png");
    }

    void init()
    {
        // Runs before each test and each data row. The stored flag outlives a window, so a test
        // that stopped while offline would otherwise keep later ones from reaching the server.
        setStoredOffline(false);
        platform::MessageBoxScript::reset();
    }

    void picturesOffReloadsWithoutImages()
    {
        DocumentWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/pictures")));
        QVERIFY(page);
        // Proves that pictures load while the switch is on; without it, the missing request later
        // would show nothing. The log is then cleared so that it covers the reload alone.
        QVERIFY(m_server->wasRequested(QStringLiteral("/picture.png")));
        m_server->clearRequests();

        QSignalSpy reloaded(page->WB(), &WebBrowser::OnDownloadComplete);
        w.run("actAllowPictures");
        QVERIFY(!w.action("actAllowPictures")->isChecked());
        // Switching the option reloads the page by itself; the test starts no navigation of its
        // own.
        QVERIFY(reloaded.wait(LoadTimeout));
        QVERIFY(m_server->wasRequested(QStringLiteral("/pictures")));
        // The page was fetched again but its picture was not.
        QVERIFY(!m_server->wasRequested(QStringLiteral("/picture.png")));
        QVERIFY(w.ini().contains(QStringLiteral("ShowPictures=否\r\n")));

        // A page opened afterwards loads without them too.
        QVERIFY(w.open(m_server->url(QStringLiteral("/pictures"))));
        // The log has not been cleared since the switch went off, so this covers the reload and
        // the new page together.
        QVERIFY(!m_server->wasRequested(QStringLiteral("/picture.png")));

        // Watches the first page although the second is now in front: switching back on reloads
        // pages behind the front one too.
        QSignalSpy again(page->WB(), &WebBrowser::OnDownloadComplete);
        w.run("actAllowPictures");
        QVERIFY(again.wait(LoadTimeout));
        QVERIFY(m_server->wasRequested(QStringLiteral("/picture.png")));
    }

    void workOfflineRefusesTheNetwork()
    {
        DocumentWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/text")));
        QVERIFY(page);
        StatusPanels &status = windowPart<StatusPanels>(*w.window);

        w.run("actOffline");
        QVERIFY(storedOffline());
        QVERIFY(w.action("actOffline")->isChecked());
        // isVisibleTo tells whether the panel would show if the status bar did, so the answer does
        // not depend on the window being on screen.
        QVERIFY(status.ImgOffline()->isVisibleTo(&status));
        QVERIFY(!status.ImgOnline()->isVisibleTo(&status));
        // Emptied so that a request made while offline would be the sole entry. The navigation
        // still completes, and the empty log is what shows that it stayed off the network.
        m_server->clearRequests();
        QVERIFY(w.navigate(page, m_server->url(QStringLiteral("/other"))));
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(w.action("actOffline")->isChecked());

        w.run("actOffline");
        QVERIFY(!storedOffline());
        QVERIFY(status.ImgOnline()->isVisibleTo(&status));
        // The same address that was refused above now reaches the server, and its title arrives
        // with it.
        QVERIFY(w.navigate(page, m_server->url(QStringLiteral("/other"))));
        QVERIFY(m_server->wasRequested(QStringLiteral("/other")));
        QCOMPARE(page->WB()->LocationName(), QStringLiteral("Other"));
    }

    // Another program changes the state: the indicator follows at once on a completed
    // navigation or when the main window is activated, without waiting for an idle pass.
    void offlineSetElsewhereShowsAtOnce_data()
    {
        QTest::addColumn<bool>("byNavigation");
        QTest::newRow("page navigation") << true;
        QTest::newRow("window activation") << false;
    }
    void offlineSetElsewhereShowsAtOnce()
    {
        QFETCH(bool, byNavigation);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        // Fake controls are enough here, since the test looks at the indicator and not at a loaded
        // page.
        FakeWebBrowser *browser = MainWindowFixture::fake(window->services().pages.OpenPage(false, true));
        StatusPanels &status = windowPart<StatusPanels>(*window);
        QAction *offline = window->services().actions.action(QStringLiteral("actOffline"));
        QVERIFY(status.ImgOnline()->isVisibleTo(&status));

        // Written straight to the store, with no command run, as another program would do it.
        setStoredOffline(true);
        if (byNavigation)
            browser->finishNavigation(QStringLiteral("http://elsewhere.test/"), QStringLiteral("E"));
        else
            {
            // sendEvent delivers at once and does not take ownership, so an event on the stack
            // will do.
            QEvent activation(QEvent::WindowActivate);
            QCoreApplication::sendEvent(window.get(), &activation);
        }
        // No updateActions before these checks: the navigation or the activation itself must have
        // refreshed the state.
        QVERIFY(offline->isChecked());
        QVERIFY(status.ImgOffline()->isVisibleTo(&status));
        QVERIFY(!status.ImgOnline()->isVisibleTo(&status));

        setStoredOffline(false);
        // Without such an event, the idle pass picks up the change back to online.
        window->services().actions.updateActions();
        QVERIFY(!offline->isChecked());
    }

    // Offline, a page shows the offline page for the address; its link goes online as the
    // command would, and the command's check mark and the status bar follow.
    void offlinePageGoesOnline()
    {
        DocumentWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/text")));
        QVERIFY(page);
        StatusPanels &status = windowPart<StatusPanels>(*w.window);
        w.run("actOffline");
        m_server->clearRequests();
        const QString address = m_server->url(QStringLiteral("/other"));
        QVERIFY(w.navigate(page, address));
        // The offline page names the address that could not be fetched, while the page's Url stays
        // the requested address and not one of the offline page's own.
        QVERIFY(runScript(page, QStringLiteral("document.body.innerText")).toString().contains(address));
        QCOMPARE(page->Url(), address);
        QVERIFY(m_server->requests().isEmpty());

        // Created before the click, because the click itself starts the load that is waited for.
        QSignalSpy done(page->WB(), &WebBrowser::OnDownloadComplete);
        runScript(page, QStringLiteral("document.getElementById('go-online').click()"));
        QVERIFY(done.wait(LoadTimeout));
        QVERIFY(m_server->wasRequested(QStringLiteral("/other")));
        QCOMPARE(page->WB()->LocationName(), QStringLiteral("Other"));
        QVERIFY(!storedOffline());
        QVERIFY(!w.action("actOffline")->isChecked());
        QVERIFY(status.ImgOnline()->isVisibleTo(&status));
        QVERIFY(!status.ImgOffline()->isVisibleTo(&status));
    }

    void textSizeCheckFollowsTheActivePage()
    {
        DocumentWindow w;
        TfrmPage *large = w.open(m_server->url(QStringLiteral("/text")));
        QVERIFY(large);
        w.run("actTSLargest");
        // The engine's zoom factor is 1.5 for largest, 1.0 for medium and 0.75 for smallest.
        QCOMPARE(enginePage(large)->zoomFactor(), 1.5);
        // A page opened after the change starts at medium: the size belongs to a page and is not
        // handed on to new ones.
        TfrmPage *normal = w.open(m_server->url(QStringLiteral("/other")));
        QVERIFY(normal);

        w.window->services().actions.updateActions();
        QVERIFY(w.action("actTSMedium")->isChecked());
        QVERIFY(!w.action("actTSLargest")->isChecked());
        // Only the front page changes here, not a size, so the check mark must move with it.
        w.window->services().pages.bringToFront(large);
        w.window->services().actions.updateActions();
        QVERIFY(w.action("actTSLargest")->isChecked());
        QVERIFY(!w.action("actTSMedium")->isChecked());

        w.run("actTSSmallest");
        // The command reached the front page alone; the other one keeps 1.0.
        QCOMPARE(enginePage(large)->zoomFactor(), 0.75);
        QCOMPARE(enginePage(normal)->zoomFactor(), 1.0);
    }

    void findSelectsTheMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("matches");
        QTest::addColumn<QString>("selected");
        // The third column is the number of matches over the whole page, the last one the text
        // left selected.
        QTest::newRow("any case") << "beta" << false << 2 << "beta";
        QTest::newRow("matching case") << "Beta" << true << 1 << "Beta";
        QTest::newRow("absent") << "delta" << false << 0 << "";
    }
    void findSelectsTheMatch()
    {
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(int, matches);
        QFETCH(QString, selected);
        DocumentWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/text")));
        QVERIFY(page);

        TfrmFind *find = w.find();
        QVERIFY(find);
        QCOMPARE(w.search(page, text, matchCase), matches);
        // The label starts with 找不到 (not found) exactly when the count is 0.
        QCOMPARE(find->lblResult()->text().startsWith(QStringLiteral("找不到")), matches == 0);

        find->close();
        // Read after the dialog has closed, so the selection must survive it. Polled, because the
        // engine passes the selection on asynchronously.
        QTRY_COMPARE_WITH_TIMEOUT(enginePage(page)->selectedText(), selected, LoadTimeout);
    }

    void findDialogMovesOffTheMatch()
    {
        DocumentWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/placed")));
        QVERIFY(page);
        TfrmFind *find = w.find();
        QVERIFY(find);
        // The text block begins at 40,260 in the view with no body margin, so 48,270 lies 8 pixels
        // right and 10 down from its corner, inside the first letters.
        const QPoint inMatch = page->WB()->mapToGlobal(QPoint(48, 270));
        // Puts the dialog's corner 20 pixels above and left of that point, so that it covers the
        // match. The next check confirms this, as the test would otherwise pass without any move.
        find->move(inMatch - QPoint(20, 20));
        QVERIFY(find->frameGeometry().contains(inMatch));

        // One match: the hidden copy is not counted, and the <b> inside the word does not split
        // it.
        QCOMPARE(w.search(page, QStringLiteral("splittext"), false), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!find->frameGeometry().contains(inMatch), LoadTimeout);
        // Moving off the match must not push part of the dialog off the screen.
        QVERIFY(find->screen()->availableGeometry().contains(find->frameGeometry()));
    }

    void viewSourceOpensAPageOnTheSource()
    {
        DocumentWindow w;
        const QString address = m_server->url(QStringLiteral("/text"));
        QVERIFY(w.open(address));

        w.run("actSource");
        QCOMPARE(w.window->services().pages.count(), 2);
        TfrmPage *source = w.window->services().pages.activePage();
        // The source opens in a second page, which becomes the front one and loads on its own
        // time; hence the polling.
        QTRY_COMPARE_WITH_TIMEOUT(source->Url(), QStringLiteral("view-source:") + address, LoadTimeout);
        // The markup appears as readable text here, whereas a rendered page would not show its
        // title tag in the body.
        QTRY_VERIFY_WITH_TIMEOUT(runScript(source, QStringLiteral("document.body.innerText")).toString()
                                     .contains(QStringLiteral("<title>Text</title>")), LoadTimeout);
    }

    void saveWritesTheDocument_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<bool>("withFolder");
        // The format is an index into saveFilters(): 0 saves the page with its pictures, 1 the
        // HTML alone, 2 a single archive file.
        QTest::newRow("complete") << 0 << "saved.htm" << QByteArray("pictured") << true;
        QTest::newRow("html only") << 1 << "saved.htm" << QByteArray("pictured") << false;
        QTest::newRow("web archive") << 2 << "saved.mht" << QByteArray("MIME-Version") << false;
    }
    void saveWritesTheDocument()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        QFETCH(QByteArray, marker);
        QFETCH(bool, withFolder);
        DocumentWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/pictures")));
        QVERIFY(page);
        QTemporaryDir target;
        // The engine writes the file in steps; it is whole once its download has finished.
        QPointer<QWebEngineDownloadRequest> download;
        // Connected before the save so that the request is caught. The connection ends after the
        // first request, and the QPointer turns null if the engine deletes that request.
        connect(enginePage(page)->profile(), &QWebEngineProfile::downloadRequested, this,
                [&download](QWebEngineDownloadRequest *request) { download = request; }, Qt::SingleShotConnection);

        // The name is passed without an extension; the chosen filter adds it, so "saved" becomes
        // saved.htm or saved.mht.
        w.commands().SaveDocument(target.filePath(QStringLiteral("saved")), document::saveFilters().at(format));
        QFile saved(target.filePath(file));
        QTRY_VERIFY_WITH_TIMEOUT(download && download->isFinished(), LoadTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(saved.size() > 0, LoadTimeout);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains(marker));
        // Only the complete format puts the page's other files in a saved_files folder next to the
        // document.
        QCOMPARE(QFileInfo(target.filePath(QStringLiteral("saved_files"))).isDir(), withFolder);
    }

    void copyPutsTheSelectionOnTheClipboard()
    {
        DocumentWindow w;
        QVERIFY(w.open(m_server->url(QStringLiteral("/text"))));
        // Text left by an earlier test must not satisfy the last check.
        QGuiApplication::clipboard()->clear();
        QAction *copy = w.action("actCopy");

        w.window->services().actions.updateActions();
        QVERIFY(!copy->isEnabled());
        w.run("actSelectAll");
        // The engine reports the new selection later, and the action learns of it in an idle pass,
        // so each poll runs that pass before it looks.
        QTRY_VERIFY_WITH_TIMEOUT((w.window->services().actions.updateActions(), copy->isEnabled()), LoadTimeout);
        copy->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().contains(QStringLiteral("alpha beta gamma")),
                                 LoadTimeout);
    }

    void encodingRereadsTheDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("declared");
        QTest::addColumn<QString>("text");
        const QByteArray utf8 = "utf-8";
        // Each row gives the encoding the bytes are really in, and a different one that the server
        // declares. The first reading is therefore wrong until the command chooses the right one.
        QTest::newRow("English") << "actLEnglish" << QByteArray("UTF-8") << QByteArray("windows-1252") << "Grüße – 你好";
        QTest::newRow("Western European") << "actLWesternEuropean" << QByteArray("ISO-8859-1") << utf8 << "Grüße café";
        QTest::newRow("Central European") << "actLCentralEuropean" << QByteArray("ISO-8859-2") << utf8 << "Zażółć gęślą jaźń";
        QTest::newRow("Chinese Simplified") << "actLChineseSimplified" << QByteArray("GBK") << utf8 << "简体中文测试";
        QTest::newRow("Chinese Traditional") << "actLChineseTraditional" << QByteArray("Big5") << utf8 << "繁體中文測試";
        QTest::newRow("Korean") << "actLKorean" << QByteArray("EUC-KR") << utf8 << "한국어 시험";
        QTest::newRow("Thai") << "actLThai" << QByteArray("windows-874") << utf8 << "ภาษาไทย";
        QTest::newRow("Japanese") << "actLJapanese" << QByteArray("ISO-2022-JP") << utf8 << "日本語のテスト (JIS)";
        QTest::newRow("Arabic") << "actLArabic" << QByteArray("ISO-8859-6") << utf8 << "اللغة العربية";
        QTest::newRow("Baltic") << "actLBaltic" << QByteArray("ISO-8859-4") << utf8 << "Lietuvių kalba";
        QTest::newRow("Cyrillic") << "actLCyrillic" << QByteArray("ISO-8859-5") << utf8 << "Привет, мир";
        QTest::newRow("Greek") << "actLGreek" << QByteArray("ISO-8859-7") << utf8 << "Καλημέρα κόσμε";
        QTest::newRow("Hebrew") << "actLHebrew" << QByteArray("ISO-8859-8") << utf8 << "שלום עולם";
        QTest::newRow("Turkish") << "actLTurkish" << QByteArray("ISO-8859-9") << utf8 << "Türkçe ğüşıöç";
        QTest::newRow("Vietnamese") << "actLVietnamese" << QByteArray("windows-1258") << utf8 << "ĂăĐđƠơƯư";
    }
    void encodingRereadsTheDocument()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, declared);
        QFETCH(QString, text);
        // Stateless: a shifting encoding returns to ASCII at the end of the text.
        QStringEncoder encoder(encoding.constData(), QStringConverter::Flag::Stateless);
        // Fails the row at once if this Qt build does not know the encoding.
        QVERIFY(encoder.isValid());
        const QByteArray bytes = encoder.encode(text);
        // Asked after encoding: a character missing from the target set would be replaced, and the
        // page could then never show the expected text.
        QVERIFY(!encoder.hasError());
        // The encoding name makes the route unique, so each row loads its own document.
        const QString path = QStringLiteral("/encoded-") + QString::fromLatin1(encoding);
        m_server->route(path, "<html><body><p id=t>" + bytes + "</p></body></html>", "text/html; charset=" + declared);
        // One page for every row: each navigation brings a new document.
        if (!m_encodingWindow) {
            m_encodingWindow = std::make_unique<DocumentWindow>();
            m_encodingPage = m_encodingWindow->window->services().pages.OpenPage(false, true);
        }
        DocumentWindow &w = *m_encodingWindow;
        TfrmPage *page = m_encodingPage;
        QVERIFY(w.navigate(page, m_server->url(path)));
        // Makes sure the declared encoding garbles the text. Otherwise the row would pass even if
        // the command did nothing.
        QVERIFY(elementText(page, QStringLiteral("t")) != text);

        w.window->services().actions.updateActions();
        // The page is not navigated again by the test; the command alone has to bring the text out
        // right.
        w.window->services().actions.action(name)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(elementText(page, QStringLiteral("t")), text, LoadTimeout);
    }

    void propertiesShowTheDocument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::newRow("web page") << "/text" << "HTML 文档";
        QTest::newRow("picture") << "/picture.png" << "PNG 图像";
    }
    void propertiesShowTheDocument()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        DocumentWindow w;
        TfrmPage *page = w.open(m_server->url(path));
        QVERIFY(page);

        w.run("actProperties");
        TfrmProperties *properties = w.commands().propertiesDialog();
        QVERIFY(properties);
        // Two empty titles would compare equal, so the title must be there first.
        QVERIFY(!page->WB()->LocationName().isEmpty());
        QCOMPARE(properties->lblTitle()->text(), page->WB()->LocationName());
        QCOMPARE(properties->lblAddress()->text(), m_server->url(path));
        QCOMPARE(properties->lblProtocol()->text(), QStringLiteral("超文本传输协议 (HTTP)"));
        // Polled, because the type may be filled in after the dialog has opened.
        QTRY_COMPARE_WITH_TIMEOUT(properties->lblType()->text(), type, LoadTimeout);
    }

    void clearingHistoryAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void clearingHistoryAsksFirst()
    {
        QFETCH(bool, yes);
        DocumentWindow w;
        QVERIFY(w.open(m_server->url(QStringLiteral("/text"))));
        // The page just loaded must be in the history, or the "yes" row would find it empty
        // without any clearing.
        QVERIFY(!BrowserEngine::shared().history().enumerate().isEmpty());

        w.run("actInternetOptions");
        TfrmInternetOptions *dialog = w.commands().internetOptions().dialog();
        QVERIFY(dialog);
        // The answer is queued before the click, since the question is asked while click() runs.
        platform::MessageBoxScript::answerNext(yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
        dialog->btnClearHistory()->click();
        QCOMPARE(platform::MessageBoxScript::shown().size(), 1);
        // Empty after yes, untouched after no; the history belongs to the shared engine and not to
        // this window.
        QCOMPARE(BrowserEngine::shared().history().enumerate().isEmpty(), yes);
        dialog->reject();
    }

    void deletingCookiesForgetsThem()
    {
        DocumentWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/text")));
        QVERIFY(page);
        // max-age makes this a cookie that outlasts the session. Loading the page anew then shows
        // that it was stored before the test deletes it.
        runScript(page, QStringLiteral("document.cookie = 'kept=1; max-age=3600'"));
        QVERIFY(w.navigate(page, m_server->url(QStringLiteral("/text"))));
        QCOMPARE(runScript(page, QStringLiteral("document.cookie")).toString(), QStringLiteral("kept=1"));

        w.run("actInternetOptions");
        TfrmInternetOptions *dialog = w.commands().internetOptions().dialog();
        QVERIFY(dialog);
        platform::MessageBoxScript::answerNext(platform::MessageAnswer::Yes);
        dialog->btnDeleteCookies()->click();
        dialog->reject();
        // Deletion ends asynchronously, so each poll loads the page again and asks afresh. A
        // script that gives no answer returns a marker text and does not count as empty.
        QTRY_VERIFY_WITH_TIMEOUT((w.navigate(page, m_server->url(QStringLiteral("/text"))),
                                  runScript(page, QStringLiteral("document.cookie")).toString().isEmpty()),
                                 LoadTimeout);
    }

private:
    // Declared first and so destroyed last, after the window whose page loads from it.
    std::unique_ptr<TestHttpServer> m_server;
    // Built by the first encoding row and kept for the later ones, which saves starting a window
    // for each.
    std::unique_ptr<DocumentWindow> m_encodingWindow;
    // Belongs to the window above and is valid only as long as that window exists.
    TfrmPage *m_encodingPage = nullptr;
};

POMELO_ENGINE_TEST_MAIN(TestDocumentEngine)

#include "tst_document_engine.moc"
