#include "PdfPagePainter.h"

#include "PageHeaderFooter.h"

#include <QGuiApplication>
#include <QPdfDocumentRenderOptions>
#include <QPrinter>

#include <algorithm>
#include <utility>

namespace document {

namespace {

constexpr double HeaderFooterPointSize = 9;

// The body of a page as the printer gets it: drawn on white paper, without an alpha channel,
// so that the printer needs no transparency and blank parts stay white.
QImage bodyPicture(QPdfDocument &pdf, int page, const QRect &paper, const QRect &body)
{
    QPdfDocumentRenderOptions options;
    options.setScaledSize(paper.size());
    options.setScaledClipRect(body);
    QImage picture = pdf.render(page, body.size(), options);
    if (picture.hasAlphaChannel()) {
        QPainter whitePaper(&picture);
        whitePaper.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        whitePaper.fillRect(picture.rect(), Qt::white);
        whitePaper.end();
        picture.reinterpretAsFormat(QImage::Format_RGB32);
    }
    return picture;
}

// One header or footer line in its margin band. The right text (page number, date) keeps its
// room; a long left text is cut short rather than run into it. With a middle text each of the
// three gets a third.
void drawLine(QPainter &painter, const QRect &band, const HeaderFooterLine &line)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int gap = metrics.averageCharWidth() * 2;
    const auto elided = [&](const QString &text, int width) {
        return metrics.elidedText(text, Qt::ElideRight, std::max(width, 0));
    };
    QString left, centre, right;
    if (line.centre.isEmpty()) {
        right = elided(line.right, band.width());
        left = elided(line.left, band.width() - metrics.horizontalAdvance(right) - gap);
    } else {
        const int third = band.width() / 3 - gap;
        left = elided(line.left, third);
        centre = elided(line.centre, third);
        right = elided(line.right, third);
    }
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(band, flags | Qt::AlignLeft, left);
    painter.drawText(band, flags | Qt::AlignHCenter, centre);
    painter.drawText(band, flags | Qt::AlignRight, right);
}

} // namespace

QPageLayout pdfPageLayout(const QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    return layout;
}

PdfPagePainter::PdfPagePainter(QPrinter &printer, PrintedDocument document)
    : m_printer(printer), m_document(std::move(document))
{
}

PdfPagePainter::~PdfPagePainter() = default;

bool PdfPagePainter::begin(const QByteArray &pdf)
{
    m_bytes.setData(pdf);
    if (!m_bytes.open(QIODevice::ReadOnly))
        return false;
    m_pdf.load(&m_bytes);
    if (m_pdf.status() != QPdfDocument::Status::Ready)
        return false;
    const bool someOnly = m_printer.printRange() == QPrinter::PageRange && !m_printer.pageRanges().isEmpty();
    for (int page = 0; page < m_pdf.pageCount(); ++page) {
        if (!someOnly || m_printer.pageRanges().contains(page + 1))
            m_pages.append(page);
    }
    if (m_pages.isEmpty())
        return false;

    // The header and footer stand in the margins, which a printer leaves out of its page
    // unless it paints the full paper.
    m_printer.setFullPage(true);
    const QPageLayout layout = pdfPageLayout(m_printer);
    m_paper = layout.fullRectPixels(m_printer.resolution());
    m_body = layout.paintRectPixels(m_printer.resolution());
    if (!m_painter.begin(&m_printer))
        return false;
    QFont font = QGuiApplication::font();
    font.setPointSizeF(HeaderFooterPointSize);
    m_painter.setFont(font);
    return true;
}

void PdfPagePainter::paintNextPage()
{
    const int page = m_pages.at(m_next);
    if (m_next++ > 0)
        m_printer.newPage();
    m_painter.drawImage(m_body.topLeft(), bodyPicture(m_pdf, page, m_paper, m_body));

    const PrintedPage printed{m_document.title, m_document.address, m_document.date, page + 1, m_pdf.pageCount()};
    const QRect header(m_body.left(), m_paper.top(), m_body.width(), m_body.top() - m_paper.top());
    const QRect footer(m_body.left(), m_body.bottom() + 1, m_body.width(), m_paper.bottom() - m_body.bottom());
    drawLine(m_painter, header, expandPageCodes(PrintHeaderCodes, printed));
    drawLine(m_painter, footer, expandPageCodes(PrintFooterCodes, printed));
}

bool PdfPagePainter::end()
{
    return m_painter.end();
}

bool paintPdf(const QByteArray &pdf, QPrinter &printer, const PrintedDocument &document)
{
    PdfPagePainter painter(printer, document);
    if (!painter.begin(pdf))
        return false;
    while (!painter.atEnd())
        painter.paintNextPage();
    return painter.end();
}

} // namespace document
