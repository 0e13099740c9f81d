/*
 * Drives Downloads from both ends, with a fake engine that produces requests and a scripted save
 * dialog that answers where each file goes. A request passes from the engine through the handler
 * that Downloads installs; the test then makes bytes arrive, complete or fail, and checks the
 * folder, the rows of the list and the status text. Files are really written to a temporary
 * folder, so temporary names, renames and removals are checked on disk. init() builds a fresh
 * window and Downloads for each test row and cleanup() takes them down. The answer for the dialog
 * has to be set before a request is made, because the handler asks for it at once.
 */
#include "pages/downloads/Downloads.h"
#include "pages/downloads/SaveDialog.h"
#include "pages/downloads/TfrmDownloads.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "tests/support/TestFiles.h"
#include "tests/support/browser/FakeEngineServices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using downloads::Downloads;
using platform::ShellOpenRecorder;
using platform::MessageAnswer;
using platform::MessageBoxScript;
using platform::MessageButtons;

namespace {

// A request as the engine makes one: it writes where it was accepted, and the test says how
// the transfer goes on.
class FakeDownloadRequest : public DownloadRequest
{
public:
    explicit FakeDownloadRequest(const QString &suggested) : m_suggested(suggested) {}

    QString suggestedFileName() const override { return m_suggested; }
    // Creates no file; the first arrive() does that. The path noted here is where arrive() writes,
    // so that has to come after acceptance.
    void accept(const QString &folder, const QString &fileName) override
    {
        m_path = QDir(folder).filePath(fileName);
        m_state = State::InProgress;
    }
    void cancel() override { end(State::Cancelled); }
    State state() const override { return m_state; }
    Failure failure() const override { return m_failure; }
    qint64 receivedBytes() const override { return m_received; }
    qint64 totalBytes() const override { return m_total; }
    QString filePath() const override { return m_path; }

    // Bytes arrive and are written; `total` is what the server announced.
    void arrive(const QByteArray &bytes, qint64 total)
    {
        // Append creates the file if it is missing and otherwise adds to it. The file is closed
        // when this function returns, so a following complete() finds all the bytes on disk.
        QFile file(m_path);
        // A failed QVERIFY returns from arrive() alone, not from the calling test, which then runs
        // on with the byte count unchanged.
        QVERIFY(file.open(QIODevice::Append));
        file.write(bytes);
        m_received += bytes.size();
        m_total = total;
        emit progressChanged();
    }
    // Changes the numbers without touching the disk, so sizes of megabytes can be shown without
    // writing them. A total of -1 means the size is unknown.
    void report(qint64 received, qint64 total)
    {
        m_received = received;
        m_total = total;
        emit progressChanged();
    }
    void complete() { end(State::Completed); }
    void fail(Failure failure)
    {
        // The reason is set before end(), because receivers of finished() may read failure() while
        // the signal is being delivered.
        m_failure = failure;
        end(State::Failed);
    }

private:
    void end(State state)
    {
        // A request ends once: cancelling one that is already completed, failed or cancelled
        // changes nothing and emits no second finished().
        if (m_state != State::Requested && m_state != State::InProgress)
            return;
        // The state is set before the signal, since the recorder in
        // DownloadingEngineServices::request() reads state() while finished() is delivered.
        m_state = state;
        emit finished();
    }

    QString m_suggested;
    QString m_path;
    // Goes from Requested to InProgress in accept(), then to one final state in end(). A request
    // refused in the dialog goes straight from Requested to Cancelled.
    State m_state = State::Requested;
    Failure m_failure = Failure::None;
    qint64 m_received = 0;
    qint64 m_total = -1;
};

// Engine services that hand the test's requests to the handler the downloads set.
class DownloadingEngineServices : public FakeEngineServices
{
public:
    void setDownloadHandler(DownloadHandler handler) override { m_handler = std::move(handler); }
    // True while a non-empty handler is set, which lets a test see whether Downloads has withdrawn
    // its own.
    bool handling() const { return bool(m_handler); }

    // The engine asks to download a file of this name; the request while it is kept.
    QPointer<FakeDownloadRequest> request(const QString &suggested)
    {
        auto request = std::make_unique<FakeDownloadRequest>(suggested);
        // The QPointer watches without owning. It turns null when whoever received the request
        // deletes it, and the tests use that to tell a kept request from a dropped one.
        QPointer<FakeDownloadRequest> kept(request.get());
        // Connected before the handler runs, because the handler may cancel the request before it
        // returns. The raw pointer is used only while the request itself is emitting, so it is
        // still valid then.
        QObject::connect(request.get(), &DownloadRequest::finished,
                         [this, raw = request.get()] { ended.append(raw->state()); });
        // Ownership passes to the handler. With none set, the unique_ptr destroys the request on
        // return and the caller gets a null pointer.
        if (m_handler)
            m_handler(std::move(request));
        return kept;
    }

