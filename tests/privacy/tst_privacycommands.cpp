/*
 * Runs the privacy commands against a real registry store, recents file and history store, with an
 * engine that only logs its cookie and cache calls. Fixture fills the stores, and its log collects
 * engine calls and the part's signals in one sequence, so a single list comparison checks both
 * what ran and in which order. The tests enter by the three ways of erasing: a menu action,
 * Erase() with checked items, and closing() after preferencesLoaded(). Message boxes are answered
 * and recorded by MessageBoxScript, whose state is shared and therefore reset before each test.
 */
#include "core/commands/ActionManager.h"
#include "core/settings/Preferences.h"
#include "pages/browser/EngineServices.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "platform/WriteFailure.h"
#include "platform/history/UrlHistoryStore.h"
#include "privacy/Erasing.h"
#include "privacy/PrivacyCommands.h"
#include "ExitClearPreferences.h"

#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::Hive;
using platform::MessageAnswer;
using platform::MessageBoxScript;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::RegistryStore;
using privacy::ClearItems;
using privacy::PrivacyCommands;

// Lets these types travel through the test data columns, which store their values as QVariant.
Q_DECLARE_METATYPE(ClearItems)
Q_DECLARE_METATYPE(MessageAnswer)

namespace {

const QString Title = QStringLiteral("Pomelo 6.5");
const QString TempDone = QStringLiteral("所有的internet临时文件已被删除");

// Engine services over a real history store that note, in one log, what the engine was asked.
class LoggingEngine final : public EngineServices
{
public:
    LoggingEngine(const QString &historyPath, QStringList &log) : m_store(historyPath), m_log(log) {}

    // There is no cookie store or HTTP cache behind this engine, so the log entry is the only
    // trace that kept() can go by.
    void deleteAllCookies() override { m_log.append(QStringLiteral("cookies")); }
    void clearHttpCache() override { m_log.append(QStringLiteral("cache")); }
    void clearHistory() override
    {
        // Logged before the store is cleared, so the entry is there even when the clearing fails.
        // The refusal test relies on that to see that it was attempted.
        m_log.append(QStringLiteral("history"));
        m_store.clear();
    }
    UrlHistoryStore &history() override { return m_store; }
    void setOffline(bool) override {}

private:
    UrlHistoryStore m_store;
    // Refers to the fixture's list, which must outlive this engine.
    QStringList &m_log;
};

// The privacy commands over the real registry store, recents.dat and history file, every
// store holding something to erase; the engine's calls and the part's signals go to one log.
struct Fixture
{
    // The order of the members matters: the engine refers to the log, and the part is built on the
    // window, the actions and the engine. Being declared last, the part is destroyed first.
    QTemporaryDir folder;
    QWidget window;
    commands::ActionManager actions;
    QStringList log;
    std::unique_ptr<LoggingEngine> engine;
    std::unique_ptr<PrivacyCommands> part;

    // Without an argument the history lies in the fixture's own folder. A folder of its own lets a
    // test make the history alone unwritable while recents.dat can still be written.
    explicit Fixture(const QString &historyFolder = {})
    {
        const QString historyPath =
            (historyFolder.isEmpty() ? folder.path() : historyFolder) + QStringLiteral("/history.sqlite");
        engine = std::make_unique<LoggingEngine>(historyPath, log);
        engine->history().addVisit(QStringLiteral("http://visited.example/"), QStringLiteral("Visited"),
                                   QDateTime::currentDateTime());
        // The result is not checked, because the fixture must also come up over a folder where the
        // history file cannot be made.
        engine->history().flush();
        RegistryStore store(Hive::CurrentUser);
        // The registry store outlives a single fixture, so typed addresses left by an earlier row
        // are dropped first.
        store.deleteKey(privacy::TypedUrlsKey);
        store.writeValue(privacy::TypedUrlsKey, QStringLiteral("Url1"), QStringLiteral("http://typed.example/"));
        // The value sits in a subkey, while kept() asks for the parent key: passwords count as
        // erased only when the whole key is gone.
        store.writeValue(privacy::SavedPasswordsKey + QStringLiteral("\\site"), QStringLiteral("user"),
                         QStringLiteral("secret"));
        writeFile(recentsPath(), "Closed\r\nhttp://closed.example/\r\n");

        part = std::make_unique<PrivacyCommands>(actions, window, *engine, folder.path());
        // These lambdas run directly as the signal is emitted, which keeps the log in true order.
        // They hold the fixture's address, so it has to stay where it was built.
        QObject::connect(part.get(), &PrivacyCommands::typedAddressesErased, [this] { log.append("typed"); });
        QObject::connect(part.get(), &PrivacyCommands::recentsFileEmptied, [this] { log.append("recents"); });
        QObject::connect(part.get(), &PrivacyCommands::historyErased, [this] { log.append("history shown"); });
    }

