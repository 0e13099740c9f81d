#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "MainWindowFixture.h"

// The caption buttons of a maximized page act on the maximized page the user sees, not on a
// minimized one that keeps its maximized flag.
class TestCaptionButtons : public QObject
{
    Q_OBJECT
private slots:
    void aMinimizedPageIsPassedOver_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("restore") << "fsbRestore";
        QTest::newRow("close") << "fsbClose";
    }
    void aMinimizedPageIsPassedOver()
    {
        QFETCH(QString, button);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow(
            {QStringLiteral("Maximized=否"), QStringLiteral("Width=700"), QStringLiteral("Height=500")});
        QPointer<TfrmPage> shown = window->services().pages.OpenPage(false, true);
        TfrmPage *minimized = window->services().pages.OpenPage(false, true);
        QVERIFY(shown->IsMaximized() && minimized->IsMaximized());
        auto *pnlSystem = window->findChild<QWidget *>(QStringLiteral("pnlSystem"));

        pnlSystem->findChild<QToolButton *>(QStringLiteral("fsbMinimize"))->click();
        QTRY_VERIFY(minimized->isMinimized());
        QVERIFY(minimized->IsMaximized());
        QVERIFY(pnlSystem->isVisible());

        pnlSystem->findChild<QToolButton *>(button)->click();
        if (button == QLatin1String("fsbClose")) {
            QTRY_COMPARE(window->services().pages.count(), 1);
            QTRY_VERIFY(!shown);
        } else {
            QTRY_VERIFY(!shown->IsMaximized());
            QCOMPARE(window->services().pages.count(), 2);
        }
        QVERIFY(minimized->isMinimized());
        // A minimized page must not outlive the main window it reports to.
        minimized->close();
    }
};

POMELO_WINDOW_TEST_MAIN(TestCaptionButtons)
#include "tst_captionbuttons.moc"