    // How each request ended, in that order.
    QList<DownloadRequest::State> ended;

private:
    DownloadHandler m_handler;
};

} // namespace

// The downloads of a main window over requests the test drives: the question where a file
// goes, its temporary and final names, the list and the status bar.
class TestDownloads : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void proposesTheCleanNameInTheFolderChosenLast();
    void cancelInTheDialogCancelsTheDownload();
    void wholeFileTakesItsFinalName_data();
    void wholeFileTakesItsFinalName();
    void unfinishedTransferLeavesNoFile_data();
    void unfinishedTransferLeavesNoFile();
    void progressShowsInTheListAndOnTheStatusBar();
    void twoTransfersOfOneNameWriteApart();
    void closingWindowCancelsRunningTransfers();
    void closingAsksWhileTransfersRun_data();
    void closingAsksWhileTransfersRun();

private:
    // Answers the save dialog with `path` and records what it proposed.
    void answerDialogWith(const QString &path);
    // The widget at a position in the list, or null when no row stands there.
    QWidget *row(int index) const;

    // One folder serves every test of the run; cleanup() empties it between them.
    QTemporaryDir m_dir;
    QStringList m_proposed;
    // Declared before m_window and so destroyed after it, as Downloads refers to the engine and
    // withdraws its handler when the window goes.
    DownloadingEngineServices m_engine;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child, so it dangles once m_window is reset.
    Downloads *m_downloads = nullptr;
    // Emissions of statusTextChanged since init(); the tests read the last one.
    std::unique_ptr<QSignalSpy> m_status;
};

void TestDownloads::init()
{
    QVERIFY(m_dir.isValid());
    // Qt Test uses one object for all tests, so what the previous one recorded has to be cleared
    // by hand.
    m_proposed.clear();
    m_engine.ended.clear();
    m_window = std::make_unique<QWidget>();
    m_downloads = new Downloads(m_engine, *m_window, m_window.get());
    m_status = std::make_unique<QSignalSpy>(m_downloads, &Downloads::statusTextChanged);
    // Starts the list of what the open buttons ask for, read back through items(); cleanup() stops
    // it.
    ShellOpenRecorder::start();
}

void TestDownloads::cleanup()
{
    m_status.reset();
    // The window goes before the folder is emptied, so that transfers still running are cancelled
    // and their files dropped first.
    m_window.reset();
    // Takes back the lambda set by answerDialogWith(), which refers to this object.
    downloads::replaceSaveDialog({});
    ShellOpenRecorder::stop();
    QDir(m_dir.path()).removeRecursively();
    // removeRecursively() deletes the folder itself as well, and m_dir still points there, so it
    // is created again for the next test.
    QDir().mkpath(m_dir.path());
}

void TestDownloads::answerDialogWith(const QString &path)
{
    // The answer stays in force until it is replaced, so several requests can share one. An empty
    // path plays the user pressing cancel.
    downloads::replaceSaveDialog([this, path](const QString &proposed) {
        m_proposed.append(proposed);
        return path;
    });
}

QWidget *TestDownloads::row(int index) const
{
    // The rows stand in the list's layout, newest first, above a stretch.
    const QLayout *rows = m_downloads->downloadsWindow()->findChild<QScrollArea *>()->widget()->layout();
    // itemAt() gives null past the end, and the stretch is an item without a widget, so an empty
    // list yields null for row 0.
    const QLayoutItem *item = rows->itemAt(index);
    return item ? item->widget() : nullptr;
}

void TestDownloads::proposesTheCleanNameInTheFolderChosenLast()
{
    const QString downloadFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    answerDialogWith(m_dir.filePath(QStringLiteral("chosen.zip")));
    // No folder has been chosen yet, so the proposal falls back on the system's download folder.
    // The name arrives with parents of both kinds and a control character, and is cleaned to
    // "b.zip".
    QVERIFY(m_engine.request(QStringLiteral("..\\..\\a/b\x01.zip")));
    answerDialogWith(m_dir.filePath(QStringLiteral("other.zip")));
    // The first answer lay in m_dir, so that folder is now proposed, and ".." leaves only the
    // fallback name.
    QVERIFY(m_engine.request(QStringLiteral("..")));

    QCOMPARE(m_proposed, (QStringList{QDir(downloadFolder).filePath(QStringLiteral("b.zip")),
                                      m_dir.filePath(QStringLiteral("下载"))}));
    QVERIFY(QFileInfo(downloadFolder).isDir());
}

