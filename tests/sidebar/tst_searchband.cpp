/*
 * Drives a real SearchBand through its fields, buttons and actions, over fake pages, and checks
 * which address reaches which page and what lands in the keyword file. Each test builds its own
 * BandFixture, which prepares a temporary program folder and the test hosts before it creates the
 * band. Navigations are read back from the fake browser controls and messages from
 * MessageBoxScript, whose shared state init() clears. Expected addresses come from the address
 * functions themselves, so these tests judge what the band passes to them, not the escaping.
 */
#include "core/commands/ActionManager.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "platform/MessageBox.h"
#include "platform/WriteFailure.h"
#include "sidebar/KeywordHistory.h"
#include "sidebar/SearchAddress.h"
#include "sidebar/SearchBand.h"
#include "tests/support/FakePages.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace sidebar;

namespace {

const SearchHosts Hosts{QStringLiteral("web.test"), QStringLiteral("img.test:8081")};
// Order matters: enablingAndEnter() pairs these names by position with the row's texts for all
// words, phrase, one word and none.
const QStringList WordFieldNames{"cbSAll", "cbSPhrase", "cbSOne", "cbSNo"};
// The fields that share the keyword history. The simple field is added at the end.
const QStringList AllWordFieldNames = WordFieldNames + QStringList{"cbSimSearch"};

// A search band over a page list of fake controls, in a program folder of its own whose
// settings name the test hosts.
struct BandFixture
{
    // Declared first and so destroyed last: the folder is still there while the other members go.
    QTemporaryDir dir;
    FakePages fake;
    // Refers into fake, so it has to be declared after it.
    PageWindows &pages = fake.pages;
    commands::ActionManager actions;
    QWidget window;
    // Held by pointer because the band may only be created once the constructor body has written
    // the settings; a plain member would be built before that.
    std::unique_ptr<SearchBand> band;

    BandFixture()
    {
        // The folder has to be set before the writes, or the test hosts would go to another
        // folder's settings. Both precede the band, so it finds them whenever it reads the hosts.
        settings::setAppFolder(dir.path());
        settings::WriteSetting(settings::keys::SearchWebHost, Hosts.web);
        settings::WriteSetting(settings::keys::SearchImageHost, Hosts.image);
        band = std::make_unique<SearchBand>(WindowServices{window, actions, pages, fake.preferences}, dir.path());
        band->resize(240, 420);
        // The band must be shown: isVisible(), which advancedTarget() and reset() rely on, is
        // false for a child of a hidden window.
        band->show();
    }

    // The band goes first, while the window, actions and pages it was given still exist.
    ~BandFixture()
    {
        band.reset();
    }

    // Finds a control by object name and type at any depth. A wrong name or type ends the whole
    // test program with that name in the message, so callers can use the result without a null
    // check.
    template <typename Control> Control *get(const QString &name) const
    {
        auto *control = band->findChild<Control *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    QComboBox *field(const QString &name) const { return get<QComboBox>(name); }
    QString keywordsPath() const { return KeywordsFilePath(dir.path()); }
    // The cast is unchecked and holds only because the pages of this fixture come from FakePages.
    QStringList navigated(TfrmPage *page) const { return static_cast<FakeWebBrowser *>(page->WB())->calls.navigated; }
    QStringList items(const QString &name) const
    {
        QStringList texts;
        for (int i = 0; i < field(name)->count(); ++i)
            texts.append(field(name)->itemText(i));
        return texts;
    }
    void openPages(int count)
    {
        for (int i = 0; i < count; ++i)
            pages.OpenPage(false, true);
    }
};

} // namespace

class TestSearchBand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void enablingAndEnter_data();
    void enablingAndEnter();
    void resultPage_data();
    void resultPage();
    void addresses_data();
    void addresses();
    void advancedTarget_data();
    void advancedTarget();
    void reset();
    void clearKeywords_data();
    void clearKeywords();
    void searchesStoreKeywords();
    void keywordWriteFailureAfterNavigation();
    void widths_data();
    void widths();
};

