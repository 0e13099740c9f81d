#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "tests/support/EngineTestMain.h"
#include "tests/support/TestHttpServer.h"
#include "EngineWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "ui/document/DocumentCommands.h"
#include "ui/document/PageHeaderFooter.h"
#include "ui/document/PrintCommands.h"
#include "tests/support/WindowPart.h"

namespace {

const QString Title = QStringLiteral("打印测试 Print test");
constexpr int PrintTimeout = 60000;

// Two pages' worth of text and more.
QByteArray longPage()
{
    QByteArray html = "<html><head><title>" + Title.toUtf8() + "</title></head><body>";
    for (int i = 1; i <= 120; ++i)
        html += "<p>Paragraph " + QByteArray::number(i) + " of a page that runs over several printed pages.</p>";
    return html + "</body></html>";
}

struct PrintWindow : EngineWindow
{
    document::PrintCommands &printing() const { return windowPart<document::DocumentCommands>(*window).printing(); }
    // The command as its menu item runs it: only when the idle pass left it enabled.
    void run(const char *name) const
    {
        window->services().actions.updateActions();
        window->services().actions.action(QLatin1String(name))->trigger();
    }

    // A printer of the print options that writes a PDF file.
    std::unique_ptr<QPrinter> filePrinter(const QString &path) const
    {
        std::unique_ptr<QPrinter> printer = printing().newPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    }
};

// The page as it looks on paper, at one pixel a point: what the PDF leaves unpainted is white.
QImage onPaper(QPdfDocument &pdf, int page)
{
    const QSize size = pdf.pagePointSize(page).toSize();
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, pdf.render(page, size));
    return paper;
}

// The engine views left as windows of their own.
QList<QWebEngineView *> views()
{
    QList<QWebEngineView *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *view = qobject_cast<QWebEngineView *>(widget))
            found.append(view);
    }
    return found;
}

bool inked(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                return true;
        }
    }
    return false;
}

} // namespace

// A real page printed through the engine: every page carries the title and its number above,
// the address and the date below, around the body laid out by the engine.
class TestPrintEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_server->route(QStringLiteral("/long"), longPage());
    }

    void printToAPdfFile()
    {
        PrintWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/long")));
        QVERIFY(page);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("page.pdf"));

        QSignalSpy finished(&w.printing(), &document::PrintCommands::printFinished);
        QVERIFY(w.printing().PrintDocument(page->WB(), w.filePrinter(path)));
        QVERIFY(finished.wait(PrintTimeout));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(platform::MessageBoxScript::shown().isEmpty());
        checkPrintedPages(path);
    }

    // The preview asks for its pages again whenever its setup changes; a request with a printer
    // that writes a file gives what printing gives.
    void previewPaintsTheSamePages()
    {
        PrintWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/long")));
        QVERIFY(page);
        QTemporaryDir folder;
        const QString printedPath = folder.filePath(QStringLiteral("printed.pdf"));
        const QString previewPath = folder.filePath(QStringLiteral("preview.pdf"));
        QSignalSpy finished(&w.printing(), &document::PrintCommands::printFinished);
        QVERIFY(w.printing().PrintDocument(page->WB(), w.filePrinter(printedPath)));
        QVERIFY(finished.wait(PrintTimeout));

        // The preview shows its pages first; then the file gets its own request.
        const std::unique_ptr<QPrinter> target = w.filePrinter(previewPath);
        int previewPages = -1;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = w.window->findChild<QPrintPreviewDialog *>();
            if (!dialog || !dialog->isVisible())
                return;
            const int pages = dialog->findChild<QPrintPreviewWidget *>()->pageCount();
            if (pages == 0 && waited.elapsed() < PrintTimeout)
                return;
            poll.stop();
            previewPages = pages;
            emit dialog->paintRequested(target.get());
            dialog->reject();
        });
        poll.start();
        w.run("actPrintPreview");
        QTRY_VERIFY_WITH_TIMEOUT(!poll.isActive(), PrintTimeout);

        QPdfDocument printed;
        QCOMPARE(printed.load(printedPath), QPdfDocument::Error::None);
        QCOMPARE(previewPages, printed.pageCount());
        checkPrintedPages(previewPath);
        QPdfDocument preview;
        QCOMPARE(preview.load(previewPath), QPdfDocument::Error::None);
        QCOMPARE(preview.pageCount(), printed.pageCount());
        for (int i = 0; i < printed.pageCount(); ++i)
            QCOMPARE(preview.getAllText(i).text(), printed.getAllText(i).text());
    }

    // The engine still answers for a page that closes before its pages are laid out.
    void aPageClosedWhilePrintingIsTold()
    {
        PrintWindow w;
        TfrmPage *page = w.open(m_server->url(QStringLiteral("/long")));
        QVERIFY(page);
        QTemporaryDir folder;

        QSignalSpy finished(&w.printing(), &document::PrintCommands::printFinished);
        QVERIFY(w.printing().PrintDocument(page->WB(), w.filePrinter(folder.filePath(QStringLiteral("page.pdf")))));
        QVERIFY(page->close());
        QVERIFY(finished.wait(PrintTimeout));
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(platform::MessageBoxScript::shown().size(), 1);
        QCOMPARE(platform::MessageBoxScript::shown().first().text, document::printFailureText(true));
        // What the engine kept of the page for its answer goes once the answer is in.
        QTRY_VERIFY_WITH_TIMEOUT(views().isEmpty(), PrintTimeout);
    }

    // Quitting right after a print: the page the engine still lays out goes before the profile,
    // which the end of the process releases (the engine would end the process if it went first).
    void quittingWhilePrintingOutlivesNoProfile()
    {
        {
            PrintWindow w;
            TfrmPage *page = w.open(m_server->url(QStringLiteral("/long")));
            QVERIFY(page);
            QTemporaryDir folder;
            QVERIFY(w.printing().PrintDocument(page->WB(), w.filePrinter(folder.filePath(QStringLiteral("page.pdf")))));
            w.quit();
        }
        QVERIFY(!QtWebBrowser::printsPending());
        QVERIFY(views().isEmpty());
    }

private:
    void checkPrintedPages(const QString &path)
    {
        QPdfDocument out;
        QCOMPARE(out.load(path), QPdfDocument::Error::None);
        const int count = out.pageCount();
        QVERIFY2(count >= 2, qPrintable(QString::number(count)));
        const QString first = out.getAllText(0).text();
        QVERIFY2(first.contains(Title), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("Page 1 of %1").arg(count)), qPrintable(first));
        const QString last = out.getAllText(count - 1).text();
        QVERIFY2(last.contains(QStringLiteral("Page %1 of %1").arg(count)), qPrintable(last));
        QVERIFY2(last.contains(m_server->url(QStringLiteral("/long"))), qPrintable(last));
        QVERIFY2(last.contains(document::printedDate(QDate::currentDate())), qPrintable(last));
        for (int i = 0; i < count; ++i) {
            const QSizeF size = out.pagePointSize(i);
            QVERIFY(size.height() > size.width());
            // The body is a picture of the laid-out text, inside the 0.75-inch margins.
            const QImage paper = onPaper(out, i);
            const QRect body = paper.rect().adjusted(54, 54, -54, -54);
            QVERIFY(inked(paper, body));
        }
    }

    std::unique_ptr<TestHttpServer> m_server;
};

POMELO_ENGINE_TEST_MAIN(TestPrintEngine)
#include "tst_print_engine.moc"