    QString recentsPath() const { return folder.filePath(QStringLiteral("recents.dat")); }

    // Which stores still hold what the fixture put there.
    ClearItems kept() const
    {
        const RegistryStore store(Hive::CurrentUser);
        // Filled by position, in the field order of ClearItems. An emptied recents.dat and a
        // missing one both count as erased here, while cookies and cache count as kept until the
        // engine was asked to clear them.
        return {store.valueExists(privacy::TypedUrlsKey, QStringLiteral("Url1")),
                QFileInfo(recentsPath()).size() > 0,
                store.keyExists(privacy::SavedPasswordsKey),
                !log.contains(QStringLiteral("cookies")),
                !engine->history().enumerate().isEmpty(),
                !log.contains(QStringLiteral("cache"))};
    }
};

QStringList texts(const QList<MessageBoxScript::Shown> &shown)
{
    QStringList result;
    for (const MessageBoxScript::Shown &box : shown)
        result.append(box.text);
    return result;
}

} // namespace

// The Tools menu's clearing commands ask first and erase only on Yes; the options page's
// checked items and the end of the program erase in one fixed order; a history file that
// refuses the clearing is told and ends the run.
class TestPrivacyCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void menuCommandsAskFirst_data();
    void menuCommandsAskFirst();
    void exitClearsTheSwitchedOnItemsInOrder_data();
    void exitClearsTheSwitchedOnItemsInOrder();
    void onlyTheCheckedItemsAreErased();
    void refusedHistoryClearingStopsTheRun_data();
    void refusedHistoryClearingStopsTheRun();
};

void TestPrivacyCommands::initTestCase()
{
    // Moves the standard paths to Qt's test locations, away from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPrivacyCommands::init()
{
    MessageBoxScript::reset();
}

void TestPrivacyCommands::menuCommandsAskFirst_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("question");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<ClearItems>("erased");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QStringList>("notices");
    // The fields a designated initializer leaves out stay false, so each entry names just the one
    // item its command erases. Clearing passwords logs nothing, as it involves neither the engine
    // nor one of the connected signals.
    const struct
    {
        const char *action;
        const char *question;
        ClearItems erased;
        QStringList logged;
        QStringList notices;
    } commands[] = {
        {"actClearTypedAddress", "你确定你要清除所有的键入地址吗？", {.typedAddresses = true}, {"typed"}, {}},
        {"actClearACPW", "你确定你要清除所有的自动完成口令吗？", {.savedPasswords = true}, {}, {}},
        {"actClearCookies", "你确定你要清除所有的cookies吗？", {.cookies = true}, {"cookies"}, {}},
        {"actClearHistory", "你确定你要清除访问网站的历史记录吗？", {.history = true}, {"history", "history shown"}, {}},
        {"actClearTemp", "你确定你要删除所有的internet临时文件吗？", {.temporaryFiles = true}, {"cache"}, {TempDone}},
    };
    // Five commands with two rows each make ten rows. The No row expects the same question, but no
    // erasure, no log entry and no notice.
    for (const auto &command : commands) {
        const QString question = QString::fromUtf8(command.question);
        QTest::addRow("%s Yes", command.action)
            << QString::fromLatin1(command.action) << question << MessageAnswer::Yes << command.erased << command.logged
            << command.notices;
        QTest::addRow("%s No", command.action)
            << QString::fromLatin1(command.action) << question << MessageAnswer::No << ClearItems{} << QStringList()
            << QStringList();
    }
}

