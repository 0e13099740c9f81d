#include <QTest>

#include "help/VersionText.h"

using help::VersionVerdict;

class TestVersionText : public QObject
{
    Q_OBJECT
private slots:
    void verdict_data();
    void verdict();
};

void TestVersionText::verdict_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<VersionVerdict>("expected");

    QTest::newRow("own number") << "6500002" << VersionVerdict::Current;
    QTest::newRow("own number between blanks and line breaks") << " \t6500002 \r\n\r\n" << VersionVerdict::Current;
    QTest::newRow("control characters at both ends") << QStringLiteral("\x01\x1f") + "6500003\x7f" << VersionVerdict::NotANumber;
    QTest::newRow("control characters cut") << QStringLiteral("\x01\x1f") + "6500003\x1f" << VersionVerdict::Newer;
    QTest::newRow("one above") << "6500003" << VersionVerdict::Newer;
    QTest::newRow("lower") << "6400000" << VersionVerdict::Current;
    QTest::newRow("zero") << "0" << VersionVerdict::Current;
    QTest::newRow("leading zeros") << "0006500003" << VersionVerdict::Newer;
    QTest::newRow("largest 32-bit value") << "2147483647" << VersionVerdict::Newer;
    QTest::newRow("one past the 32-bit range") << "2147483648" << VersionVerdict::NotANumber;
    QTest::newRow("far past 64 bits") << "99999999999999999999999" << VersionVerdict::NotANumber;
    QTest::newRow("empty") << "" << VersionVerdict::NotANumber;
    QTest::newRow("blanks only") << " \r\n " << VersionVerdict::NotANumber;
    QTest::newRow("dotted version") << "6.5.2" << VersionVerdict::NotANumber;
    QTest::newRow("markup around") << "<b>6500003</b>" << VersionVerdict::NotANumber;
    QTest::newRow("blank inside") << "6500 003" << VersionVerdict::NotANumber;
    QTest::newRow("sign") << "+6500003" << VersionVerdict::NotANumber;
    QTest::newRow("full-width digits") << QStringLiteral("６５００００３") << VersionVerdict::NotANumber;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0666\u0665") << VersionVerdict::NotANumber;
    QTest::newRow("no-break space around") << QStringLiteral("\u00a06500003") << VersionVerdict::NotANumber;
}

void TestVersionText::verdict()
{
    QFETCH(QString, text);
    QFETCH(VersionVerdict, expected);
    QCOMPARE(help::judgeVersionText(text), expected);
}

QTEST_GUILESS_MAIN(TestVersionText)
#include "tst_versiontext.moc"
