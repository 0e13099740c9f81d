#pragma once

#include <QObject>
#include <QPageLayout>
#include <QPointer>

#include <memory>
#include <optional>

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
// paper the printer offers first, until page setup changes them. Page setup and preview
// swallow failures; a print that comes to nothing (no printer, a printer that refuses) is
// told in a notice, since nothing else would show that no page came out.
class PrintCommands : public QObject
{
    Q_OBJECT
public:
    PrintCommands(PageWindows &pages, commands::ActionManager &actions, QWidget &window, QObject *parent = nullptr);
    ~PrintCommands() override;

    // A printer on the default device, set to the print options.
    std::unique_ptr<QPrinter> newPrinter() const;
    // Hands the document to the printer, which is kept until the engine is done with it. One
    // print runs at a time: false while another is running.
    bool PrintDocument(WebBrowser *browser, std::unique_ptr<QPrinter> printer);

private:
    void actPageSetupExecute();
    void actPrintPreviewExecute();
    void actPrintDlgExecute();
    void actPrintExecute();
    bool printing() const;

    PageWindows &m_pages;
    QWidget &m_window;
    // Set by page setup; until then each printer gets the defaults on its own paper.
    std::optional<QPageLayout> m_layout;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<WebBrowser> m_printingBrowser;
};

} // namespace document
