#include <QTest>

#include "ui/document/PageHeaderFooter.h"

using document::HeaderFooterLine;
using document::PrintedPage;

Q_DECLARE_METATYPE(HeaderFooterLine)
Q_DECLARE_METATYPE(PrintedPage)

namespace QTest {
template<>
char *toString(const HeaderFooterLine &line)
{
    return QTest::toString(QStringLiteral("[%1 | %2 | %3]").arg(line.left, line.centre, line.right));
}
} // namespace QTest

class TestPageHeaderFooter : public QObject
{
    Q_OBJECT
private slots:
    void codesExpand_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<PrintedPage>("page");
        QTest::addColumn<HeaderFooterLine>("line");

        const PrintedPage second{QStringLiteral("新闻 首页"), QStringLiteral("http://news.test/a?b=1&c=2"),
                                 QStringLiteral("2024/3/9"), 2, 5};
        const PrintedPage untitled{QString(), QString(), QStringLiteral("9.3.24"), 1, 1};

        QTest::newRow("header") << document::PrintHeaderCodes.toString() << second
                                << HeaderFooterLine{QStringLiteral("新闻 首页"), QString(), QStringLiteral("Page 2 of 5")};
        QTest::newRow("footer") << document::PrintFooterCodes.toString() << second
                                << HeaderFooterLine{QStringLiteral("http://news.test/a?b=1&c=2"), QString(),
                                                    QStringLiteral("2024/3/9")};
        QTest::newRow("header, no title") << document::PrintHeaderCodes.toString() << untitled
                                          << HeaderFooterLine{QString(), QString(), QStringLiteral("Page 1 of 1")};
        QTest::newRow("footer, no address") << document::PrintFooterCodes.toString() << untitled
                                            << HeaderFooterLine{QString(), QString(), QStringLiteral("9.3.24")};
        QTest::newRow("no break: all on the left") << "&w, &p/&P" << second
                                                   << HeaderFooterLine{QStringLiteral("新闻 首页, 2/5"), QString(), QString()};
        QTest::newRow("two breaks: a middle") << "&d&b&p&b&P" << second
                                              << HeaderFooterLine{QStringLiteral("2024/3/9"), QStringLiteral("2"),
                                                                  QStringLiteral("5")};
        QTest::newRow("two breaks, empty sides") << "&b&w&b" << second
                                                 << HeaderFooterLine{QString(), QStringLiteral("新闻 首页"), QString()};
        QTest::newRow("a third break joins the right") << "a&bb&bc&bd" << second
                                                       << HeaderFooterLine{QStringLiteral("a"), QStringLiteral("b"),
                                                                           QStringLiteral("cd")};
        QTest::newRow("doubled ampersand") << "A&&B&bC&&" << second
                                           << HeaderFooterLine{QStringLiteral("A&B"), QString(), QStringLiteral("C&")};
        QTest::newRow("doubled ampersand before b is no break") << "x&&by" << second
                                                                << HeaderFooterLine{QStringLiteral("x&by"), QString(), QString()};
        QTest::newRow("unknown code and a lone ampersand") << "&x 1 & 2 &" << second
                                                           << HeaderFooterLine{QStringLiteral("&x 1 & 2 &"), QString(), QString()};
        QTest::newRow("codes in the title stay text")
            << "&w&b&u" << PrintedPage{QStringLiteral("R&b&p"), QStringLiteral("http://t.test/?&P&&"), QString(), 3, 4}
            << HeaderFooterLine{QStringLiteral("R&b&p"), QString(), QStringLiteral("http://t.test/?&P&&")};
        QTest::newRow("page count above nine") << "&p&b&P" << PrintedPage{QString(), QString(), QString(), 12, 130}
                                               << HeaderFooterLine{QStringLiteral("12"), QString(), QStringLiteral("130")};
        QTest::newRow("empty") << "" << second << HeaderFooterLine{};
    }
    void codesExpand()
    {
        QFETCH(QString, codes);
        QFETCH(PrintedPage, page);
        QFETCH(HeaderFooterLine, line);
        QCOMPARE(document::expandPageCodes(codes, page), line);
    }

    // The footer's date is written the program's way on a machine in another language.
    void dateFollowsTheProgramsLanguage()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString date = document::printedDate(QDate(2026, 1, 5));
        QLocale::setDefault(before);
        QCOMPARE(date, QStringLiteral("2026/1/5"));
    }
};

QTEST_GUILESS_MAIN(TestPageHeaderFooter)
#include "tst_pageheaderfooter.moc"
