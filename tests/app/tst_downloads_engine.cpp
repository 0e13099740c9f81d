#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "tests/support/EngineTestMain.h"
#include "EngineWindowFixture.h"
#include "pages/downloads/SaveDialog.h"
#include "pages/downloads/TfrmDownloads.h"
#include "tests/support/PageInput.h"
#include "ui/chrome/StatusPanels.h"
#include "tests/support/WindowPart.h"

namespace {

// How a response ends: whole, cut off by the server, or stalled until the browser gives up.
enum class Ending { Whole, Close, Stall };

// A server on 127.0.0.1 whose responses carry headers of the test's choice and may end before
// the length their head announces.
class FileServer : public QObject
{
public:
    FileServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    void route(const QString &path, const QByteArray &headers, const QByteArray &body, Ending ending = Ending::Whole)
    {
        m_routes.insert(path, {headers, body, ending});
    }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }

private:
    struct Route
    {
        QByteArray headers;
        QByteArray body;
        Ending ending;
    };

    void serve(QTcpSocket *socket)
    {
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromLatin1(head.left(head.indexOf("\r\n")).split(' ').value(1));
        const Route route = m_routes.value(path, {"Content-Type: text/plain", "not found", Ending::Whole});
        // A response cut short announces twice what it sends.
        const qsizetype announced = route.ending == Ending::Whole ? route.body.size() : 2 * route.body.size();
        socket->write("HTTP/1.1 200 OK\r\n" + route.headers + "\r\nCache-Control: no-store\r\nContent-Length: "
                      + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n" + route.body);
        if (route.ending != Ending::Stall)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
};

// A page whose one link fills it.
QByteArray linkPage(const QString &target)
{
    return "<html><head><title>Links</title>"
           "<style>html,body{margin:0;height:100%}a{display:block;width:100%;height:100%}</style>"
           "</head><body><a href='" + target.toUtf8() + "'>file</a></body></html>";
}

// Bytes no two places of the file share, so that a part in the wrong place shows.
QByteArray fileBytes(int size)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i)
        bytes += QByteArray::number(i) + ',';
    return bytes.left(size);
}

const QPoint LinkSpot(100, 100);

// The real program's main window as main() builds it, its pages' downloads followed.
struct DownloadingWindow : MainWindowStart
{
    QtEngineServices engine;
    std::unique_ptr<TfrmPomeloMain> window;

    DownloadingWindow()
    {
        window = startWindow([this] { return engine.createBrowser(); }, engine, {QStringLiteral("OpenMax=否")});
        window->resize(1000, 700);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // A page in front, loaded with the address and taking input at its link.
    TfrmPage *open(const QString &address)
    {
        TfrmPage *opened = window->services().pages.OpenPage(false, true);
        QSignalSpy done(opened->WB(), &WebBrowser::OnDocumentComplete);
        window->services().pages.NavigatePage(opened, address);
        if (!done.wait(LoadTimeout))
            return nullptr;
        auto *view = qobject_cast<QWebEngineView *>(opened->WB()->focusProxy());
        return view && pageinput::waitUntilTakesInput(view->page(), inputOf(opened), LinkSpot, LoadTimeout) ? opened
                                                                                                            : nullptr;
    }

    // The rows of the downloads window, newest first.
    QWidget *row(int index) const
    {
        auto *list = window->findChild<downloads::TfrmDownloads *>();
        const QLayoutItem *item = list ? list->findChild<QScrollArea *>()->widget()->layout()->itemAt(index) : nullptr;
        return item ? item->widget() : nullptr;
    }
    QString rowState(int index) const
    {
        const QWidget *listed = row(index);
        return listed ? listed->findChild<QLabel *>(QStringLiteral("lblState"))->text() : QString();
    }
    QString statusText() const { return windowPart<StatusPanels>(*window).fpStatusText()->text(); }
};

} // namespace

// Downloads with the real engine and the real main window: a clicked link or a saved link
// becomes a whole file under its final name, and a transfer that does not end well leaves
// nothing behind.
class TestDownloadsEngine : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fileLandsWholeUnderItsName_data();
    void fileLandsWholeUnderItsName();
    void unfinishedTransferLeavesNothing_data();
    void unfinishedTransferLeavesNothing();

private:
    QStringList filesSaved() const { return QDir(m_saved.path()).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<FileServer> m_server;
    QTemporaryDir m_saved;
    QStringList m_proposed;
};

void TestDownloadsEngine::init()
{
    QVERIFY(m_saved.isValid());
    m_proposed.clear();
    m_server = std::make_unique<FileServer>();
    // The dialog's answer: the proposed name, in the test's folder.
    downloads::replaceSaveDialog([this](const QString &proposed) {
        m_proposed.append(proposed);
        return QDir(m_saved.path()).filePath(QFileInfo(proposed).fileName());
    });
}

void TestDownloadsEngine::cleanup()
{
    downloads::replaceSaveDialog({});
    m_server.reset();
    QDir(m_saved.path()).removeRecursively();
    QDir().mkpath(m_saved.path());
}

