/*
 * Checks the addresses that the search functions build for simple and advanced searches, for web
 * pages and images. Each row's address is compared with a literal and then parsed back into key
 * and value pairs, both as built and as QUrl encodes it, so a slip in escaping and a slip in
 * meaning both show. The other tests pin the choice lists, whose positions the rows use as
 * indexes, and the reading of the hosts from a settings folder that must be set before the first
 * read.
 */
#include "core/settings/Settings.h"
#include "platform/Codepage.h"
#include "sidebar/SearchAddress.h"

#include "tests/support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace sidebar;

namespace {

enum class Form { SimpleWeb, SimpleImages, AdvancedWeb, AdvancedImages };

// The two hosts differ, and one carries a port, so an address on the wrong host or without its
// port fails the comparison.
const SearchHosts Hosts{QStringLiteral("web.example"), QStringLiteral("img.example:8081")};

// The simple forms use only the first word text. The other texts and both indexes are ignored for
// them, which is why their rows leave those blank or 0.
QString build(Form form, const AdvancedSearchFields &fields)
{
    switch (form) {
    case Form::SimpleWeb: return SimpleSearchAddress(Hosts, SearchTarget::Web, fields.all);
    case Form::SimpleImages: return SimpleSearchAddress(Hosts, SearchTarget::Images, fields.all);
    case Form::AdvancedWeb: return AdvancedSearchAddress(Hosts, SearchTarget::Web, fields);
    case Form::AdvancedImages: return AdvancedSearchAddress(Hosts, SearchTarget::Images, fields);
    }
    return {};
}

using Query = QList<std::pair<QString, QString>>;

// The query as a search service reads it: pairs split at "&" and the first "=", then "+" taken
// as a blank and percent escapes decoded as UTF-8.
Query serverView(const QString &address)
{
    Query query;
    // Cuts at the first "?" only, so a question mark among the words, as in "q=a?b/c:d", stays
    // part of the value.
    const QString text = address.section(QLatin1Char('?'), 1);
    // Empty parts are kept, so a stray "&" would add an empty pair and fail the comparison.
    for (const QString &pair : text.split(QLatin1Char('&'))) {
        const auto decode = [](QString part) {
            // Must come before the percent decoding: "C%2B%2B+a%2Bb" becomes "C%2B%2B a%2Bb" and
            // then "C++ a+b". In the other order the decoded plus signs would turn into blanks.
            part.replace(QLatin1Char('+'), QLatin1Char(' '));
            return QString::fromUtf8(QByteArray::fromPercentEncoding(part.toUtf8()));
        };
        query.append({decode(pair.section(QLatin1Char('='), 0, 0)), decode(pair.section(QLatin1Char('='), 1))});
    }
    return query;
}

// Built from the raw texts without any escaping, so it does not repeat the work of the code under
// test. Both indexes are looked up for every form, so even rows that don't send them need valid
// ones.
Query expectedQuery(Form form, const AdvancedSearchFields &f)
{
    const QString lang = QString::fromLatin1(LanguageChoices.at(f.language).value);
    const QString occt = QString::fromLatin1(OccurrenceChoices.at(f.occurrence).value);
    // The pairs both advanced forms share. Order counts, because the lists are compared element by
    // element.
    const Query advanced{{"as_q", f.all}, {"hl", "en"}, {"ie", "UTF-8"}, {"oe", "UTF-8"},
                         {"btnG", "Google Search"}, {"as_epq", f.phrase}, {"as_oq", f.one}, {"as_eq", f.none}};
    switch (form) {
    case Form::SimpleWeb: return {{"hl", "en"}, {"ie", "UTF-8"}, {"oe", "UTF-8"}, {"q", f.all}};
    case Form::SimpleImages: return {{"q", f.all}, {"ie", "UTF-8"}, {"oe", "UTF-8"}, {"hl", "en"}};
    case Form::AdvancedWeb: return advanced + Query{{"lr", lang}, {"as_occt", occt}};
    case Form::AdvancedImages: return advanced;
    }
    return {};
}

} // namespace

// The macro has to stand at global scope, hence after the unnamed namespace. It lets the enum
// travel through the test data table.
Q_DECLARE_METATYPE(Form)

class TestSearchAddress : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
    void choiceLists();
    void hostsComeFromTheSettings();
};

