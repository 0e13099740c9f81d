/*
 * Runs the privacy erasures against a real RegistryStore and checks which items the preferences
 * select for clearing at exit. The registry tests write values, call an erasure and then read back
 * both what should be gone and what should remain. They share the current user's hive, so the keys
 * involved are deleted before every test and data row. The exit test stores nothing: it turns a
 * master switch and a set of ticked items into preferences and compares the resulting selection.
 */
#include "core/settings/Preferences.h"
#include "platform/RegistryStore.h"
#include "privacy/ClearItems.h"
#include "privacy/Erasing.h"
#include "ExitClearPreferences.h"

#include <QStandardPaths>
#include <QTest>

using platform::Hive;
using platform::RegistryStore;
using privacy::ClearItems;

// Lets ClearItems be used as a test data column and fetched with QFETCH.
Q_DECLARE_METATYPE(ClearItems)

namespace {

const QString IntelliForms = QStringLiteral("Software\\Microsoft\\Internet Explorer\\IntelliForms");

QString url(int n)
{
    return QStringLiteral("Url%1").arg(n);
}

} // namespace

// The registry erasures against the real registry store, and which items the end of the
// program clears.
class TestErasing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void typedAddressesUpToUrl25Go_data();
    void typedAddressesUpToUrl25Go();
    void savedPasswordsGoWithTheirSubkeys();
    void missingKeysAreNoError();
    void exitClearsOnlyWhatIsSwitchedOn_data();
    void exitClearsOnlyWhatIsSwitchedOn();
};

void TestErasing::initTestCase()
{
    // Makes QStandardPaths return separate test directories instead of the user's own; it is set
    // before init opens the first store.
    QStandardPaths::setTestModeEnabled(true);
}

void TestErasing::init()
{
    // Deleting has to succeed for an absent key too, since several tests leave nothing behind for
    // the next init to remove.
    RegistryStore store(Hive::CurrentUser);
    QVERIFY(store.deleteKey(privacy::TypedUrlsKey));
    QVERIFY(store.deleteKey(IntelliForms));
}

void TestErasing::typedAddressesUpToUrl25Go_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("surviving");
    // Url1 to Url30 reaches past the limit on purpose: 1 to 25 must go and 26 to 30 must stay.
    QList<int> thirty;
    for (int n = 1; n <= 30; ++n)
        thirty.append(n);
    QTest::newRow("Url1 to Url30") << thirty << QList<int>{26, 27, 28, 29, 30};
    // The missing Url1 and the holes between the numbers must not end the erasure early: 2, 7, 19
    // and 25 go, and 26 stays as it is past the limit.
    QTest::newRow("gaps do not stop the walk") << QList<int>{2, 7, 19, 25, 26} << QList<int>{26};
    QTest::newRow("only Url25") << QList<int>{25} << QList<int>{};
}

void TestErasing::typedAddressesUpToUrl25Go()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, surviving);
    RegistryStore store(Hive::CurrentUser);
    // Neither a value with another name nor the key's unnamed default value is a numbered address,
    // so both must survive in every row.
    QList<std::pair<QString, QString>> values{{QStringLiteral("Other"), QStringLiteral("kept")},
                                              {QString(), QStringLiteral("default kept")}};
    for (int n : stored)
        values.append({url(n), QStringLiteral("http://site%1.example/").arg(n)});
    QVERIFY(store.writeValues(privacy::TypedUrlsKey, values));

    privacy::EraseTypedAddresses();

    // The empty string stands for the default value, which valueNames lists under an empty name.
    QStringList expected{QString(), QStringLiteral("Other")};
    for (int n : surviving)
        expected.append(url(n));
    QStringList names = RegistryStore(Hive::CurrentUser).valueNames(privacy::TypedUrlsKey);
    // Both lists are sorted so that only the set of names counts, not the order in which the store
    // returns them.
    names.sort();
    expected.sort();
    QCOMPARE(names, expected);
    for (int n : surviving)
        QCOMPARE(store.readValue(privacy::TypedUrlsKey, url(n)), QStringLiteral("http://site%1.example/").arg(n));
    QCOMPARE(store.readValue(privacy::TypedUrlsKey, QStringLiteral("Other")), QStringLiteral("kept"));
}

