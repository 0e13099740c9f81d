/*
 * Drives a print from the command down to its outcome, with a fake browser in the engine's place.
 * The test hands the print a printer, then answers for the engine with PDF bytes, with something
 * unusable or by closing the page, and waits for printFinished. The signal's flag, the scripted
 * message boxes and the written PDF are then compared with the row's expectation. The signal spy
 * has to exist before the print starts, and the engine's answer has to come after the browser has
 * recorded the print, since it is built from the layout recorded there.
 */
#include <QAction>
#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "MainWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "ui/document/DocumentCommands.h"
#include "ui/document/PrintCommands.h"
#include "tests/support/WindowPart.h"

namespace {

// What the engine makes of a page of text: pages of the layout it was asked for.
QByteArray enginePdf(const QPageLayout &layout, int pages)
{
    // The painter writes through the writer and the buffer into these bytes, so the buffer must be
    // open before the writer is used.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // A new writer already stands on its first page, so two pages need just one newPage().
        // Calling it for page 0 too would leave a blank sheet in front.
        if (page > 0)
            writer.newPage();
        painter.drawText(QPoint(100, 100), QStringLiteral("body"));
    }
    // Ending the painter completes the PDF. Returned earlier, the bytes would lack the closing
    // parts a reader needs to load them.
    painter.end();
    return bytes;
}

// The ways a print can end from the engine's side. PageClosed is the one where no answer is given
// at all, and the print must still report its end.
enum class Answer { Pages, Empty, NotAPdf, PageClosed };

} // namespace

// What the user learns after printing: a print that came to nothing is told, a finished print
// says nothing. The engine's answer comes later, or never once the page has gone.
class TestPrintOutcome : public QObject
{
    Q_OBJECT
private slots:
    void aFailedPrintIsTold_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("printed");
        QTest::newRow("pages") << Answer::Pages << "out.pdf" << true;
        QTest::newRow("no pages from the engine") << Answer::Empty << "out.pdf" << false;
        QTest::newRow("something else than a PDF") << Answer::NotAPdf << "out.pdf" << false;
        QTest::newRow("page closed before the answer") << Answer::PageClosed << "out.pdf" << false;
        // Here the engine's answer is good and the printer fails: the temporary folder has no
        // "missing" sub-folder, so the output file cannot be created.
        QTest::newRow("a printer that cannot start") << Answer::Pages << "missing/out.pdf" << false;
    }
    void aFailedPrintIsTold()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, output);
        QFETCH(bool, printed);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *page = window->services().pages.OpenPage(false, true);
        FakeWebBrowser *browser = MainWindowFixture::fake(page);
        browser->finishNavigation(QStringLiteral("http://print.test/"), QStringLiteral("打印 Print"));
        document::PrintCommands &printing = windowPart<document::DocumentCommands>(*window).printing();
        QTemporaryDir folder;
        // The test sets the printer up while it owns it and then gives it away to PrintDocument,
        // so it must not be used after that call. The output is later read back by its path.
        std::unique_ptr<QPrinter> printer = printing.newPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.filePath(output));

        QSignalSpy finished(&printing, &document::PrintCommands::printFinished);
        QVERIFY(printing.PrintDocument(browser, std::move(printer)));
        QCOMPARE(browser->calls.printed.size(), 1);
        switch (answer) {
        case Answer::Pages:
            QVERIFY(browser->finishPrint(enginePdf(browser->calls.printed.first(), 2)));
            break;
        case Answer::Empty:
            QVERIFY(browser->finishPrint(QByteArray()));
            break;
        case Answer::NotAPdf:
            QVERIFY(browser->finishPrint("<html><body>print</body></html>"));
            break;
        case Answer::PageClosed:
            QVERIFY(page->close());
            break;
        }
        // wait() succeeds on a signal that arrives while it runs its event loop. One emitted
        // directly inside finishPrint() or close() would have come too early and let it time out.
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().toBool(), printed);

        const auto shown = platform::MessageBoxScript::shown();
        // One notice per failed print: a second box for the same failure breaks the test as much
        // as a missing one does.
        QCOMPARE(shown.size(), printed ? 0 : 1);
        if (!printed) {
            QCOMPARE(shown.first().caption, QStringLiteral("Pomelo 6.5"));
            QCOMPARE(shown.first().icon, platform::MessageIcon::Information);
            QCOMPARE(shown.first().text, document::printFailureText(true));
        } else {
            QPdfDocument out;
            QCOMPARE(out.load(folder.filePath(output)), QPdfDocument::Error::None);
            QCOMPARE(out.pageCount(), 2);
            // Page indexes start at 0, so this is the second page. Title, page count and address
            // are not in the engine's "body" text, so finding them proves the print added them.
            const QString text = out.getAllText(1).text();
            QVERIFY2(text.contains(QStringLiteral("打印 Print")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Page 2 of 2")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("http://print.test/")), qPrintable(text));
        }

        // The printer is free again either way.
        if (answer != Answer::PageClosed) {
            // The command's state is refreshed before it is triggered, because a disabled action
            // ignores trigger(). A second recorded print shows that the first one no longer blocks
            // it. The row with the closed page is left out, as its browser went with the page.
            window->services().actions.updateActions();
            window->services().actions.action(QStringLiteral("actPrint"))->trigger();
            QCOMPARE(browser->calls.printed.size(), 2);
        }
    }

    // Printing at once goes to the system's printer; without one the notice says so.
    void theReasonNamesAMissingPrinter()
    {
        // A default QPrinter takes the system's default printer, and its name is empty when there
        // is none. On a machine with a printer the test would put paper through it, hence the
        // skip.
        if (!QPrinter().printerName().isEmpty())
            QSKIP("This machine has a printer, which the test leaves alone.");
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        FakeWebBrowser *browser = MainWindowFixture::fake(window->services().pages.OpenPage(false, true));
        browser->finishNavigation(QStringLiteral("http://print.test/"), QStringLiteral("Print"));

        QSignalSpy finished(&windowPart<document::DocumentCommands>(*window).printing(), &document::PrintCommands::printFinished);
        window->services().actions.updateActions();
        window->services().actions.action(QStringLiteral("actPrint"))->trigger();
        // The engine delivers a valid page, so the lack of a printer is the one thing that can
        // make this print fail.
        QVERIFY(browser->finishPrint(enginePdf(browser->calls.printed.first(), 1)));
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().toBool(), false);
        const auto shown = platform::MessageBoxScript::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, document::printFailureText(false));
        QVERIFY(shown.first().text.contains(QStringLiteral("没有找到可用的打印机")));
        // The reverse check: the text for the other case must not blame a missing printer, or the
        // two reasons could not be told apart.
        QVERIFY(!document::printFailureText(true).contains(QStringLiteral("没有找到可用的打印机")));
    }
};

POMELO_WINDOW_TEST_MAIN(TestPrintOutcome)
#include "tst_printoutcome.moc"