void TestPrivacyCommands::menuCommandsAskFirst()
{
    QFETCH(QString, action);
    QFETCH(QString, question);
    QFETCH(MessageAnswer, answer);
    QFETCH(ClearItems, erased);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, notices);
    Fixture f;
    QAction *command = f.actions.action(action);
    QVERIFY(command);
    // A disabled action ignores trigger(), so its state is brought up to date and checked first.
    f.actions.updateActions();
    QVERIFY(command->isEnabled());

    // The answer has to be queued beforehand, because the question is asked and answered inside
    // trigger().
    MessageBoxScript::answerNext(answer);
    command->trigger();

    const QList<MessageBoxScript::Shown> shown = MessageBoxScript::shown();
    // The question comes first and the notices follow. For actClearTemp that is two boxes after
    // Yes and one after No.
    QCOMPARE(texts(shown), QStringList{question} + notices);
    QCOMPARE(shown.first().caption, Title);
    QCOMPARE(shown.first().icon, MessageIcon::Question);
    QCOMPARE(shown.first().buttons, MessageButtons::YesNo);
    for (const MessageBoxScript::Shown &notice : shown.mid(1)) {
        QCOMPARE(notice.caption, Title);
        QCOMPARE(notice.icon, MessageIcon::Information);
        QCOMPARE(notice.buttons, MessageButtons::Ok);
    }
    // The whole list is compared, so a stray cookie or cache call fails here. That is why these
    // two items need no check against kept() below.
    QCOMPARE(f.log, logged);
    const ClearItems kept = f.kept();
    QCOMPARE(kept.typedAddresses, !erased.typedAddresses);
    QCOMPARE(kept.savedPasswords, !erased.savedPasswords);
    QCOMPARE(kept.history, !erased.history);
    // The recent pages are not this part's command.
    QVERIFY(kept.recentPages);
}

void TestPrivacyCommands::exitClearsTheSwitchedOnItemsInOrder_data()
{
    QTest::addColumn<bool>("master");
    QTest::addColumn<ClearItems>("switched");
    QTest::addColumn<QStringList>("logged");
    // Every item is on in the "master off" row too, which shows that the master switch alone holds
    // them all back.
    const ClearItems all{true, true, true, true, true, true};
    QTest::newRow("master off") << false << all << QStringList();
    QTest::newRow("master on, items off") << true << ClearItems{} << QStringList();
    QTest::newRow("everything") << true << all
                                << QStringList{"typed", "recents", "cookies", "history", "history shown", "cache"};
    QTest::newRow("recents and cache") << true << ClearItems{.recentPages = true, .temporaryFiles = true}
                                       << QStringList{"recents", "cache"};
    // Passwords leave no log entry, so this row's proof lies in the comparison with kept().
    QTest::newRow("passwords only") << true << ClearItems{.savedPasswords = true} << QStringList();
}

void TestPrivacyCommands::exitClearsTheSwitchedOnItemsInOrder()
{
    QFETCH(bool, master);
    QFETCH(ClearItems, switched);
    QFETCH(QStringList, logged);
    Fixture f;
    const settings::Preferences preferences = exitClearPreferences(master, switched);
    // closing() takes no arguments: the switches reach it only through the preferences loaded
    // before.
    f.part->preferencesLoaded(preferences);

    f.part->closing();

    QCOMPARE(f.log, logged);
    const ClearItems cleared = master ? switched : ClearItems{};
    const ClearItems kept = f.kept();
    QCOMPARE(kept.typedAddresses, !cleared.typedAddresses);
    QCOMPARE(kept.recentPages, !cleared.recentPages);
    QCOMPARE(kept.savedPasswords, !cleared.savedPasswords);
    QCOMPARE(kept.history, !cleared.history);
    // The recents file is emptied, not deleted. kept() cannot tell the two apart, so its existence
    // is checked here.
    if (cleared.recentPages)
        QVERIFY(QFileInfo::exists(f.recentsPath()));
    QVERIFY(MessageBoxScript::shown().isEmpty());
}

