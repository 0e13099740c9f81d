#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include "navigation/AddressBox.h"
#include "navigation/TypedUrls.h"
#include "platform/RegistryStore.h"

namespace {

using navigation::TypedUrlsKey;

platform::RegistryStore store()
{
    return platform::RegistryStore(platform::Hive::CurrentUser);
}

// The values of the typed-address key, by name.
QMap<QString, QString> storedValues()
{
    QMap<QString, QString> values;
    const platform::RegistryStore hive = store();
    for (const QString &name : hive.valueNames(TypedUrlsKey))
        values.insert(name, hive.readValue(TypedUrlsKey, name).value_or(QStringLiteral("<not text>")));
    return values;
}

QMap<QString, QString> expectedValues(const QStringList &addresses, bool endMark)
{
    QMap<QString, QString> values;
    for (qsizetype i = 0; i < addresses.size(); ++i)
        values.insert(QStringLiteral("Url%1").arg(i + 1), addresses.at(i));
    if (endMark)
        values.insert(QStringLiteral("Url%1").arg(addresses.size() + 1), QString());
    return values;
}

void storeList(const QStringList &addresses)
{
    platform::RegistryStore hive = store();
    hive.deleteKey(TypedUrlsKey);
    for (qsizetype i = 0; i < addresses.size(); ++i)
        QVERIFY(hive.writeValue(TypedUrlsKey, QStringLiteral("Url%1").arg(i + 1), addresses.at(i)));
}

QStringList numbered(const QString &pattern, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(pattern.arg(i));
    return list;
}

} // namespace