// Qt Test calls this before every test function and every data row. Without it, the box shown in
// the "no" row of clearKeywords() would still be counted in the "yes" row.
void TestSearchBand::init()
{
    platform::MessageBoxScript::reset();
}

void TestSearchBand::enablingAndEnter_data()
{
    QTest::addColumn<QString>("simple");
    QTest::addColumn<QStringList>("advanced");
    QTest::addColumn<bool>("simpleEnabled");
    QTest::addColumn<bool>("advancedEnabled");

    const QStringList empty{"", "", "", ""};
    QTest::newRow("nothing typed") << "" << empty << false << false;
    QTest::newRow("simple words") << "rain" << empty << true << false;
    // The button depends on the text being non-empty, without trimming, so a single blank enables
    // it.
    QTest::newRow("a blank is text") << " " << empty << true << false;
    QTest::newRow("all words only") << "" << QStringList{"rain", "", "", ""} << false << true;
    QTest::newRow("phrase only") << "" << QStringList{"", "rain", "", ""} << false << true;
    QTest::newRow("one word only") << "" << QStringList{"", "", "rain", ""} << false << true;
    // Excluded words alone are enough for an advanced search.
    QTest::newRow("none only") << "" << QStringList{"", "", "", "rain"} << false << true;
    QTest::newRow("everything") << "snow" << QStringList{"a", "b", "c", "d"} << true << true;
}

// Each button follows its fields' texts, and Enter in a field searches exactly when the
// field's button is enabled; clearing the texts disables the buttons again.
void TestSearchBand::enablingAndEnter()
{
    QFETCH(QString, simple);
    QFETCH(QStringList, advanced);
    QFETCH(bool, simpleEnabled);
    QFETCH(bool, advancedEnabled);
    BandFixture f;
    auto *simpleButton = f.get<QPushButton>("xpbSimSearch");
    auto *advancedButton = f.get<QPushButton>("xpbAdvSearch");
    QVERIFY(!simpleButton->isEnabled());
    QVERIFY(!advancedButton->isEnabled());

    // Keys reach the combo box, the focus widget, which hands them to its text field.
    QTest::keyClicks(f.field("cbSimSearch"), simple);
    for (int i = 0; i < WordFieldNames.size(); ++i)
        QTest::keyClicks(f.field(WordFieldNames.at(i)), advanced.at(i));
    QCOMPARE(simpleButton->isEnabled(), simpleEnabled);
    QCOMPARE(advancedButton->isEnabled(), advancedEnabled);

    // No page is open at first and the result check boxes start checked, so every search adds a
    // page and the page count serves as a count of searches.
    QTest::keyClick(f.field("cbSimSearch"), Qt::Key_Return);
    QCOMPARE(f.pages.count(), simpleEnabled ? 1 : 0);
    for (const QString &name : WordFieldNames)
        QTest::keyClick(f.field(name), Qt::Key_Enter);
    // Enter submits the whole advanced form, even from an empty field. In "phrase only" three of
    // the four fields are empty, yet four pages open; "everything" gives 1 + 4 = 5.
    QCOMPARE(f.pages.count(), (simpleEnabled ? 1 : 0) + (advancedEnabled ? 4 : 0));

    // The search left the texts in their fields, so they are deleted by key here, as a user would
    // do it.
    for (const QString &name : AllWordFieldNames) {
        f.field(name)->lineEdit()->selectAll();
        QTest::keyClick(f.field(name), Qt::Key_Delete);
    }
    QVERIFY(!simpleButton->isEnabled());
    QVERIFY(!advancedButton->isEnabled());
}