void TestDownloads::cancelInTheDialogCancelsTheDownload()
{
    answerDialogWith(QString());
    const QPointer<FakeDownloadRequest> request = m_engine.request(QStringLiteral("x.zip"));
    // Already destroyed when request() returns, so the cancelling is checked through the recorded
    // states rather than the request.
    QVERIFY(!request);
    QCOMPARE(m_engine.ended, QList<DownloadRequest::State>{DownloadRequest::State::Cancelled});
    QCOMPARE(m_proposed.size(), 1);
    // A refused download leaves no trace: no row, no window brought up and no file.
    QVERIFY(!row(0));
    QVERIFY(!m_downloads->downloadsWindow()->isVisible());
    QVERIFY(QDir(m_dir.path()).isEmpty());
}

void TestDownloads::wholeFileTakesItsFinalName_data()
{
    QTest::addColumn<bool>("existsAtDialog");
    QTest::addColumn<bool>("appearsMeanwhile");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free name") << false << false << "x.zip";
    // The dialog's consent covers the file that stood there when it was asked, so that file may be
    // overwritten.
    QTest::newRow("replacing agreed in the dialog") << true << false << "x.zip";
    // A file that turns up after the dialog was never agreed to; it keeps its content and the
    // download moves on to the next free name.
    QTest::newRow("name taken meanwhile") << false << true << "x (2).zip";
}

void TestDownloads::wholeFileTakesItsFinalName()
{
    QFETCH(bool, existsAtDialog);
    QFETCH(bool, appearsMeanwhile);
    QFETCH(QString, expected);

    const QString chosen = m_dir.filePath(QStringLiteral("x.zip"));
    if (existsAtDialog)
        writeFile(chosen, "agreed to go");
    answerDialogWith(chosen);
    const QPointer<FakeDownloadRequest> request = m_engine.request(QStringLiteral("x.zip"));
    QVERIFY(request);
    // The transfer writes beside the final name, in the same folder, under the temporary ending.
    QCOMPARE(request->filePath(), m_dir.filePath(QStringLiteral("x.zip.part")));
    QVERIFY(m_downloads->downloadsWindow()->isVisible());
    QVERIFY(!m_downloads->downloadsWindow()->isModal());

    request->arrive("first half ", 20);
    // Nothing of the transfer stands under the final name before it is whole.
    QCOMPARE(readFile(chosen), existsAtDialog ? QByteArray("agreed to go") : QByteArray());
    // Placed between the two halves, after the dialog but before completion, which is the moment
    // the final name is settled.
    if (appearsMeanwhile)
        writeFile(chosen, "someone else's");
    // 11 bytes and then 8 make 19, one less than the 20 announced; the finished row has to show
    // the 19 that arrived.
    request->arrive("and rest", 20);
    request->complete();

    const QString path = m_dir.filePath(expected);
    QCOMPARE(readFile(path), QByteArray("first half and rest"));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.zip.part"))));
    if (appearsMeanwhile)
        QCOMPARE(readFile(chosen), QByteArray("someone else's"));
    QWidget *listed = row(0);
    QVERIFY(listed);
    // The row shows the name the file really got, which may differ from the one chosen in the
    // dialog.
    QCOMPARE(listed->findChild<QLabel *>(QStringLiteral("lblName"))->text(), expected);
    QCOMPARE(listed->findChild<QLabel *>(QStringLiteral("lblState"))->text(), QStringLiteral("已完成，19 字节"));
    QCOMPARE(m_status->last().first().toString(), expected + QStringLiteral(" 下载完成"));
    QVERIFY(!listed->findChild<QPushButton *>(QStringLiteral("btnCancel"))->isEnabled());

    QTest::mouseClick(listed->findChild<QPushButton *>(QStringLiteral("btnOpen")), Qt::LeftButton);
    QTest::mouseClick(listed->findChild<QPushButton *>(QStringLiteral("btnOpenFolder")), Qt::LeftButton);
    // The file first and its folder second, in the order of the clicks. The path is the final one,
    // so the buttons follow a changed name as well.
    QCOMPARE(ShellOpenRecorder::items(), (QStringList{path, QFileInfo(path).absolutePath()}));
}