// Values are placed in the key itself, in a subkey and one level deeper, so an erasure that
// removed only the key's own values would leave the key existing and fail.
void TestErasing::savedPasswordsGoWithTheirSubkeys()
{
    RegistryStore store(Hive::CurrentUser);
    const QString spw = privacy::SavedPasswordsKey;
    QVERIFY(store.writeValue(spw, QStringLiteral("entry"), QStringLiteral("secret")));
    QVERIFY(store.writeValue(spw + QStringLiteral("\\site.example"), QStringLiteral("user"), QStringLiteral("pw")));
    QVERIFY(store.writeValue(spw + QStringLiteral("\\site.example\\deeper"), QStringLiteral("x"), QStringLiteral("y")));
    // A sibling of the key and the key above it stay.
    const QString sibling = IntelliForms + QStringLiteral("\\SPWOther");
    QVERIFY(store.writeValue(sibling, QStringLiteral("kept"), QStringLiteral("1")));
    QVERIFY(store.writeValue(IntelliForms, QStringLiteral("above"), QStringLiteral("2")));

    privacy::EraseSavedPasswords();

    // The result is read through a store opened after the erasure rather than the one that wrote
    // the values.
    const RegistryStore after(Hive::CurrentUser);
    QVERIFY(!after.keyExists(spw));
    QVERIFY(!after.keyExists(spw + QStringLiteral("\\site.example")));
    QCOMPARE(after.readValue(sibling, QStringLiteral("kept")), QStringLiteral("1"));
    QCOMPARE(after.readValue(IntelliForms, QStringLiteral("above")), QStringLiteral("2"));
}

// init has just deleted both keys, so each erasure runs with nothing to erase; the checks
// afterwards also show that neither leaves an entry or a new key behind.
void TestErasing::missingKeysAreNoError()
{
    privacy::EraseTypedAddresses();
    privacy::EraseSavedPasswords();
    const RegistryStore store(Hive::CurrentUser);
    QVERIFY(store.valueNames(privacy::TypedUrlsKey).isEmpty());
    QVERIFY(!store.keyExists(privacy::SavedPasswordsKey));
}

void TestErasing::exitClearsOnlyWhatIsSwitchedOn_data()
{
    QTest::addColumn<bool>("master");
    QTest::addColumn<ClearItems>("switched");
    QTest::addColumn<ClearItems>("cleared");
    // Positional values follow the member order: typed addresses, recent pages, saved passwords,
    // cookies, history, temporary files. Reordering the members would silently change what these
    // rows mean.
    const ClearItems all{true, true, true, true, true, true};
    // The master switch overrides the ticks: with it off, nothing is selected even though all six
    // items are on.
    QTest::newRow("master off, items on") << false << all << ClearItems{};
    QTest::newRow("master on, items off") << true << ClearItems{} << ClearItems{};
    QTest::newRow("master on, all items") << true << all << all;
    QTest::newRow("master on, cookies and temporary files")
        << true << ClearItems{.cookies = true, .temporaryFiles = true} << ClearItems{.cookies = true, .temporaryFiles = true};
    // This selection is the exact complement of the previous row, so between them each item is
    // seen both ticked and unticked with the master on, and two items swapped across the rows
    // would show.
    QTest::newRow("master on, addresses, recents, passwords, history")
        << true << ClearItems{true, true, true, false, true, false} << ClearItems{true, true, true, false, true, false};
}

void TestErasing::exitClearsOnlyWhatIsSwitchedOn()
{
    QFETCH(bool, master);
    QFETCH(ClearItems, switched);
    QFETCH(ClearItems, cleared);
    const settings::Preferences preferences = exitClearPreferences(master, switched);
    QVERIFY(privacy::exitClearItems(preferences) == cleared);
}

QTEST_GUILESS_MAIN(TestErasing)
#include "tst_erasing.moc"