void TestSearchBand::resultPage_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<int>("openPages");
    QTest::addColumn<bool>("clickNewWindow");
    QTest::addColumn<bool>("checkedAfter");
    QTest::addColumn<bool>("newPage");

    for (const bool advanced : {false, true}) {
        const QByteArray box = advanced ? "advanced: " : "simple: ";
        QTest::newRow(box + "no page, checked") << advanced << 0 << false << true << true;
        // With no page there is nothing to replace, so the click that should clear the box leaves
        // it checked and the result still gets a new page.
        QTest::newRow(box + "no page, cleared snaps back") << advanced << 0 << true << true << true;
        QTest::newRow(box + "pages, checked") << advanced << 2 << false << true << true;
        // The only case that reuses a page: the count stays 2, where the checked case ends with 3.
        QTest::newRow(box + "pages, cleared") << advanced << 2 << true << false << false;
    }
}

// A result opens in a new page when "在新窗口显示结果" is checked, which it stays while no page
// is open; cleared, the result replaces the active page's content.
void TestSearchBand::resultPage()
{
    QFETCH(bool, advanced);
    QFETCH(int, openPages);
    QFETCH(bool, clickNewWindow);
    QFETCH(bool, checkedAfter);
    QFETCH(bool, newPage);
    BandFixture f;
    f.openPages(openPages);
    // Remembered before the search, to prove later that a cleared box reuses exactly this page.
    TfrmPage *front = f.pages.activePage();

    auto *newWindow = f.get<QCheckBox>(advanced ? "cbAdvSearchNew" : "cbSimSearchNew");
    // A real mouse click near the left edge, on the box itself, because a check box ignores clicks
    // beyond its indicator and text.
    if (clickNewWindow)
        QTest::mouseClick(newWindow, Qt::LeftButton, {}, QPoint(4, newWindow->height() / 2));
    QCOMPARE(newWindow->isChecked(), checkedAfter);

    f.field(advanced ? "cbSPhrase" : "cbSimSearch")->setEditText(QStringLiteral("rain"));
    if (advanced)
        f.band->xpbAdvSearchClick();
    else
        f.band->xpbSimSearchClick();

    QCOMPARE(f.pages.count(), openPages + (newPage ? 1 : 0));
    // The result is expected first in the list either way: a new page goes in front of those
    // already open, and a reused one is the page that was active before. The pages after it must
    // not have navigated.
    TfrmPage *result = f.pages.pages().at(0);
    if (!newPage)
        QCOMPARE(result, front);
    // Only the phrase is set. The remaining members keep their defaults, which have to agree with
    // the band's untouched lists and empty fields.
    AdvancedSearchFields fields;
    fields.phrase = QStringLiteral("rain");
    const QString address = advanced ? AdvancedSearchAddress(Hosts, SearchTarget::Web, fields)
                                     : SimpleSearchAddress(Hosts, SearchTarget::Web, QStringLiteral("rain"));
    QCOMPARE(f.navigated(result), QStringList{address});
    for (TfrmPage *other : f.pages.pages().mid(1))
        QVERIFY(f.navigated(other).isEmpty());
}

void TestSearchBand::addresses_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<bool>("images");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("language");

    QTest::newRow("simple, web") << false << false << 0 << 0;
    QTest::newRow("simple, images") << false << true << 0 << 0;
    QTest::newRow("advanced, web, first choices") << true << false << 0 << 0;
    // Two unlike positions, so a band that swapped the two lists would produce a different
    // address.
    QTest::newRow("advanced, web, other choices") << true << false << 3 << 35;
    // Both lists are moved off their first entries although they don't show for images; the
    // address for images carries neither choice.
    QTest::newRow("advanced, images") << true << true << 2 << 4;
}