void TestDownloads::unfinishedTransferLeavesNoFile_data()
{
    // Chooses how the transfer ends: by the row's cancel button, or by a failure reported from the
    // engine.
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("status");

    QTest::newRow("server broke off") << false << "下载失败：服务器在文件传完之前断开了连接。"
                                      << "x.zip 下载失败：服务器在文件传完之前断开了连接。";
    QTest::newRow("cancelled in the list") << true << "已取消" << "x.zip 下载已取消";
}

void TestDownloads::unfinishedTransferLeavesNoFile()
{
    QFETCH(bool, cancelled);
    QFETCH(QString, state);
    QFETCH(QString, status);

    answerDialogWith(m_dir.filePath(QStringLiteral("x.zip")));
    const QPointer<FakeDownloadRequest> request = m_engine.request(QStringLiteral("x.zip"));
    QVERIFY(request);
    request->arrive("half", 8);
    QWidget *listed = row(0);
    QVERIFY(listed);
    auto *cancel = listed->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(cancel->isEnabled());
    // Opening is not offered while the file is incomplete, and the end of this test checks that it
    // stays so after a cancel or failure.
    QVERIFY(!listed->findChild<QPushButton *>(QStringLiteral("btnOpen"))->isEnabled());

    if (cancelled)
        QTest::mouseClick(cancel, Qt::LeftButton);
    else
        request->fail(DownloadRequest::Failure::ServerIncomplete);

    // Unlike a download refused in the dialog, this request is still alive just after its end, and
    // reading its state here depends on that.
    QCOMPARE(request->state(), cancelled ? DownloadRequest::State::Cancelled : DownloadRequest::State::Failed);
    // On failure the message lists the files left behind, such as a forgotten "x.zip.part".
    QVERIFY2(QDir(m_dir.path()).isEmpty(), qPrintable(QDir(m_dir.path()).entryList().join(QLatin1Char(' '))));
    QCOMPARE(listed->findChild<QLabel *>(QStringLiteral("lblState"))->text(), state);
    QCOMPARE(m_status->last().first().toString(), status);
    QVERIFY(!cancel->isEnabled());
    QVERIFY(!listed->findChild<QPushButton *>(QStringLiteral("btnOpen"))->isEnabled());
}

void TestDownloads::progressShowsInTheListAndOnTheStatusBar()
{
    answerDialogWith(m_dir.filePath(QStringLiteral("R&D.zip")));
    const QPointer<FakeDownloadRequest> request = m_engine.request(QStringLiteral("R&D.zip"));
    QVERIFY(request);
    QWidget *listed = row(0);
    QVERIFY(listed);
    auto *bar = listed->findChild<QProgressBar *>(QStringLiteral("pbProgress"));

    // A size not known yet: the bar only moves.
    request->report(1000, -1);
    QCOMPARE(listed->findChild<QLabel *>(QStringLiteral("lblState"))->text(), QStringLiteral("已下载 1000 字节"));
    // A QProgressBar whose minimum and maximum are both 0 shows a busy animation instead of a
    // share.
    QCOMPARE(bar->maximum(), 0);

    request->report(1258291, 3565158);
    QCOMPARE(listed->findChild<QLabel *>(QStringLiteral("lblState"))->text(), QStringLiteral("已下载 1.2 MB / 3.4 MB"));
    // The bar counts in thousandths rather than bytes, as its int range could not hold the sizes
    // of large files.
    QCOMPARE(bar->maximum(), 1000);
    // 1258291 x 1000 / 3565158 is 352.9, cut down to 352.
    QCOMPARE(bar->value(), 352);
    // The status bar shows page text with every "&" doubled.
    QCOMPARE(m_status->last().first().toString(), QStringLiteral("正在下载 R&&D.zip：已下载 1.2 MB / 3.4 MB"));
}