// The typed-address list: its registry values, and what confirming or choosing an entry in
// the address box does to it.
class TestTypedUrls : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        store().deleteKey(TypedUrlsKey);
    }

    void readingSkipsEmptyAndMissingValues()
    {
        platform::RegistryStore hive = store();
        hive.writeValue(TypedUrlsKey, QStringLiteral("Url1"), QStringLiteral("http://a/"));
        hive.writeValue(TypedUrlsKey, QStringLiteral("Url2"), QString());
        hive.writeValue(TypedUrlsKey, QStringLiteral("Url4"), QStringLiteral("http://d/"));
        hive.writeValue(TypedUrlsKey, QStringLiteral("Url25"), QStringLiteral("http://y/"));
        hive.writeValue(TypedUrlsKey, QStringLiteral("Url26"), QStringLiteral("http://z/"));
        QCOMPARE(navigation::readTypedUrls(hive), (QStringList{"http://a/", "http://d/", "http://y/"}));
    }

    void writingStoresTheFirst25WithAnEndMark_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("endMark");
        QTest::newRow("empty list") << 0 << 0 << true;
        QTest::newRow("three") << 3 << 3 << true;
        QTest::newRow("24") << 24 << 24 << true;
        QTest::newRow("exactly 25") << 25 << 25 << false;
        QTest::newRow("30 keeps the newest 25") << 30 << 25 << false;
    }
    void writingStoresTheFirst25WithAnEndMark()
    {
        QFETCH(int, count);
        QFETCH(int, stored);
        QFETCH(bool, endMark);
        const QStringList addresses = numbered(QStringLiteral("http://site%1.test/"), count);
        platform::RegistryStore hive = store();
        navigation::writeTypedUrls(hive, addresses);
        QCOMPARE(storedValues(), expectedValues(addresses.mid(0, stored), endMark));
        QCOMPARE(navigation::readTypedUrls(hive), addresses.mid(0, stored));
    }

    void enterMovesAnEntryToTheTop()
    {
        storeList(numbered(QStringLiteral("http://e%1.test/"), 6));
        navigation::AddressBox box;
        QSignalSpy selected(&box, &navigation::AddressBox::OnUrlSelected);
        box.setEditText(QStringLiteral("http://e5.test/"));
        QTest::keyClick(&box, Qt::Key_Return);

        const QStringList order{"http://e5.test/", "http://e1.test/", "http://e2.test/", "http://e3.test/",
                                "http://e4.test/", "http://e6.test/"};
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("http://e5.test/"));
        QCOMPARE(box.typedAddresses(), order);
        QCOMPARE(storedValues(), expectedValues(order, true));
    }

    void newAddressPushesTheOldestOutOfTheStore()
    {
        const QStringList old = numbered(QStringLiteral("http://old%1.test/"), 25);
        storeList(old);
        navigation::AddressBox box;
        box.setEditText(QStringLiteral("new.test"));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(storedValues(), expectedValues(QStringList{"http://new.test"} + old.mid(0, 24), false));
        // The list in memory keeps all 26; the oldest comes back when confirmed again.
        QCOMPARE(box.count(), 26);
        box.setEditText(old.last());
        QTest::keyClick(&box, Qt::Key_Enter);
        QCOMPARE(storedValues(), expectedValues(QStringList{old.last(), "http://new.test"} + old.mid(0, 23), false));
    }

    void enterInTheOpenListTakesTheSelectedEntry()
    {
        storeList({QStringLiteral("http://a.test/"), QStringLiteral("intranet"), QStringLiteral("http://c.test/")});
        navigation::AddressBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy selected(&box, &navigation::AddressBox::OnUrlSelected);
        box.setEditText(QStringLiteral("typed.test"));
        box.showPopup();
        QTRY_VERIFY(box.view()->isVisible());
        box.view()->setCurrentIndex(box.model()->index(1, 0));
        QTest::keyClick(box.view(), Qt::Key_Return);

        QVERIFY(!box.view()->isVisible());
        QCOMPARE(selected.size(), 1);
        // No protocol is put in front of a chosen entry.
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("intranet"));
        QCOMPARE(box.currentText(), QStringLiteral("intranet"));
        QCOMPARE(navigation::readTypedUrls(store()),
                 (QStringList{"intranet", "http://a.test/", "http://c.test/"}));
    }

    void enterOnASuggestionTakesIt()
    {
        storeList({QStringLiteral("http://alpha.test/"), QStringLiteral("beta-intranet")});
        navigation::AddressBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QSignalSpy selected(&box, &navigation::AddressBox::OnUrlSelected);
        QTest::keyClicks(&box, QStringLiteral("intra"));
        QAbstractItemView *popup = box.suggestions()->popup();
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->model()->rowCount(), 1);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);

        QVERIFY(!popup->isVisible());
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("beta-intranet"));
        QCOMPARE(navigation::readTypedUrls(store()), (QStringList{"beta-intranet", "http://alpha.test/"}));
    }

    // An address is completed; a word is kept as typed, to be searched for.
    void enterWithSuggestionsOpenButNoneSelectedTakesTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("confirmed");
        QTest::newRow("address") << "alpha.t" << "http://alpha.t";
        QTest::newRow("word") << "alp" << "alp";
    }
    void enterWithSuggestionsOpenButNoneSelectedTakesTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, confirmed);
        storeList({QStringLiteral("http://alpha.test/")});
        navigation::AddressBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QSignalSpy selected(&box, &navigation::AddressBox::OnUrlSelected);
        QTest::keyClicks(&box, typed);
        QAbstractItemView *popup = box.suggestions()->popup();
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0).at(0).toString(), confirmed);
    }

    void clickedSuggestionLeavesTheListAlone()
    {
        const QStringList list{"http://alpha.test/", "http://beta.test/"};
        storeList(list);
        navigation::AddressBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QSignalSpy selected(&box, &navigation::AddressBox::OnUrlSelected);
        QTest::keyClicks(&box, QStringLiteral("beta"));
        QAbstractItemView *popup = box.suggestions()->popup();
        QTRY_VERIFY(popup->isVisible());
        const QRect row = popup->visualRect(popup->model()->index(0, 0));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, row.center());

        QTRY_COMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("http://beta.test/"));
        QCOMPARE(storedValues(), expectedValues(list, false));
    }

    void mouseChoiceLeavesTheListAlone()
    {
        const QStringList list{"http://a.test/", "http://b.test/", "http://c.test/"};
        storeList(list);
        navigation::AddressBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy selected(&box, &navigation::AddressBox::OnUrlSelected);
        box.showPopup();
        QTRY_VERIFY(box.view()->isVisible());
        const QRect row = box.view()->visualRect(box.model()->index(2, 0));
        QTest::mouseClick(box.view()->viewport(), Qt::LeftButton, {}, row.center());

        QTRY_COMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("http://c.test/"));
        QCOMPARE(box.typedAddresses(), list);
        QCOMPARE(storedValues(), expectedValues(list, false));
    }

    void steppingThroughTheListChoosesNothing()
    {
        storeList({QStringLiteral("http://a.test/"), QStringLiteral("http://b.test/")});
        navigation::AddressBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy selected(&box, &navigation::AddressBox::OnUrlSelected);
        QTest::keyClick(&box, Qt::Key_Down);
        QTest::keyClick(&box, Qt::Key_Down);
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.currentText(), QStringLiteral("http://a.test/"));
        QWheelEvent wheel(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&box, &wheel);
        QCOMPARE(selected.size(), 0);
    }

    void reloadRereadsTheStoreAndKeepsTheText()
    {
        storeList({QStringLiteral("http://a.test/")});
        navigation::AddressBox box;
        box.setEditText(QStringLiteral("half typ"));
        storeList({QStringLiteral("http://x.test/"), QStringLiteral("http://y.test/")});
        QCOMPARE(box.typedAddresses(), QStringList{"http://a.test/"});
        box.ReloadTypedAddresses();
        QCOMPARE(box.typedAddresses(), (QStringList{"http://x.test/", "http://y.test/"}));
        QCOMPARE(box.currentText(), QStringLiteral("half typ"));
    }
};

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestTypedUrls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_typedurls.moc"