// The band hands the page the address of the chosen form and target, with the hosts of the
// settings, the field texts and the positions of the two lists.
void TestSearchBand::addresses()
{
    QFETCH(bool, advanced);
    QFETCH(bool, images);
    QFETCH(int, occurrence);
    QFETCH(int, language);
    BandFixture f;
    // The texts hold "&", "#", "+" and Chinese characters, so the band has to pass them on raw;
    // escaping them itself would double the escapes. The initializer takes the language before the
    // occurrence, the reverse of the columns.
    const AdvancedSearchFields fields{"big rain", "柚子 & co", "a#b", "c+d", language, occurrence};
    const SearchTarget target = images ? SearchTarget::Images : SearchTarget::Web;

    if (advanced) {
        f.get<QRadioButton>(images ? "rbAdvImages" : "rbAdvWeb")->click();
        f.field("cbSAll")->setEditText(fields.all);
        f.field("cbSPhrase")->setEditText(fields.phrase);
        f.field("cbSOne")->setEditText(fields.one);
        f.field("cbSNo")->setEditText(fields.none);
        f.field("cbSOccur")->setCurrentIndex(occurrence);
        f.field("cbSLanguage")->setCurrentIndex(language);
        // click() does nothing on a disabled button, so this also relies on the texts set above
        // having enabled it.
        f.get<QPushButton>("xpbAdvSearch")->click();
    } else {
        f.get<QRadioButton>(images ? "rbImages" : "rbWeb")->click();
        // The simple search borrows the phrase text, which mixes Chinese with a character that
        // needs escaping.
        f.field("cbSimSearch")->setEditText(fields.phrase);
        f.get<QPushButton>("xpbSimSearch")->click();
    }

    QCOMPARE(f.pages.count(), 1);
    const QString expected = advanced ? AdvancedSearchAddress(Hosts, target, fields)
                                      : SimpleSearchAddress(Hosts, target, fields.phrase);
    QCOMPARE(f.navigated(f.pages.activePage()), QStringList{expected});
}

void TestSearchBand::advancedTarget_data()
{
    // A step is a box to switch to ("advanced" or "simple"), "images unseen", or the object name
    // of a radio button to click. Each row ends with the advanced box in front.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("web");

    QTest::newRow("switch to advanced") << QStringList{"advanced"} << true;
    QTest::newRow("images") << QStringList{"advanced", "rbAdvImages"} << false;
    QTest::newRow("images, then web") << QStringList{"advanced", "rbAdvImages", "rbAdvWeb"} << true;
    // The target is changed while the advanced box is still hidden, so the switch has to apply it.
    QTest::newRow("images chosen before the switch") << QStringList{"images unseen", "advanced"} << false;
    // The chosen target survives a visit to the simple box.
    QTest::newRow("back and forth") << QStringList{"advanced", "rbAdvImages", "simple", "advanced"} << false;
}