// The rows show what is escaped: "&", "#", "+" and "%" become percent escapes and a blank becomes
// "+". Other characters, Chinese among them, are expected unchanged.
void TestSearchAddress::addresses_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QStringList>("words"); // all (the simple words), phrase, one, none
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QString>("expected");

    const QStringList none{"", "", "", ""};
    QTest::newRow("simple web, plain") << Form::SimpleWeb << QStringList{"rain", "", "", ""} << 0 << 0
        << "http://web.example/search?hl=en&ie=UTF-8&oe=UTF-8&q=rain";
    QTest::newRow("simple web, blanks") << Form::SimpleWeb << QStringList{" big  rain ", "", "", ""} << 0 << 0
        << "http://web.example/search?hl=en&ie=UTF-8&oe=UTF-8&q=+big++rain+";
    // "=" may stay as it is because a pair is split at its first "=" only; an unescaped "&" would
    // end the pair and lose "B=C".
    QTest::newRow("simple web, ampersand") << Form::SimpleWeb << QStringList{"A&B=C", "", "", ""} << 0 << 0
        << "http://web.example/search?hl=en&ie=UTF-8&oe=UTF-8&q=A%26B=C";
    QTest::newRow("simple web, hash") << Form::SimpleWeb << QStringList{"C#", "", "", ""} << 0 << 0
        << "http://web.example/search?hl=en&ie=UTF-8&oe=UTF-8&q=C%23";
    QTest::newRow("simple web, plus") << Form::SimpleWeb << QStringList{"C++ a+b", "", "", ""} << 0 << 0
        << "http://web.example/search?hl=en&ie=UTF-8&oe=UTF-8&q=C%2B%2B+a%2Bb";
    // Typed "%41" has to arrive as those three characters. Without escaping the percent sign
    // itself, the service would read "A".
    QTest::newRow("simple web, percent") << Form::SimpleWeb << QStringList{"100% %41", "", "", ""} << 0 << 0
        << "http://web.example/search?hl=en&ie=UTF-8&oe=UTF-8&q=100%25+%2541";
    QTest::newRow("simple web, other marks stay") << Form::SimpleWeb << QStringList{"a?b/c:d;e'f\"", "", "", ""} << 0 << 0
        << "http://web.example/search?hl=en&ie=UTF-8&oe=UTF-8&q=a?b/c:d;e'f\"";
    QTest::newRow("simple web, Chinese") << Form::SimpleWeb << QStringList{"柚子 价格", "", "", ""} << 0 << 0
        << "http://web.example/search?hl=en&ie=UTF-8&oe=UTF-8&q=柚子+价格";
    QTest::newRow("simple web, empty") << Form::SimpleWeb << none << 0 << 0
        << "http://web.example/search?hl=en&ie=UTF-8&oe=UTF-8&q=";
    QTest::newRow("simple images") << Form::SimpleImages << QStringList{"柚子 & C#", "", "", ""} << 0 << 0
        << "http://img.example:8081/images?q=柚子+%26+C%23&ie=UTF-8&oe=UTF-8&hl=en";
    QTest::newRow("simple images, empty") << Form::SimpleImages << none << 0 << 0
        << "http://img.example:8081/images?q=&ie=UTF-8&oe=UTF-8&hl=en";
    // Language 0 has an empty value, so "lr=" is sent with nothing after it. Empty word fields
    // keep their keys too.
    QTest::newRow("advanced web, phrase only, any language") << Form::AdvancedWeb << QStringList{"", "rain drops", "", ""} << 0 << 0
        << "http://web.example/search?as_q=&hl=en&ie=UTF-8&oe=UTF-8&btnG=Google+Search&as_epq=rain+drops"
           "&as_oq=&as_eq=&lr=&as_occt=any";
    QTest::newRow("advanced web, every field") << Form::AdvancedWeb << QStringList{"C++", "A&B", "柚子 橙", "50%#"} << 4 << 3
        << "http://web.example/search?as_q=C%2B%2B&hl=en&ie=UTF-8&oe=UTF-8&btnG=Google+Search&as_epq=A%26B"
           "&as_oq=柚子+橙&as_eq=50%25%23&lr=lang_zh-CN&as_occt=url";
    // Index 35 must give the Turkish entry that choiceLists() finds at the back of the list; an
    // entry inserted before it would break this row.
    QTest::newRow("advanced web, last choices") << Form::AdvancedWeb << QStringList{"x", "", "", "y"} << 35 << 4
        << "http://web.example/search?as_q=x&hl=en&ie=UTF-8&oe=UTF-8&btnG=Google+Search&as_epq="
           "&as_oq=&as_eq=y&lr=lang_tr&as_occt=links";
    // Unlike the simple image search, this form goes to the web host. The indexes 4 and 3 are set
    // to show that neither reaches the address.
    QTest::newRow("advanced images, web host, no language") << Form::AdvancedImages << QStringList{"a b", "c#", "d+e", "f&g"} << 4 << 3
        << "http://web.example/images?as_q=a+b&hl=en&ie=UTF-8&oe=UTF-8&btnG=Google+Search&as_epq=c%23"
           "&as_oq=d%2Be&as_eq=f%26g";
    QTest::newRow("advanced images, empty") << Form::AdvancedImages << none << 0 << 0
        << "http://web.example/images?as_q=&hl=en&ie=UTF-8&oe=UTF-8&btnG=Google+Search&as_epq=&as_oq=&as_eq=";
}

