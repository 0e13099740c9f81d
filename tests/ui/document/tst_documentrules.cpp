#include <QTest>

#include "ui/document/DocumentRules.h"

class TestDocumentRules : public QObject
{
    Q_OBJECT
private slots:
    void suggestedNameStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "新闻 首页" << "新闻 首页";
        QTest::newRow("separators") << "../../etc/passwd" << ".._.._etc_passwd";
        QTest::newRow("reserved characters") << "a\\b:c*d?e\"f<g>h|i" << "a_b_c_d_e_f_g_h_i";
        QTest::newRow("control characters") << "line\nbreak\ttab" << "line_break_tab";
        QTest::newRow("dots alone") << ".." << "网页";
        QTest::newRow("blank") << "   " << "网页";
    }
    void suggestedNameStaysInTheFolder()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(document::suggestedFileName(title), name);
    }

    void savePathGetsTheFormatsExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("path");
        QTest::newRow("complete, bare") << "/tmp/page" << int(WebBrowser::SaveComplete) << "/tmp/page.htm";
        QTest::newRow("archive, bare") << "/tmp/page" << int(WebBrowser::SaveArchive) << "/tmp/page.mht";
        QTest::newRow("own extension kept") << "/tmp/page.html" << int(WebBrowser::SaveArchive) << "/tmp/page.html";
        QTest::newRow("dotted folder") << "/tmp/v1.2/page" << int(WebBrowser::SaveHtmlOnly) << "/tmp/v1.2/page.htm";
    }
    void savePathGetsTheFormatsExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(int, format);
        QFETCH(QString, path);
        QCOMPARE(document::savePath(chosen, WebBrowser::SaveFormat(format)), path);
        QCOMPARE(document::saveFormatOf(document::saveFilters().at(format)), WebBrowser::SaveFormat(format));
    }
};

QTEST_GUILESS_MAIN(TestDocumentRules)
#include "tst_documentrules.moc"