// The advanced box shows the occurrence and language lists for web pages only, moves the
// check box and the button up under the last field that shows, and names its word fields
// after the target; the search options bring the box to the front and apply the target.
void TestSearchBand::advancedTarget()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, web);
    BandFixture f;
    auto *boxes = f.band->findChild<QStackedWidget *>();
    QCOMPARE(boxes->currentWidget(), f.get<QScrollArea>("sbSimSearch"));
    // The label starts with a slightly different text. Applying a target rewrites it, for web
    // pages to "包含所有的单词:", so this holds only before the first switch.
    QCOMPARE(f.get<QLabel>("lblSAll")->text(), QStringLiteral("包含所有单词:"));

    for (const QString &step : steps) {
        if (step == QLatin1String("advanced") || step == QLatin1String("simple"))
            f.band->searchOptions()->setCurrentIndex(step == QLatin1String("advanced") ? 1 : 0);
        else if (step == QLatin1String("images unseen"))
            f.get<QRadioButton>("rbAdvImages")->setChecked(true);
        else
            f.get<QRadioButton>(step)->click();
    }

    QCOMPARE(boxes->currentWidget(), f.get<QScrollArea>("sbAdvSearch"));
    // isVisible() also needs every parent to be visible, so the test is meaningful only with the
    // advanced box in front, as checked just above.
    for (const char *name : {"lblSOccur", "cbSOccur", "lblSLanguage", "cbSLanguage"})
        QVERIFY2(f.get<QWidget>(name)->isVisible() == web, name);
    // The top of the last field that shows. For web pages the check box stands at 299 + 26 = 325
    // and the button at 299 + 50 = 349; for images they move up to 238 and 262.
    const int lastField = web ? 299 : 212;
    QCOMPARE(f.get<QCheckBox>("cbAdvSearchNew")->y(), lastField + 26);
    QCOMPARE(f.get<QPushButton>("xpbAdvSearch")->y(), lastField + 50);
    // Three labels share this prefix, so for images the first reads "与之相关的所有的单词:". The label for
    // excluded words has a prefix of its own.
    const QString prefix = web ? QStringLiteral("包含") : QStringLiteral("与之相关的");
    QCOMPARE(f.get<QLabel>("lblSAll")->text(), prefix + "所有的单词:");
    QCOMPARE(f.get<QLabel>("lblSPhrase")->text(), prefix + "词精确对应");
    QCOMPARE(f.get<QLabel>("lblSOne")->text(), prefix + "至少有一个的相同的词:");
    QCOMPARE(f.get<QLabel>("lblSNo")->text(), (web ? QStringLiteral("不包含的") : QStringLiteral("与其没有关联的")) + "单词:");
    // The box scrolls down to the button wherever it stands, and no further.
    const QWidget *contents = f.get<QScrollArea>("sbAdvSearch")->widget();
    // The height is bounded rather than fixed: between 369 and 409 for web pages, and between 282
    // and 322 for images, both ends excluded.
    QVERIFY(contents->minimumHeight() > lastField + 50 + 20);
    QVERIFY(contents->minimumHeight() < lastField + 50 + 60);
}

// Reset brings every control of both boxes back to its first state and the advanced box to
// web pages; the keyword history and the chosen box stay.
void TestSearchBand::reset()
{
    BandFixture f;
    writeFile(f.keywordsPath(), "rain\r\n");
    // The band was created before the file was written, so the lists have to be loaded again.
    f.band->LoadKeywords();
    // A page must be open, or the result check boxes could not be cleared and the reset would have
    // nothing to restore. The check just before the reset confirms this for the simple box.
    f.openPages(1);
    f.band->searchOptions()->setCurrentIndex(1);
    f.get<QRadioButton>("rbImages")->click();
    f.field("cbSimSearch")->setEditText(QStringLiteral("words"));
    f.get<QCheckBox>("cbSimSearchNew")->click();
    f.get<QCheckBox>("cbAdvSearchNew")->click();
    f.get<QRadioButton>("rbAdvImages")->click();
    for (const QString &name : WordFieldNames)
        f.field(name)->setEditText(name);
    f.field("cbSOccur")->setCurrentIndex(3);
    f.field("cbSLanguage")->setCurrentIndex(7);
    QVERIFY(!f.get<QCheckBox>("cbSimSearchNew")->isChecked());

    // Triggered through the ActionManager handed to the band, so the link from the action to the
    // band is tested as well.
    f.actions.action(QStringLiteral("actResetSearch"))->trigger();

    QVERIFY(f.get<QRadioButton>("rbWeb")->isChecked());
    QVERIFY(!f.get<QRadioButton>("rbImages")->isChecked());
    QVERIFY(f.get<QCheckBox>("cbSimSearchNew")->isChecked());
    QVERIFY(f.get<QCheckBox>("cbAdvSearchNew")->isChecked());
    QVERIFY(f.get<QRadioButton>("rbAdvWeb")->isChecked());
    for (const QString &name : AllWordFieldNames) {
        // The history entry must stay in the list without becoming the field's text.
        QCOMPARE(f.field(name)->currentText(), QString());
        QCOMPARE(f.items(name), QStringList{"rain"});
    }
    QCOMPARE(f.field("cbSOccur")->currentIndex(), 0);
    QCOMPARE(f.field("cbSLanguage")->currentIndex(), 0);
    QVERIFY(f.field("cbSLanguage")->isVisible());
    // The button is back at its place for web pages, 349, after the image target had moved it up
    // to 262.
    QCOMPARE(f.get<QPushButton>("xpbAdvSearch")->y(), 299 + 50);
    QCOMPARE(f.get<QLabel>("lblSAll")->text(), QStringLiteral("包含所有的单词:"));
    QVERIFY(!f.get<QPushButton>("xpbSimSearch")->isEnabled());
    QVERIFY(!f.get<QPushButton>("xpbAdvSearch")->isEnabled());
    QCOMPARE(f.band->searchOptions()->currentIndex(), 1);
    QCOMPARE(readFile(f.keywordsPath(), NoFile), QByteArray("rain\r\n"));
}

