#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "EngineWindowFixture.h"
#include "app/TfrmPomeloMain.h"
#include "core/commands/ActionManager.h"
#include "core/settings/Settings.h"
#include "pages/browser/engine/QtEngineServices.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "pages/window/TfrmPage.h"
#include "platform/Codepage.h"
#include "platform/WriteFailure.h"
#include "tests/support/EngineTestMain.h"
#include "tests/support/TestHttpServer.h"

namespace {

// Presses OK on every message box soon after it shows, as a user would, and notes its text.
// The boxes are real: while one is open its own event loop runs, the engine's work included.
class BoxCloser : public QObject
{
public:
    BoxCloser()
    {
        m_timer.callOnTimeout(this, &BoxCloser::closeShownBox);
        m_timer.start(50);
    }
    QStringList texts;

private:
    void closeShownBox()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts.append(box->text());
            box->button(QMessageBox::Ok)->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            // Without settings to read the start asks and shows the tips, as a first start
            // does; the user closes them from the title bar, which writes nothing.
            dialog->reject();
        }
    }
    QTimer m_timer;
};

// When pomelo.ini stops taking writes.
enum class Refusal { FileIsFolder, ReadOnlyFile, ReadOnlyWhilePagesOpen };

constexpr QFile::Permissions ReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

} // namespace

// pomelo.ini that cannot be written, over real pages: a page's script opens a window, which
// the page window maximizes inside the engine's navigation callback; the write it makes there
// fails, is told once and the page loads.
class TestWriteFailuresEngine : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_server->route("/opener", "<html><head><title>Opener</title></head><body>"
                                   "<script>window.open('/target');</script></body></html>");
        m_server->route("/target", "<html><head><title>Target</title></head><body>target</body></html>");
    }
    void cleanup() { m_server.reset(); }

    void scriptWindowLoads_data()
    {
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("pomelo.ini is a folder") << Refusal::FileIsFolder;
        QTest::newRow("read-only pomelo.ini") << Refusal::ReadOnlyFile;
        QTest::newRow("read-only once pages are open") << Refusal::ReadOnlyWhilePagesOpen;
    }
    void scriptWindowLoads()
    {
        QFETCH(Refusal, refusal);
        QTemporaryDir folder;
        settings::setAppFolder(folder.path() + QLatin1Char('/'));
        const QString iniPath = folder.filePath(QStringLiteral("pomelo.ini"));
        if (refusal == Refusal::FileIsFolder) {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("pomelo.ini")));
        } else {
            QFile file(iniPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(platform::toCp936(QStringLiteral("[Pomelo Settings]\r\nShowTips=否\r\nCheckDefault=否\r\n"
                                                        "StartsWithHomePage=否\r\nStopAutoPopup=否\r\n")));
        }
        if (refusal == Refusal::ReadOnlyFile)
            QVERIFY(QFile::setPermissions(iniPath, ReadOnly));

        BoxCloser boxes;
        QtEngineServices engine;
        TfrmPomeloMain window([] { return std::unique_ptr<WebBrowser>(createQtWebBrowser(nullptr)); }, engine);
        window.resize(1000, 700);
        window.show();
        QSignalSpy finished(&window, &TfrmPomeloMain::startFinished);
        window.startDeferred();
        QVERIFY(finished.wait(LoadTimeout));
        if (refusal == Refusal::FileIsFolder) {
            // The blocker's switch, turned off by the user: held in memory.
            QAction *stopPopup = window.services().actions.action(QStringLiteral("actStopPopup"));
            QVERIFY(stopPopup->isChecked());
            stopPopup->trigger();
            QVERIFY(!window.services().preferences.values().StopAutoPopup);
            QCOMPARE(settings::ReadSetting(settings::keys::StopAutoPopup), false);
        }

        TfrmPage *opener = window.services().pages.OpenPage(false, true);
        const int pagesBefore = window.services().pages.count();
        if (refusal == Refusal::ReadOnlyWhilePagesOpen) {
            QVERIFY(boxes.texts.isEmpty());
            QVERIFY(QFile::setPermissions(iniPath, ReadOnly));
        }
        window.services().pages.NavigatePage(opener, m_server->url("/opener"));

        QTRY_COMPARE_WITH_TIMEOUT(window.services().pages.count(), pagesBefore + 1, LoadTimeout);
        TfrmPage *target = window.services().pages.activePage();
        QVERIFY(target != opener);
        QTRY_COMPARE_WITH_TIMEOUT(target->Url(), m_server->url("/target"), LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(target->TabCaption(), QStringLiteral("Target"), LoadTimeout);
        QVERIFY(target->IsMaximized());
        QCOMPARE(boxes.texts, QStringList{platform::writeFailureText(iniPath)});
        QCOMPARE(settings::ReadSetting(settings::keys::OpenMax), true);
    }

private:
    std::unique_ptr<TestHttpServer> m_server;
};

POMELO_ENGINE_TEST_MAIN(TestWriteFailuresEngine)

#include "tst_writefailures_engine.moc"
