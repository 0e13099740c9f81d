#include <QTest>

#include "navigation/TypedUrls.h"
#include "options/RecentRows.h"
#include "options/TypedAddressDeletion.h"
#include "pages/saved/RecentPages.h"

using ByteLines = QList<QByteArray>;

namespace {

QStringList numbered(const QString &pattern, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(pattern.arg(i));
    return list;
}

QStringList padded(QStringList values)
{
    while (values.size() < navigation::MaxTypedUrls)
        values.append(QString());
    return values;
}

} // namespace

// The lists the options dialog edits where they are kept: the recent pages' file lines and the
// typed addresses' registry values.
class TestOptionsLists : public QObject
{
    Q_OBJECT
private slots:
    void recentRowsBackToLines_data();
    void recentRowsBackToLines();
    void typedUrlsAfterDeleting_data();
    void typedUrlsAfterDeleting();
};

void TestOptionsLists::recentRowsBackToLines_data()
{
    QTest::addColumn<ByteLines>("file");
    QTest::addColumn<QList<int>>("deletedRows");
    QTest::addColumn<ByteLines>("written");

    const QByteArray gbkTitle("\xD6\xD0\xCE\xC4"); // "中文"
    const ByteLines three{"t1", "a1", gbkTitle, "a2", "t3", "a3"};
    QTest::newRow("nothing deleted keeps the file byte for byte") << three << QList<int>{} << three;
    // The rows show the newest record, the file's last, first.
    QTest::newRow("the newest row") << three << QList<int>{0} << ByteLines{"t1", "a1", gbkTitle, "a2"};
    QTest::newRow("the oldest row") << three << QList<int>{2} << ByteLines{gbkTitle, "a2", "t3", "a3"};
    QTest::newRow("two rows") << three << QList<int>{0, 2} << ByteLines{gbkTitle, "a2"};
    QTest::newRow("an unpaired last line is no row and goes")
        << ByteLines{"t1", "a1", "t2", "a2", "stray"} << QList<int>{} << ByteLines{"t1", "a1", "t2", "a2"};
    QTest::newRow("empty lines stay in their records")
        << ByteLines{"", "a1", "t2", ""} << QList<int>{} << ByteLines{"", "a1", "t2", ""};
    QTest::newRow("every row") << three << QList<int>{0, 1, 2} << ByteLines{};
}

void TestOptionsLists::recentRowsBackToLines()
{
    QFETCH(ByteLines, file);
    QFETCH(QList<int>, deletedRows);
    QFETCH(ByteLines, written);

    QList<saved::RecentEntry> rows = saved::RecentEntries(file);
    for (auto row = deletedRows.crbegin(); row != deletedRows.crend(); ++row)
        rows.removeAt(*row);
    QCOMPARE(options::RecentsFileLines(rows), written);
}

void TestOptionsLists::typedUrlsAfterDeleting_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("values");

    const QStringList abc{"http://a/", "http://b/", "http://c/"};
    QTest::newRow("the first") << abc << 0 << padded({"http://b/", "http://c/"});
    QTest::newRow("the middle") << abc << 1 << padded({"http://a/", "http://c/"});
    QTest::newRow("the last") << abc << 2 << padded({"http://a/", "http://b/"});
    QTest::newRow("the only one") << QStringList{"http://a/"} << 0 << padded({});
    const QStringList full = numbered(QStringLiteral("http://site%1/"), 25);
    QTest::newRow("of a full list") << full << 0 << padded(full.mid(1));
    QTest::newRow("no entry chosen") << abc << -1 << padded(abc);
}

void TestOptionsLists::typedUrlsAfterDeleting()
{
    QFETCH(QStringList, addresses);
    QFETCH(int, index);
    QFETCH(QStringList, values);
    QCOMPARE(options::TypedUrlsAfterDeleting(addresses, index), values);
}

QTEST_GUILESS_MAIN(TestOptionsLists)

#include "tst_optionslists.moc"