void TestSearchBand::clearKeywords_data()
{
    QTest::addColumn<platform::MessageAnswer>("answer");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("no") << platform::MessageAnswer::No << false;
    QTest::newRow("yes") << platform::MessageAnswer::Yes << true;
}

// Clearing asks first; No leaves the file, the lists and the texts alone, Yes empties all.
void TestSearchBand::clearKeywords()
{
    QFETCH(platform::MessageAnswer, answer);
    QFETCH(bool, cleared);
    BandFixture f;
    const QByteArray stored("snow\r\nrain\r\n");
    writeFile(f.keywordsPath(), stored);
    f.band->LoadKeywords();
    // Each field gets a text of its own, so a text that moved to another field would be noticed.
    for (const QString &name : AllWordFieldNames)
        f.field(name)->setEditText(QStringLiteral("typed ") + name);

    // The answer has to be queued before the action runs, because the question is asked and
    // answered within trigger().
    platform::MessageBoxScript::answerNext(answer);
    f.actions.action(QStringLiteral("actClearKeywords"))->trigger();

    const QList<platform::MessageBoxScript::Shown> shown = platform::MessageBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).caption, QStringLiteral("Pomelo 6.5"));
    QCOMPARE(shown.at(0).text, QStringLiteral("你确定你要清除键入的关键字吗？"));
    QCOMPARE(shown.at(0).icon, platform::MessageIcon::Question);
    QCOMPARE(shown.at(0).buttons, platform::MessageButtons::YesNo);

    QCOMPARE(readFile(f.keywordsPath(), NoFile), cleared ? QByteArray() : stored);
    for (const QString &name : AllWordFieldNames) {
        // The file holds snow before rain but the lists show rain first: sorting affects the lists
        // only.
        QCOMPARE(f.items(name), cleared ? QStringList() : (QStringList{"rain", "snow"}));
        QCOMPARE(f.field(name)->currentText(), cleared ? QString() : QStringLiteral("typed ") + name);
    }
}