void TestDownloadsEngine::fileLandsWholeUnderItsName_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<QString>("expected");

    QTest::newRow("clicked link to an archive") << QByteArray("Content-Type: application/zip") << false << "file.zip";
    QTest::newRow("clicked attachment, named with folders")
        << QByteArray("Content-Type: text/html\r\nContent-Disposition: attachment; filename=\"../../notes.zip\"")
        << false << "notes.zip";
    QTest::newRow("page saved from the link's menu") << QByteArray("Content-Type: text/html") << true << "file.zip";
}

void TestDownloadsEngine::fileLandsWholeUnderItsName()
{
    QFETCH(QByteArray, headers);
    QFETCH(bool, fromMenu);
    QFETCH(QString, expected);

    const QByteArray bytes = fileBytes(300 * 1024);
    m_server->route(QStringLiteral("/links"), "Content-Type: text/html", linkPage(QStringLiteral("/file.zip")));
    m_server->route(QStringLiteral("/file.zip"), headers, bytes);
    DownloadingWindow w;
    TfrmPage *page = w.open(m_server->url(QStringLiteral("/links")));
    QVERIFY(page);

    if (fromMenu) {
        QTest::mousePress(inputOf(page), Qt::RightButton, {}, LinkSpot);
        QTest::mouseRelease(inputOf(page), Qt::RightButton, {}, LinkSpot);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() != nullptr, LoadTimeout);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        auto *view = qobject_cast<QWebEngineView *>(page->WB()->focusProxy());
        QAction *save = view->pageAction(QWebEnginePage::DownloadLinkToDisk);
        QVERIFY(menu->actions().contains(save));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
    } else {
        QTest::mouseClick(inputOf(page), Qt::LeftButton, {}, LinkSpot);
    }

    QTRY_COMPARE_WITH_TIMEOUT(m_proposed.size(), 1, LoadTimeout);
    const QString downloadFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QCOMPARE(m_proposed.first(), QDir(downloadFolder).filePath(expected));
    QTRY_VERIFY_WITH_TIMEOUT(w.rowState(0).startsWith(QStringLiteral("已完成")), LoadTimeout);
    QCOMPARE(filesSaved(), QStringList{expected});
    QFile saved(m_saved.filePath(expected));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == bytes);
    QCOMPARE(w.rowState(0), QStringLiteral("已完成，300.0 KB"));
    QCOMPARE(w.statusText(), expected + QStringLiteral(" 下载完成"));
    QVERIFY(w.window->findChild<downloads::TfrmDownloads *>()->isVisible());
}

void TestDownloadsEngine::unfinishedTransferLeavesNothing_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("state");

    QTest::newRow("server breaks off") << int(Ending::Close) << "下载失败：服务器在文件传完之前断开了连接。";
    QTest::newRow("cancelled in the list") << int(Ending::Stall) << "已取消";
}

void TestDownloadsEngine::unfinishedTransferLeavesNothing()
{
    QFETCH(int, ending);
    QFETCH(QString, state);

    m_server->route(QStringLiteral("/links"), "Content-Type: text/html", linkPage(QStringLiteral("/part.zip")));
    // With a validator the engine keeps a broken-off part to resume it later.
    m_server->route(QStringLiteral("/part.zip"), "Content-Type: application/zip\r\nETag: \"part-1\"",
                    fileBytes(256 * 1024), Ending(ending));
    DownloadingWindow w;
    TfrmPage *page = w.open(m_server->url(QStringLiteral("/links")));
    QVERIFY(page);
    QTest::mouseClick(inputOf(page), Qt::LeftButton, {}, LinkSpot);
    QTRY_VERIFY_WITH_TIMEOUT(w.row(0), LoadTimeout);

    if (Ending(ending) == Ending::Stall) {
        // Cancelled while bytes have arrived and the server still holds the connection.
        QTRY_VERIFY_WITH_TIMEOUT(w.rowState(0).startsWith(QStringLiteral("已下载"))
                                     && w.rowState(0) != QStringLiteral("已下载 0 字节"),
                                 LoadTimeout);
        QTest::mouseClick(w.row(0)->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    }

    QTRY_COMPARE_WITH_TIMEOUT(w.rowState(0), state, LoadTimeout);
    // The engine's own retries of a broken-off transfer are no new downloads.
    QCOMPARE(m_proposed.size(), 1);
    QVERIFY(!w.row(1));
    QVERIFY(!QFile::exists(m_saved.filePath(QStringLiteral("part.zip"))));
    // The engine drops its own part shortly after.
    QTRY_COMPARE_WITH_TIMEOUT(filesSaved().join(" "), QString(), LoadTimeout);
    QVERIFY(w.statusText().startsWith(QStringLiteral("part.zip 下载")));
}

POMELO_ENGINE_TEST_MAIN(TestDownloadsEngine)

#include "tst_downloads_engine.moc"
