#include "PrintCommands.h"

#include <QAction>
#include <QDate>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include "DocumentReady.h"
#include "PageHeaderFooter.h"
#include "pages/browser/WebBrowser.h"
#include "platform/MessageBox.h"
#include "core/commands/ActionManager.h"
#include "core/texts/SharedTexts.h"

namespace document {

namespace {

constexpr double MarginInches = 0.75;
constexpr int PrintResolution = 300;

// The print options on the paper the printer offers first.
QPageLayout defaultPageLayout(const QPrinter &printer)
{
    return QPageLayout(printer.pageLayout().pageSize(), QPageLayout::Portrait,
                       QMarginsF(MarginInches, MarginInches, MarginInches, MarginInches), QPageLayout::Inch);
}

// What the header and footer name, as the page stands when the print starts.
PrintedDocument printedDocument(const WebBrowser &browser)
{
    return {browser.LocationName(), browser.LocationURL(),
            document::printedDate(QDate::currentDate())};
}

} // namespace

QString printFailureText(bool printerFound)
{
    return printerFound ? QStringLiteral("页面没有打印出来：打印机无法打印。")
                        : QStringLiteral("页面没有打印出来：没有找到可用的打印机。");
}

PrintCommands::PrintCommands(PageWindows &pages, commands::ActionManager &actions, QWidget &window, QObject *parent)
    : QObject(parent), m_pages(pages), m_window(window)
{
    const auto documentReady = [this](QAction *action) { actDocUpdate(m_pages, action); };
    actions.attach(QStringLiteral("actPageSetup"), [this] { actPageSetupExecute(); }, documentReady);
    actions.attach(QStringLiteral("actPrintPreview"), [this] { actPrintPreviewExecute(); }, documentReady);
    actions.attach(QStringLiteral("actPrintDlg"), [this] { actPrintDlgExecute(); }, documentReady);
    actions.attach(QStringLiteral("actPrint"), [this] { actPrintExecute(); }, documentReady);
}

PrintCommands::~PrintCommands()
{
    if (m_waitCursor)
        QGuiApplication::restoreOverrideCursor();
}

std::unique_ptr<QPrinter> PrintCommands::newPrinter() const
{
    auto printer = std::make_unique<QPrinter>();
    // The pages go to the printer as pictures: sharp enough on paper, without the hundreds of
    // megabytes a page at the printer's highest resolution would take.
    printer->setResolution(PrintResolution);
    printer->setPageLayout(m_layout ? *m_layout : defaultPageLayout(*printer));
    return printer;
}

bool PrintCommands::printing() const
{
    return m_printer != nullptr;
}

bool PrintCommands::PrintDocument(WebBrowser *browser, std::unique_ptr<QPrinter> printer)
{
    if (!browser || printing())
        return false;
    m_printer = std::move(printer);
    layOut(*browser, &PrintCommands::pdfArrived);
    return true;
}

void PrintCommands::layOut(WebBrowser &browser, void (PrintCommands::*arrived)(const QByteArray &))
{
    m_document = printedDocument(browser);
    // The engine answers once, perhaps while the page is being destroyed; the answer is taken
    // up on a later turn of the event loop, away from the engine and the page.
    browser.PrintToPdf(pdfPageLayout(*m_printer), [self = QPointer(this), arrived](const QByteArray &pdf) {
        if (self)
            QMetaObject::invokeMethod(
                self.data(), [self, arrived, pdf] { (self->*arrived)(pdf); }, Qt::QueuedConnection);
    });
}

void PrintCommands::pdfArrived(const QByteArray &pdf)
{
    m_painter = std::make_unique<PdfPagePainter>(*m_printer, m_document);
    if (!m_painter->begin(pdf)) {
        finishPrint(false);
        return;
    }
    paintNextPage();
}

void PrintCommands::paintNextPage()
{
    m_painter->paintNextPage();
    // A page takes a tenth of a second or so: one page a turn keeps the window answering
    // through a long document.
    if (!m_painter->atEnd())
        QTimer::singleShot(0, this, &PrintCommands::paintNextPage);
    else
        finishPrint(m_painter->end());
}

void PrintCommands::finishPrint(bool printed)
{
    // Without a printer of the system the toolkit hands out one with neither a name nor a
    // file to write to.
    const bool printerFound = !m_printer->printerName().isEmpty() || !m_printer->outputFileName().isEmpty();
    m_painter.reset();
    m_printer.reset();
    if (!printed)
        platform::messageBox(texts::ApplicationTitle, printFailureText(printerFound),
                             platform::MessageIcon::Information, platform::MessageButtons::Ok, &m_window);
    emit printFinished(printed);
}

void PrintCommands::actPageSetupExecute()
{
    if (!documentBrowser(m_pages))
        return;
    const std::unique_ptr<QPrinter> printer = newPrinter();
    QPageSetupDialog dialog(printer.get(), &m_window);
    if (dialog.exec() == QDialog::Accepted)
        m_layout = printer->pageLayout();
}

void PrintCommands::actPrintPreviewExecute()
{
    WebBrowser *browser = documentBrowser(m_pages);
    if (!browser || printing())
        return;
    // The preview wants its pages painted as it asks for them, while the engine lays the
    // document out in the background: so the pages are laid out first, and the preview opens
    // once they are ready.
    m_printer = newPrinter();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    layOut(*browser, &PrintCommands::previewArrived);
}

void PrintCommands::previewArrived(const QByteArray &pdf)
{
    QGuiApplication::restoreOverrideCursor();
    m_waitCursor = false;
    const std::unique_ptr<QPrinter> printer = std::move(m_printer);
    QPrintPreviewDialog preview(printer.get(), &m_window);
    // The preview asks again whenever its setup changes; each time it gets the same pages.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [pdf, document = m_document](QPrinter *target) { paintPdf(pdf, *target, document); });
    preview.exec();
}

void PrintCommands::actPrintDlgExecute()
{
    const QPointer<WebBrowser> browser = documentBrowser(m_pages);
    if (!browser || printing())
        return;
    std::unique_ptr<QPrinter> printer = newPrinter();
    QPrintDialog dialog(printer.get(), &m_window);
    // The page may have gone while the dialog was open.
    if (dialog.exec() == QDialog::Accepted && browser)
        PrintDocument(browser, std::move(printer));
}

void PrintCommands::actPrintExecute()
{
    PrintDocument(activeBrowser(m_pages), newPrinter());
}

} // namespace document