// Every word text of a search joins the file once, ignoring the case of A to Z; the five lists
// show the file sorted, and the typed texts stay in their fields.
void TestSearchBand::searchesStoreKeywords()
{
    BandFixture f;
    writeFile(f.keywordsPath(), "snow\r\n");
    f.band->LoadKeywords();

    f.field("cbSAll")->setEditText(QStringLiteral("Rain"));
    f.field("cbSOne")->setEditText(QStringLiteral("apple pie"));
    // Differs from "Rain" only in case, so it adds no line. The spelling stored first is kept.
    f.field("cbSNo")->setEditText(QStringLiteral("rAIN"));
    f.band->xpbAdvSearchClick();
    f.field("cbSimSearch")->setEditText(QStringLiteral("Zebra"));
    f.band->xpbSimSearchClick();
    // Matches "snow", which was in the file before the searches, so duplicates are checked against
    // stored keywords too.
    f.field("cbSimSearch")->setEditText(QStringLiteral("SNOW"));
    f.band->xpbSimSearchClick();

    // New keywords are appended in field order, then in the order of the searches. The lists are
    // sorted without regard to case; a plain character sort would put "Rain" and "Zebra" before
    // "apple pie".
    QCOMPARE(readFile(f.keywordsPath(), NoFile), QByteArray("snow\r\nRain\r\napple pie\r\nZebra\r\n"));
    for (const QString &name : AllWordFieldNames)
        QCOMPARE(f.items(name), (QStringList{"apple pie", "Rain", "snow", "Zebra"}));
    QCOMPARE(f.field("cbSAll")->currentText(), QStringLiteral("Rain"));
    QCOMPARE(f.field("cbSPhrase")->currentText(), QString());
    QCOMPARE(f.field("cbSOne")->currentText(), QStringLiteral("apple pie"));
    // Refilling the list must not replace the typed text with the stored spelling "Rain".
    QCOMPARE(f.field("cbSNo")->currentText(), QStringLiteral("rAIN"));
    QCOMPARE(f.field("cbSimSearch")->currentText(), QStringLiteral("SNOW"));
    QVERIFY(f.get<QPushButton>("xpbSimSearch")->isEnabled());
}

// A keyword file that cannot be written is told to the user; the search has gone to the page
// already.
void TestSearchBand::keywordWriteFailureAfterNavigation()
{
    BandFixture f;
    // A folder at the keyword file's path makes writing the file fail.
    QVERIFY(QDir().mkpath(f.keywordsPath()));
    f.field("cbSimSearch")->setEditText(QStringLiteral("rain"));
    f.band->xpbSimSearchClick();

    QCOMPARE(f.navigated(f.pages.activePage()), QStringList{SimpleSearchAddress(Hosts, SearchTarget::Web, "rain")});
    const QList<platform::MessageBoxScript::Shown> shown = platform::MessageBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).text, platform::writeFailureText(f.keywordsPath()));
}

void TestSearchBand::widths_data()
{
    QTest::addColumn<int>("bandWidth");
    // The fixture starts at 240, so one row shrinks the band and the other widens it.
    QTest::newRow("narrow") << 160;
    QTest::newRow("wide") << 400;
}

// The fields fill the band's width less their margins, the buttons end where the fields end,
// and the search options end 8 pixels short of the title's end.
void TestSearchBand::widths()
{
    QFETCH(int, bandWidth);
    BandFixture f;
    f.band->resize(bandWidth, 300);
    const QComboBox *simple = f.field("cbSimSearch");
    const int boxWidth = f.get<QScrollArea>("sbSimSearch")->width();
    QCOMPARE(boxWidth, bandWidth);
    // The field leaves its left margin on both sides and 10 pixels more on the right: at a band
    // width of 160 it is 150 less twice its x.
    QCOMPARE(simple->width(), boxWidth - 2 * simple->x() - 10);
    // Four word fields and two lists of the advanced box, which is not in front here; they have to
    // follow the resize all the same.
    for (const char *name : {"cbSAll", "cbSPhrase", "cbSOne", "cbSNo", "cbSOccur", "cbSLanguage"})
        QCOMPARE(f.field(name)->width(), simple->width());
    // right() is one less than x plus width, but that applies to both sides of the comparison, so
    // the edges match exactly.
    for (const char *name : {"xpbSimSearch", "xpbAdvSearch"})
        QCOMPARE(f.get<QPushButton>(name)->geometry().right(), simple->geometry().right());

    QComboBox *options = f.band->searchOptions();
    // The position is set first because the width is worked out from it: 400 - 30 - 8 = 362 in the
    // wide row and 122 in the narrow one.
    options->move(30, 2);
    f.band->setTitleWidth(bandWidth);
    QCOMPARE(options->width(), bandWidth - 30 - 8);
}

// Real widgets need a full QApplication, unlike the address tests.
QTEST_MAIN(TestSearchBand)

#include "tst_searchband.moc"
