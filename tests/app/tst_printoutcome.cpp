#include <QAction>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>

#include "MainWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "ui/document/PrintCommands.h"

// What the user learns after printing at once: a print that came to nothing is told, a
// finished print says nothing.
class TestPrintOutcome : public QObject
{
    Q_OBJECT
private slots:
    void aFailedPrintIsTold_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("notices");
        QTest::newRow("printed") << true << 0;
        QTest::newRow("nothing printed") << false << 1;
    }
    void aFailedPrintIsTold()
    {
        QFETCH(bool, success);
        QFETCH(int, notices);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        FakeWebBrowser *browser = MainWindowFixture::fake(window->pageWindows().OpenPage(false, true));
        browser->finishNavigation(QStringLiteral("http://print.test/"), QStringLiteral("Print"));

        window->amMain().updateActions();
        window->amMain().action(QStringLiteral("actPrint"))->trigger();
        QCOMPARE(browser->calls.printed.size(), 1);
        emit browser->OnPrintFinished(success);
        QCoreApplication::processEvents();

        const auto shown = platform::MessageBoxScript::shown();
        QCOMPARE(shown.size(), notices);
        if (notices > 0) {
            QCOMPARE(shown.first().caption, QStringLiteral("Pomelo 6.5"));
            QCOMPARE(shown.first().icon, platform::MessageIcon::Information);
            // The reason follows the default printer of this machine, if it has one.
            QCOMPARE(shown.first().text, document::printFailureText(!QPrinter().printerName().isEmpty()));
        }
        // The printer is free again either way.
        window->amMain().action(QStringLiteral("actPrint"))->trigger();
        QCOMPARE(browser->calls.printed.size(), 2);
    }

    void theReasonNamesAMissingPrinter()
    {
        QVERIFY(document::printFailureText(false).contains(QStringLiteral("没有找到可用的打印机")));
        QVERIFY(!document::printFailureText(true).contains(QStringLiteral("没有找到可用的打印机")));
    }
};

POMELO_WINDOW_TEST_MAIN(TestPrintOutcome)
#include "tst_printoutcome.moc"
