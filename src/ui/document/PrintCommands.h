#pragma once

#include <QObject>
#include <QPageLayout>
#include <QPointer>

#include <memory>
#include <optional>

#include "PdfPagePainter.h"

class PageWindows;
class QPrinter;
class QWidget;
class WebBrowser;
namespace commands { class ActionManager; }

namespace document {

// The notice for a print that came to nothing.
QString printFailureText(bool printerFound);

// Page setup, print preview and printing with and without the print dialog. Every print
// starts from the same options: 0.75-inch margins on all four sides, portrait, on the
// paper the printer offers first, until page setup changes them. Each page carries the
// page's title and "Page 1 of 3" above, its address and the date below. Page setup and
// preview swallow failures; a print that comes to nothing (no printer, a printer that
// refuses, a page the engine could not lay out) is told in a notice, since nothing else
// would show that no page came out.
class PrintCommands : public QObject
{
    Q_OBJECT
public:
    PrintCommands(PageWindows &pages, commands::ActionManager &actions, QWidget &window, QObject *parent = nullptr);
    ~PrintCommands() override;

    // A printer on the default device, set to the print options.
    std::unique_ptr<QPrinter> newPrinter() const;
    // Prints the document on the printer, which is kept until the last page is out. One
    // print runs at a time: false while another is running.
    bool PrintDocument(WebBrowser *browser, std::unique_ptr<QPrinter> printer);

signals:
    // A print that PrintDocument started has ended, with pages or without.
    void printFinished(bool printed);

private:
    void actPageSetupExecute();
    void actPrintPreviewExecute();
    void actPrintDlgExecute();
    void actPrintExecute();
    bool printing() const;
    // Asks the engine to lay the document out for the printer under way; `arrived` takes the
    // PDF up on a later turn of the event loop.
    void layOut(WebBrowser &browser, void (PrintCommands::*arrived)(const QByteArray &));
    void pdfArrived(const QByteArray &pdf);
    void previewArrived(const QByteArray &pdf);
    void paintNextPage();
    void finishPrint(bool printed);

    PageWindows &m_pages;
    QWidget &m_window;
    // Set by page setup; until then each printer gets the defaults on its own paper.
    std::optional<QPageLayout> m_layout;
    // The print or preview under way: its printer, what its pages name, its painter once the
    // engine has laid the document out.
    std::unique_ptr<QPrinter> m_printer;
    PrintedDocument m_document;
    std::unique_ptr<PdfPagePainter> m_painter;
    // The wait cursor shows while a preview's pages are laid out.
    bool m_waitCursor = false;
};

} // namespace document
