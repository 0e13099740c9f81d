#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QRect>
#include <QString>

class QPrinter;

namespace document {

// What the header and footer of every printed page name.
struct PrintedDocument
{
    QString title;
    QString address;
    QString date;
};

// The layout the engine lays the document out on for the printer: its paper, orientation and
// margins, so that the body fills the space inside the margins.
QPageLayout pdfPageLayout(const QPrinter &printer);

// Paints a document that the engine laid out as PDF on pdfPageLayout onto the printer, one page
// at a time: the body inside the margins as a picture at the printer's resolution, the header in
// the top margin and the footer in the bottom margin. Of the pages only those in the printer's
// page range come out; each keeps its number in the whole document.
class PdfPagePainter
{
public:
    PdfPagePainter(QPrinter &printer, PrintedDocument document);
    ~PdfPagePainter();
    PdfPagePainter(const PdfPagePainter &) = delete;
    PdfPagePainter &operator=(const PdfPagePainter &) = delete;

    // Reads the PDF and starts painting: false when it holds no page to print or the printer
    // does not start.
    bool begin(const QByteArray &pdf);
    bool atEnd() const { return m_next == m_pages.size(); }
    // Paints the next page; only after begin and before atEnd.
    void paintNextPage();
    // Finishes the print: false when the printer could not finish it.
    bool end();

private:
    QPrinter &m_printer;
    const PrintedDocument m_document;
    QBuffer m_bytes;
    QPdfDocument m_pdf;
    QList<int> m_pages;     // the pages to print, counted from 0
    qsizetype m_next = 0;
    QRect m_paper;          // in the painter's coordinates: printer pixels from the paper's corner
    QRect m_body;
    QPainter m_painter;
};

// Paints every page at once, as a preview asks: false when nothing could be printed.
bool paintPdf(const QByteArray &pdf, QPrinter &printer, const PrintedDocument &document);

} // namespace document