// The options page's clearing: the checked items in their order, without a word (the page asks
// and tells).
void TestPrivacyCommands::onlyTheCheckedItemsAreErased()
{
    Fixture f;
    QVERIFY(f.part->Erase({.typedAddresses = true, .savedPasswords = true, .history = true}));

    QVERIFY(MessageBoxScript::shown().isEmpty());
    // The engine clears the history before the signal tells of it. Neither "cookies" nor "cache"
    // appears, as those items were not checked.
    QCOMPARE(f.log, (QStringList{"typed", "history", "history shown"}));
    const ClearItems kept = f.kept();
    QVERIFY(!kept.typedAddresses);
    QVERIFY(!kept.savedPasswords);
    QVERIFY(!kept.history);
    QVERIFY(kept.recentPages);
}

// Only the menu command asks first, so it expects two boxes, while the other two ways expect just
// the error. The words in the boxes column serve the reader; the test compares only their number.
void TestPrivacyCommands::refusedHistoryClearingStopsTheRun_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("menu command") << QStringLiteral("actClearHistory") << QStringList{QStringLiteral("question"), QStringLiteral("error")};
    QTest::newRow("checked items") << QStringLiteral("checked") << QStringList{QStringLiteral("error")};
    QTest::newRow("exit") << QStringLiteral("exit") << QStringList{QStringLiteral("error")};
}

void TestPrivacyCommands::refusedHistoryClearingStopsTheRun()
{
    QFETCH(QString, trigger);
    QFETCH(QStringList, boxes);
    // The history file's folder cannot be written: the store cannot make its file.
    QTemporaryDir historyFolder;
    // Reading and entering the folder stay allowed, but no file can be created in it.
    QVERIFY(QFile::setPermissions(historyFolder.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Declared after the folder and before the fixture, so on leaving, the fixture goes first,
    // then the folder becomes writable again, and then it is removed.
    const auto writable = qScopeGuard([&] {
        QFile::setPermissions(historyFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    Fixture f(historyFolder.path());

    if (trigger == QLatin1String("exit")) {
        settings::Preferences preferences;
        // The temporary files are switched on as well because their turn comes after the history:
        // a "cache" entry would show that the run went on.
        preferences.AlwaysClearWhenExit = preferences.ClearHistory = preferences.ClearTemp = true;
        f.part->preferencesLoaded(preferences);
        f.part->closing();
    } else if (trigger == QLatin1String("checked")) {
        // The result is false because one item failed, even though the cookies were asked for
        // before the history.
        QVERIFY(!f.part->Erase({.cookies = true, .history = true, .temporaryFiles = true}));
    } else {
        MessageBoxScript::answerNext(MessageAnswer::Yes);
        // For the menu row the trigger's text is the name of the action itself.
        f.actions.action(trigger)->trigger();
    }

    const QList<MessageBoxScript::Shown> shown = MessageBoxScript::shown();
    QCOMPARE(shown.size(), boxes.size());
    // The error is the last box in all three cases. The size comparison above also makes sure that
    // there is one.
    const MessageBoxScript::Shown &error = shown.last();
    QCOMPARE(error.text, platform::writeFailureText(f.engine->history().filePath()));
    QCOMPARE(error.icon, MessageIcon::Error);
    QCOMPARE(error.buttons, MessageButtons::Ok);
    // Nothing after the history ran, and the history band is not read again.
    QVERIFY(!f.log.contains(QStringLiteral("cache")));
    QVERIFY(!f.log.contains(QStringLiteral("history shown")));
    QVERIFY(f.log.contains(QStringLiteral("history")));
}

QTEST_MAIN(TestPrivacyCommands)
#include "tst_privacycommands.moc"
