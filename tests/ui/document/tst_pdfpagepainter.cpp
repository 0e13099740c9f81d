#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "ui/document/PdfPagePainter.h"

namespace {

constexpr int MarkPoints = 36;

// A document as the engine lays it out for a printer: pages of the layout, nothing painted
// outside the margins, no background, a black square at the body's top left corner and one
// at its bottom right.
QByteArray sourcePdf(const QPageLayout &layout, int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(layout);
    const QRect body = layout.paintRectPoints();
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.fillRect(0, 0, MarkPoints, MarkPoints, Qt::black);
        painter.fillRect(body.width() - MarkPoints, body.height() - MarkPoints, MarkPoints, MarkPoints, Qt::black);
    }
    painter.end();
    return bytes;
}

// A printed page as it looks on paper: what the PDF leaves unpainted is white.
QImage onPaper(QPdfDocument &pdf, int page, QSize size)
{
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, pdf.render(page, size));
    return paper;
}

bool dark(const QImage &image, QPoint point)
{
    return qGray(image.pixel(point)) < 128;
}

// Whether anything is painted in the part of the band.
bool inked(const QImage &image, const QRect &band)
{
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

const document::PrintedDocument Printed{QStringLiteral("Printed title"), QStringLiteral("http://print.test/page"),
                                        QStringLiteral("2024/3/9")};

} // namespace

class TestPdfPagePainter : public QObject
{
    Q_OBJECT
private slots:
    void pagesKeepTheirPlaceUnderAHeaderAndFooter_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QList<int>>("printed");

        const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.75, 0.75, 0.75, 0.75),
                                 QPageLayout::Inch);
        const QPageLayout a4Wide(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(1.0, 0.5, 0.25, 0.75),
                                 QPageLayout::Inch);
        QTest::newRow("letter, portrait, the print options") << letter << 2 << QString() << QList<int>{1, 2};
        QTest::newRow("A4, landscape, uneven margins") << a4Wide << 3 << QString() << QList<int>{1, 2, 3};
        QTest::newRow("a range keeps the numbers") << letter << 3 << QStringLiteral("2-3") << QList<int>{2, 3};
    }
    void pagesKeepTheirPlaceUnderAHeaderAndFooter()
    {
        QFETCH(QPageLayout, layout);
        QFETCH(int, pages);
        QFETCH(QString, range);
        QFETCH(QList<int>, printed);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(300);
        QVERIFY(printer.setPageLayout(layout));
        if (!range.isEmpty()) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(QPageRanges::fromString(range));
        }
        QCOMPARE(document::pdfPageLayout(printer).margins(QPageLayout::Inch), layout.margins(QPageLayout::Inch));

        QVERIFY(document::paintPdf(sourcePdf(document::pdfPageLayout(printer), pages), printer, Printed));

        QPdfDocument out;
        QCOMPARE(out.load(path), QPdfDocument::Error::None);
        QCOMPARE(out.pageCount(), printed.size());
        const QRect paper = layout.fullRectPoints();
        const QRect body = layout.paintRectPoints();
        for (int i = 0; i < printed.size(); ++i) {
            QCOMPARE(out.pagePointSize(i).toSize(), paper.size());
            const QString text = out.getAllText(i).text();
            QVERIFY2(text.contains(Printed.title), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(printed.at(i)).arg(pages)), qPrintable(text));
            QVERIFY2(text.contains(Printed.address), qPrintable(text));
            QVERIFY2(text.contains(Printed.date), qPrintable(text));

            // At the paper's own scale the marks stand where the engine put them, the rest of
            // the body is white paper, and the header and footer sit in the margins beside them.
            const QImage image = onPaper(out, i, paper.size());
            const int mark = MarkPoints / 2;
            QVERIFY(dark(image, body.topLeft() + QPoint(mark, mark)));
            QVERIFY(dark(image, body.bottomRight() - QPoint(mark, mark)));
            QVERIFY(!dark(image, body.topLeft() + QPoint(MarkPoints + mark, mark)));
            QVERIFY(!dark(image, body.center()));
            QVERIFY(!dark(image, body.topLeft() + QPoint(-mark, mark)));
            const QRect header(body.left(), 0, body.width(), body.top());
            const QRect footer(body.left(), body.bottom() + 1, body.width(), paper.height() - body.bottom() - 1);
            const int side = body.width() / 4;
            QVERIFY(inked(image, header.adjusted(0, 0, -3 * side, 0)));
            QVERIFY(inked(image, header.adjusted(3 * side, 0, 0, 0)));
            QVERIFY(inked(image, footer.adjusted(0, 0, -3 * side, 0)));
            QVERIFY(inked(image, footer.adjusted(3 * side, 0, 0, 0)));
            QVERIFY(!inked(image, header.adjusted(side + side / 2, 0, -side - side / 2, 0)));
        }
    }

    void nothingToPrintStartsNoPrint_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("range");
        const QPageLayout layout = QPrinter().pageLayout();
        QTest::newRow("empty answer") << QByteArray() << QString();
        QTest::newRow("not a PDF") << QByteArray("<html><body>page</body></html>") << QString();
        QTest::newRow("a cut-off PDF") << sourcePdf(layout, 2).left(200) << QString();
        QTest::newRow("a range past the end") << sourcePdf(layout, 2) << QStringLiteral("3-4");
    }
    void nothingToPrintStartsNoPrint()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(QString, range);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (!range.isEmpty()) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(QPageRanges::fromString(range));
        }
        QVERIFY(!document::paintPdf(pdf, printer, Printed));
        QVERIFY(!QFile::exists(path));
    }

    void aPrinterThatCannotStartFails()
    {
        QTemporaryDir folder;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("missing/out.pdf")));
        QVERIFY(!document::paintPdf(sourcePdf(printer.pageLayout(), 1), printer, Printed));
    }
};

QTEST_MAIN(TestPdfPagePainter)
#include "tst_pdfpagepainter.moc"