void TestDownloads::twoTransfersOfOneNameWriteApart()
{
    answerDialogWith(m_dir.filePath(QStringLiteral("x.zip")));
    const QPointer<FakeDownloadRequest> first = m_engine.request(QStringLiteral("x.zip"));
    const QPointer<FakeDownloadRequest> second = m_engine.request(QStringLiteral("x.zip"));
    QVERIFY(first && second);
    // The first transfer already holds "x.zip.part", so the second is numbered. Without that both
    // would append to one file.
    QCOMPARE(second->filePath(), m_dir.filePath(QStringLiteral("x.zip (2).part")));

    first->arrive("first", 5);
    second->arrive("second", 6);
    // The one that finishes first gets the plain name, though it started second; the other then
    // finds it taken.
    second->complete();
    first->complete();

    QCOMPARE(readFile(m_dir.filePath(QStringLiteral("x.zip"))), QByteArray("second"));
    QCOMPARE(readFile(m_dir.filePath(QStringLiteral("x (2).zip"))), QByteArray("first"));
    // Exactly the two finished files, so neither temporary file is left.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), 2);
    // Row 0 is the newer request, so the list keeps the order of starting and not that of
    // finishing.
    QCOMPARE(row(0)->findChild<QLabel *>(QStringLiteral("lblName"))->text(), QStringLiteral("x.zip"));
    QCOMPARE(row(1)->findChild<QLabel *>(QStringLiteral("lblName"))->text(), QStringLiteral("x (2).zip"));
}

void TestDownloads::closingWindowCancelsRunningTransfers()
{
    answerDialogWith(m_dir.filePath(QStringLiteral("x.zip")));
    const QPointer<FakeDownloadRequest> running = m_engine.request(QStringLiteral("x.zip"));
    QVERIFY(running);
    running->arrive("part", 8);
    QVERIFY(m_engine.handling());

    m_status.reset();
    // Destroys Downloads with the window; m_downloads must not be used after this. The resets in
    // cleanup() then find null pointers and do nothing.
    m_window.reset();

    QVERIFY(!running);
    QCOMPARE(m_engine.ended, QList<DownloadRequest::State>{DownloadRequest::State::Cancelled});
    // The engine outlives the window here, so a handler left behind would call into a destroyed
    // object on the next download.
    QVERIFY(!m_engine.handling());
    QVERIFY(QDir(m_dir.path()).isEmpty());
}

void TestDownloads::closingAsksWhileTransfersRun_data()
{
    QTest::addColumn<int>("running");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("answer");   // MessageAnswer given to a question
    QTest::addColumn<bool>("mayClose");
    // No is lined up although nothing should be asked, so a needless question would turn the
    // result to false and show up.
    QTest::newRow("nothing running: no question") << 0 << 1 << int(MessageAnswer::No) << true;
    QTest::newRow("two running, 否") << 2 << 1 << int(MessageAnswer::No) << false;
    QTest::newRow("one running, 是") << 1 << 0 << int(MessageAnswer::Yes) << true;
}

void TestDownloads::closingAsksWhileTransfersRun()
{
    QFETCH(int, running);
    QFETCH(int, finished);
    QFETCH(int, answer);
    QFETCH(bool, mayClose);
    QList<QPointer<FakeDownloadRequest>> requests;
    // The first requests keep running and the rest complete. With 2 running and 1 finished, f0.zip
    // and f1.zip go on while f2.zip is done. Distinct names keep the numbering out of this test.
    for (int i = 0; i < running + finished; ++i) {
        answerDialogWith(m_dir.filePath(QStringLiteral("f%1.zip").arg(i)));
        requests.append(m_engine.request(QStringLiteral("f%1.zip").arg(i)));
        QVERIFY(requests.last());
        requests.last()->arrive("part", 8);
        if (i >= running)
            requests.last()->complete();
    }
    // Clears what earlier rows showed before the new answer is queued, so that shown() below holds
    // only this question.
    MessageBoxScript::reset();
    MessageBoxScript::answerNext(MessageAnswer(answer));
    QCOMPARE(m_downloads->mayClose(), mayClose);
    const QList<MessageBoxScript::Shown> shown = MessageBoxScript::shown();
    if (running == 0) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        // The question counts running transfers only: 2 in the second row, although three are
        // listed.
        QCOMPARE(shown.first().text, QStringLiteral("有 %1 个下载正在进行。确实要退出并取消这些下载吗？").arg(running));
        QCOMPARE(shown.first().buttons, MessageButtons::YesNo);
    }
    // Answering keeps everything as it was: the transfers run on until the window goes.
    for (int i = 0; i < running; ++i)
        QVERIFY(requests.at(i) && requests.at(i)->state() == DownloadRequest::State::InProgress);
}

// Widgets need a QApplication, which this main creates; the guiless variant would not do.
QTEST_MAIN(TestDownloads)

#include "tst_downloads.moc"