// Each form's literals in their order, and the words arrive at the service exactly as typed:
// no key gained or lost, nothing cut off as a fragment.
void TestSearchAddress::addresses()
{
    QFETCH(Form, form);
    QFETCH(QStringList, words);
    QFETCH(int, language);
    QFETCH(int, occurrence);
    QFETCH(QString, expected);
    // Filled by position: all, phrase, one, none, language, occurrence. The four texts share a
    // type, so reordering those members would still compile and mix up the words.
    const AdvancedSearchFields fields{words.at(0), words.at(1), words.at(2), words.at(3), language, occurrence};

    const QString address = build(form, fields);
    QCOMPARE(address, expected);
    QCOMPARE(serverView(address), expectedQuery(form, fields));
    // As the page sends it, non-ASCII text and quotes percent-encoded on the way.
    const QUrl url = QUrl::fromUserInput(address);
    QVERIFY(url.isValid());
    // serverView() gives "#" no special meaning and would read "q=C#" back whole, so the fragment
    // needs a check of its own.
    QVERIFY(!url.hasFragment());
    QCOMPARE(serverView(QString::fromLatin1(url.toEncoded())), expectedQuery(form, fields));
    QCOMPARE(url.authority(), form == Form::SimpleImages ? Hosts.image : Hosts.web);
}

// The two lists the advanced search offers, at their ends and where the values are unlike the
// items.
void TestSearchAddress::choiceLists()
{
    QCOMPARE(OccurrenceChoices.front().item, "页面的任何地方");
    QCOMPARE(OccurrenceChoices.at(3).item, "页面的url");
    QCOMPARE(LanguageChoices.front().item, "Any language");
    QCOMPARE(LanguageChoices.front().value, "");
    QCOMPARE(LanguageChoices.at(16).value, "lang_iw");
    QCOMPARE(LanguageChoices.at(5).item, "Chinese (Traditional)");
    QCOMPARE(LanguageChoices.back().item, "Turkish");
    // The first entry is recognised by its address, so the loop variable has to be a reference; a
    // copy would never match and "Any language" would fail the prefix test.
    for (const SearchChoice &choice : LanguageChoices)
        QVERIFY2(&choice == &LanguageChoices.front() || QByteArray(choice.value).startsWith("lang_"), choice.item);
}

void TestSearchAddress::hostsComeFromTheSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    settings::setAppFolder(dir.path());

    // Missing keys: the search service's own hosts, stored as defaults.
    SearchHosts hosts = SearchHostsFromSettings();
    QCOMPARE(SimpleSearchAddress(hosts, SearchTarget::Web, QStringLiteral("a")),
             QStringLiteral("http://www.google.com/search?hl=en&ie=UTF-8&oe=UTF-8&q=a"));
    QCOMPARE(SimpleSearchAddress(hosts, SearchTarget::Images, QStringLiteral("a")),
             QStringLiteral("http://images.google.com/images?q=a&ie=UTF-8&oe=UTF-8&hl=en"));
    // Reading the hosts also writes the missing keys. The file is read directly, past the settings
    // functions, and decoded from code page 936 before the search for the lines.
    const QString text = platform::fromCp936(readFile(dir.filePath(QStringLiteral("pomelo.ini"))));
    QVERIFY2(text.contains(QStringLiteral("SearchWebHost=www.google.com\r\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("SearchImageHost=images.google.com\r\n")), qPrintable(text));

    settings::WriteSetting(settings::keys::SearchWebHost, QStringLiteral("127.0.0.1:8080"));
    settings::WriteSetting(settings::keys::SearchImageHost, QStringLiteral("localhost"));
    // The earlier hosts were filled before the two writes, so they are read again.
    hosts = SearchHostsFromSettings();
    AdvancedSearchFields fields;
    fields.all = QStringLiteral("a");
    // Only the web host has a port here, so 8080 proves that the advanced image search took that
    // host.
    QCOMPARE(QUrl(AdvancedSearchAddress(hosts, SearchTarget::Images, fields)).port(), 8080);
    QCOMPARE(QUrl(SimpleSearchAddress(hosts, SearchTarget::Images, fields.all)).host(), QStringLiteral("localhost"));
    QCOMPARE(QUrl(SimpleSearchAddress(hosts, SearchTarget::Web, fields.all)).authority(), QStringLiteral("127.0.0.1:8080"));
}

// No widget is created, so an application without a GUI is enough. The moc include follows because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSearchAddress)
#include "tst_searchaddress.moc"
