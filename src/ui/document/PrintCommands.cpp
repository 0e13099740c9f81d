#include "PrintCommands.h"

#include <QAction>
#include <QEventLoop>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "DocumentReady.h"
#include "pages/browser/WebBrowser.h"
#include "pages/window/PageText.h"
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

PrintCommands::~PrintCommands() = default;

std::unique_ptr<QPrinter> PrintCommands::newPrinter() const
{
    auto printer = std::make_unique<QPrinter>();
    // The engine hands its pages over as pictures: sharp enough on paper, without the
    // hundreds of megabytes a page at the printer's highest resolution would take.
    printer->setResolution(PrintResolution);
    printer->setPageLayout(m_layout ? *m_layout : defaultPageLayout(*printer));
    return printer;
}

bool PrintCommands::printing() const
{
    return m_printer && m_printingBrowser;
}

bool PrintCommands::PrintDocument(WebBrowser *browser, std::unique_ptr<QPrinter> printer)
{
    if (!browser || printing())
        return false;
    m_printer = std::move(printer);
    m_printingBrowser = browser;
    // Queued: the engine may still hold the printer while it reports. A print that came to
    // nothing is told, or the user would take the silence for a printed page.
    connect(browser, &WebBrowser::OnPrintFinished, this, [this](bool success) {
        // Without a printer of the system the toolkit hands out one with neither a name nor a
        // file to write to.
        const bool printerFound = m_printer && (!m_printer->printerName().isEmpty()
                                                || !m_printer->outputFileName().isEmpty());
        m_printer.reset();
        m_printingBrowser = nullptr;
        if (!success)
            platform::messageBox(texts::ApplicationTitle, printFailureText(printerFound),
                                 platform::MessageIcon::Information, platform::MessageButtons::Ok, &m_window);
    }, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    browser->Print(m_printer.get());
    return true;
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
    QPointer<WebBrowser> browser = documentBrowser(m_pages);
    if (!browser || printing())
        return;
    const std::unique_ptr<QPrinter> printer = newPrinter();
    QPrintPreviewDialog preview(printer.get(), &m_window);
    // The preview wants its pages painted before the request returns; the engine prints in
    // the background, so the request waits for it.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [browser](QPrinter *target) {
        if (!browser)
            return;
        QEventLoop loop;
        bool finished = false;
        const auto finish = [&] {
            finished = true;
            loop.quit();
        };
        connect(browser, &WebBrowser::OnPrintFinished, &loop, finish);
        connect(browser, &QObject::destroyed, &loop, finish);
        browser->Print(target);
        if (!finished)
            loop.exec();
    });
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
