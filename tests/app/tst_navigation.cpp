/*
 * Drives the address box, the travel menus and the navigation commands of a main window whose
 * pages sit on fake browser controls. A test opens pages, sends keys, clicks or triggered
 * commands, and then reads from each fake's recorded calls what the page was told to do. Results
 * also show in the box text, the typed address kept in the registry and the security images. A
 * fake can report a finished navigation or a changed travel log back to the window, which tests
 * the other direction. Command states are refreshed by hand with updateActions() before they are
 * checked.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProperty>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "navigation/LocationRules.h"
#include "navigation/SecurityIndicator.h"
#include "navigation/TypedUrls.h"
#include "platform/RegistryStore.h"
#include "sidebar/SearchAddress.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"
#include "tests/support/WindowPart.h"

namespace {

navigation::AddressBox *box(TfrmPomeloMain &window)
{
    return windowPart<navigation::AddressBar>(window).cbAddress();
}

QAction *command(TfrmPomeloMain &window, const char *name)
{
    return window.services().actions.action(QLatin1String(name));
}

// The entries of the Back ("后退") or Forward ("前进") button's drop-down.
QList<QAction *> travelItems(TfrmPomeloMain &window, const QString &button)
{
    QToolBar *bar = window.services().actions.MainToolBar();
    const int position = commands::FindItemByCaption(bar, button);
    // A missing button and a button without a menu both give an empty list. Callers that index the
    // result with at() must therefore have had the list filled first.
    if (position < 0 || !bar->actions().at(position)->menu())
        return {};
    return bar->actions().at(position)->menu()->actions();
}

// QAction::text() keeps the raw ampersands, so expected captions must be written with their
// escapes.
QStringList captions(const QList<QAction *> &items)
{
    QStringList texts;
    for (QAction *item : items)
        texts.append(item->text());
    return texts;
}

QString typedUrl1()
{
    // An absent value comes back as an empty string, which is how a test sees that nothing was
    // stored.
    return platform::RegistryStore(platform::Hive::CurrentUser)
        .readValue(navigation::TypedUrlsKey, QStringLiteral("Url1"))
        .value_or(QString());
}

} // namespace

// The address bar and the navigation commands on a main window over fake controls.
class TestNavigation : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

private slots:
    void initTestCase()
    {
        // Runs before any data function, so the folder row of enterLoadsTheTypedAddress_data()
        // names a folder that really exists.
        QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("site")));
    }

    void init()
    {
        // Called before every test and every data row. Without it, Url1 could still hold an
        // address from an earlier row, and the check that Go stores nothing would fail.
        platform::RegistryStore(platform::Hive::CurrentUser).deleteKey(navigation::TypedUrlsKey);
    }

    void enterLoadsTheTypedAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("modifiers");
        // newAddress is the stored setting and openPages the number of pages opened before typing.
        // The last three columns are expectations: the address loaded, whether a page was added
        // for it, and whether the page that loads it ends up in front.
        QTest::addColumn<bool>("newAddress");
        QTest::addColumn<int>("openPages");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("newPage");
        QTest::addColumn<bool>("inFront");
        // The column holds int, so the modifiers are kept as int here and turned back into
        // Qt::KeyboardModifiers when Enter is sent.
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const QString folder = m_files.filePath(QStringLiteral("site"));
        QTest::newRow("host into the active page") << "host.test" << none << false << 1 << "http://host.test" << false << true;
        QTest::newRow("scheme kept") << "https://s.test/x" << none << false << 2 << "https://s.test/x" << false << true;
        QTest::newRow("existing folder unchanged") << folder << none << false << 1 << folder << false << true;
        // A new page is expected in three cases: none is open, NewAddress is on, or Shift is held.
        // Ctrl alone completes the word but stays in the active page.
        QTest::newRow("no page open") << "host.test" << none << false << 0 << "http://host.test" << true << true;
        QTest::newRow("NewAddress on") << "host.test" << none << true << 1 << "http://host.test" << true << true;
        QTest::newRow("Shift") << "host.test" << shift << false << 1 << "http://host.test" << true << true;
        QTest::newRow("Ctrl word into the active page") << "pomelo" << ctrl << false << 1 << "http://www.pomelo.com" << false << true;
        QTest::newRow("Ctrl+Shift opens behind") << "pomelo" << (ctrl | shift) << false << 1 << "http://www.pomelo.com" << true << false;
        // Ctrl has two effects here: it completes the word, and it keeps the new page behind the
        // active one. The second shows only when a page is added, by Shift or by NewAddress.
        QTest::newRow("Ctrl with NewAddress opens behind") << "pomelo" << ctrl << true << 2 << "http://www.pomelo.com" << true << false;
    }
    void enterLoadsTheTypedAddress()
    {
        QFETCH(QString, typed);
        QFETCH(int, modifiers);
        QFETCH(bool, newAddress);
        QFETCH(int, openPages);
        QFETCH(QString, address);
        QFETCH(bool, newPage);
        QFETCH(bool, inFront);

        MainWindowFixture fixture;
        auto window = fixture.startedWindow(QStringList{QStringLiteral("NewAddress=") + settings::BoolToSetting(newAddress)});
        for (int i = 0; i < openPages; ++i)
            window->services().pages.OpenPage(false, true);
        // Used only when the row expects no new page. The row without open pages expects one, so
        // this is not turned into a fake there.
        TfrmPage *before = window->services().pages.activePage();

        // The box shows the active page's address; typing replaces it.
        box(*window)->lineEdit()->selectAll();
        QTest::keyClicks(box(*window), typed);
        QTest::keyClick(box(*window), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));

        QCOMPARE(window->services().pages.count(), openPages + (newPage ? 1 : 0));
        // The fixture lists the controls in the order they were made, so the last one belongs to
        // the page that Enter has just opened.
        FakeWebBrowser *target = newPage ? fixture.browsers.last() : MainWindowFixture::fake(before);
        QCOMPARE(target->calls.navigated, QStringList{address});
        // Also catches an address loaded twice, for instance into the new page and into the page
        // that was active before.
        for (FakeWebBrowser *other : std::as_const(fixture.browsers)) {
            if (other != target)
                QVERIFY(other->calls.navigated.isEmpty());
        }
        QCOMPARE(MainWindowFixture::fake(window->services().pages.activePage()) == target, inFront);
        QCOMPARE(typedUrl1(), address);
        QVERIFY(!windowPart<navigation::AddressBar>(*window).AddressTyping());
    }

    // Text that cannot be an address is searched for through the search band's web host, also
    // when chosen again from the typed-address list, which keeps it as it was typed.
    void enterSearchesForWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inputMethod");
        QTest::newRow("words typed") << "hello world" << false;
        QTest::newRow("Chinese word composed") << "中文" << true;
    }
    void enterSearchesForWords()
    {
        QFETCH(QString, typed);
        QFETCH(bool, inputMethod);
        // The two hosts differ in their port, so a search sent to the image host would not match
        // the expected address.
        const sidebar::SearchHosts hosts{QStringLiteral("127.0.0.1:8080"), QStringLiteral("127.0.0.1:8081")};
        MainWindowFixture fixture;
        auto window = fixture.startedWindow({QStringLiteral("SearchWebHost=") + hosts.web,
                                             QStringLiteral("SearchImageHost=") + hosts.image});
        TfrmPage *page = window->services().pages.OpenPage(false, true);

        box(*window)->lineEdit()->selectAll();
        if (inputMethod) {
            // QTest::keyClicks sends Latin-1 keys, so 中文 has to arrive as committed input method
            // text. This path brings no key press before Enter.
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QApplication::sendEvent(box(*window), &commit);
        } else {
            QTest::keyClicks(box(*window), typed);
        }
        QTest::keyClick(box(*window), Qt::Key_Return);

        // The expected address comes from the search code itself. The test is about where the
        // words go and in what form they are kept, not about how a search address is built.
        const QString search = sidebar::SimpleSearchAddress(hosts, sidebar::SearchTarget::Web, typed);
        QCOMPARE(MainWindowFixture::fake(page)->calls.navigated, QStringList{search});
        // Unlike a completed address, the words are stored as typed. If the search address were
        // stored instead, choosing the entry again would not show the words.
        QCOMPARE(typedUrl1(), typed);
        QCOMPARE(box(*window)->typedAddresses(), QStringList{typed});

        // Index 0 is the only entry, the words just typed. Choosing it must run the search a
        // second time, hence two equal addresses.
        emit box(*window)->activated(0);
        QCOMPARE(MainWindowFixture::fake(page)->calls.navigated, QStringList({search, search}));
    }

    void typingHoldsTheBoxTextAgainstThePage()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *page = window->services().pages.OpenPage(false, true);
        navigation::AddressBar &bar = windowPart<navigation::AddressBar>(*window);
        QCOMPARE(bar.TATimer()->interval(), 2000);

        // Modifier and arrow keys count as typing, as letters do.
        for (Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Left, Qt::Key_A}) {
            // Calls the timer's handler directly instead of waiting two seconds. It clears the
            // hold before each key, so every key in the list has to start it by itself.
            bar.TATimerTimer();
            QVERIFY(!windowPart<navigation::AddressBar>(*window).AddressTyping());
            QTest::keyClick(box(*window), key);
            QVERIFY2(windowPart<navigation::AddressBar>(*window).AddressTyping(), qPrintable(QString::number(key, 16)));
            QVERIFY(bar.TATimer()->isActive());
        }

        box(*window)->setEditText(QStringLiteral("half typed"));
        MainWindowFixture::fake(page)->finishNavigation(QStringLiteral("http://loaded.test/"), QStringLiteral("L"));
        QCOMPARE(box(*window)->currentText(), QStringLiteral("half typed"));
        // Only the box is held back: the page has taken its new address, while the box still shows
        // the half-typed text.
        QCOMPARE(page->Url(), QStringLiteral("http://loaded.test/"));

        // The timer's tick ends the hold; the next completed page shows again.
        bar.TATimerTimer();
        QVERIFY(!windowPart<navigation::AddressBar>(*window).AddressTyping());
        QVERIFY(!bar.TATimer()->isActive());
        MainWindowFixture::fake(page)->finishNavigation(QStringLiteral("http://next.test/"), QStringLiteral("N"));
        QCOMPARE(box(*window)->currentText(), QStringLiteral("http://next.test/"));

        // Enter ends it at once.
        QTest::keyClick(box(*window), Qt::Key_B);
        QVERIFY(windowPart<navigation::AddressBar>(*window).AddressTyping());
        // Enter must both clear the typing state and stop the timer. The tick is not called here,
        // so neither can come from it.
        QTest::keyClick(box(*window), Qt::Key_Return);
        QVERIFY(!windowPart<navigation::AddressBar>(*window).AddressTyping());
        QVERIFY(!bar.TATimer()->isActive());
    }

    // The hold ends two seconds after the input that began it. Later input, whenever it comes
    // while the hold runs, leaves the timer as it was started: a timer started anew stops
    // first, which its active state tells.
    void laterInputDoesNotPushTheHoldBack_data()
    {
        QTest::addColumn<bool>("inputMethod");
        QTest::newRow("keys") << false;
        QTest::newRow("input method text") << true;
    }
    void laterInputDoesNotPushTheHoldBack()
    {
        QFETCH(bool, inputMethod);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *page = window->services().pages.OpenPage(false, true);
        navigation::AddressBar &bar = windowPart<navigation::AddressBar>(*window);
        QTimer *timer = bar.TATimer();
        QCOMPARE(timer->interval(), 2000);
        int started = 0;
        int stopped = 0;
        // Counts each change of the timer's active state, in whichever direction it went. The
        // notifier must stay in a variable, because it is unregistered when it is destroyed.
        const QPropertyNotifier watch = timer->bindableActive().addNotifier([&] {
            ++(timer->isActive() ? started : stopped);
        });

        QTest::keyClick(box(*window), Qt::Key_A);
        QVERIFY(bar.AddressTyping());
        QCOMPARE(started, 1);
        // Taken right after the first key as an upper limit. With 1990 ms left here, later input
        // may leave 1990 or less, while a restart would lift it back towards 2000.
        const int left = timer->remainingTime();
        if (inputMethod) {
            // Composing text arrives in steps, and the commit follows as an event of its own. None
            // of the three may restart the timer.
            for (const QString &preedit : {QStringLiteral("you"), QStringLiteral("youzi")}) {
                QInputMethodEvent composing(preedit, {});
                QApplication::sendEvent(box(*window), &composing);
            }
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("柚子"));
            QApplication::sendEvent(box(*window), &commit);
        } else {
            // Mixes a letter with keys that insert nothing, since those count as typing too and
            // could restart the timer just as well.
            for (Qt::Key key : {Qt::Key_B, Qt::Key_Shift, Qt::Key_Left, Qt::Key_Backspace})
                QTest::keyClick(box(*window), key);
        }
        QCOMPARE(stopped, 0);
        QCOMPARE(started, 1);
        QVERIFY(timer->remainingTime() <= left);

        // The tick, when it comes, ends the hold; the next page that loads shows its address.
        QSignalSpy ticked(timer, &QTimer::timeout);
        // The 10 seconds are only a limit for slow machines; wait() returns soon after the tick.
        // By then the bar's own handler has run as well, so the hold can be checked at once.
        QVERIFY(ticked.wait(10000));
        QVERIFY(!bar.AddressTyping());
        QVERIFY(!timer->isActive());
        MainWindowFixture::fake(page)->finishNavigation(QStringLiteral("http://after.test/"), QStringLiteral("A"));
        QCOMPARE(box(*window)->currentText(), QStringLiteral("http://after.test/"));
    }

    void goOpensTheBoxText_data()
    {
        // shift matters only for actGO, which is clicked with the mouse. The other two commands
        // are triggered and carry their choice of page in the command itself.
        QTest::addColumn<QString>("commandName");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("newPage");
        QTest::newRow("Go") << "actGO" << false << false;
        QTest::newRow("Shift+Go") << "actGO" << true << true;
        QTest::newRow("open") << "actOpenAddress" << false << false;
        QTest::newRow("open in new window") << "actOpenAddressNew" << false << true;
    }
    void goOpensTheBoxText()
    {
        QFETCH(QString, commandName);
        QFETCH(bool, shift);
        QFETCH(bool, newPage);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *page = window->services().pages.OpenPage(false, true);

        // Both states are checked, first with an empty box and then with text, so a command that
        // is enabled regardless of the text fails here.
        box(*window)->setEditText(QString());
        window->services().actions.updateActions();
        QVERIFY(!window->services().actions.action(commandName)->isEnabled());
        box(*window)->setEditText(QStringLiteral("go.test"));
        window->services().actions.updateActions();
        QVERIFY(window->services().actions.action(commandName)->isEnabled());

        if (commandName == QLatin1String("actGO")) {
            QToolBar *goBar = window->services().actions.GoBar();
            auto *button = qobject_cast<QToolButton *>(goBar->widgetForAction(goBar->actions().first()));
            QVERIFY(button);
            // A real click is needed because trigger() carries no modifier keys, and Shift is what
            // asks for the new page.
            QTest::mouseClick(button, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                              QPoint(4, button->height() / 2));
            // Synthesized input leaves its modifiers as the keyboard state until other input.
            QTest::keyRelease(button, Qt::Key_Shift);
        } else {
            window->services().actions.action(commandName)->trigger();
        }

        QCOMPARE(window->services().pages.count(), newPage ? 2 : 1);
        FakeWebBrowser *target = newPage ? fixture.browsers.last() : MainWindowFixture::fake(page);
        // The command takes the text as it stands.
        QCOMPARE(target->calls.navigated, QStringList{QStringLiteral("go.test")});
        // Only Enter stores typed addresses.
        QCOMPARE(typedUrl1(), QString());
    }

    void clipboardTextGoesByTheNewPageRule_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("openPages");
        QTest::addColumn<QStringList>("navigated");
        QTest::addColumn<int>("pagesAfter");
        // 17 characters of address and 300 x make 317. All are ASCII, one byte each, so left(254)
        // is also the first 254 bytes: the address and 237 x.
        const QString longText = QStringLiteral("http://long.test/") + QString(300, QLatin1Char('x'));
        QTest::newRow("into the active page") << "http://clip.test/" << 1 << QStringList{"http://clip.test/"} << 1;
        QTest::newRow("cut to 254 bytes") << longText << 1 << QStringList{longText.left(254)} << 1;
        QTest::newRow("no page: a new one") << "http://clip.test/" << 0 << QStringList{"http://clip.test/"} << 1;
        // Empty text still opens a page when there is none, but that page is told to load nothing.
        // With a page open, no page is added and nothing is loaded.
        QTest::newRow("empty text, no page: blank page") << "" << 0 << QStringList{} << 1;
        QTest::newRow("empty text, a page: nothing") << "" << 1 << QStringList{} << 1;
    }
    void clipboardTextGoesByTheNewPageRule()
    {
        QFETCH(QString, clipboard);
        QFETCH(int, openPages);
        QFETCH(QStringList, navigated);
        QFETCH(int, pagesAfter);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        for (int i = 0; i < openPages; ++i)
            window->services().pages.OpenPage(false, true);
        // The clipboard outlives a row, so each row sets it, the empty rows included.
        QGuiApplication::clipboard()->setText(clipboard);
        window->services().actions.updateActions();
        QAction *go = command(*window, "actGoFromClipboard");
        // The command stays enabled for empty text too; the empty rows differ only in what it
        // does.
        QVERIFY(go->isEnabled());
        go->trigger();
        QCOMPARE(window->services().pages.count(), pagesAfter);
        // At most one page exists in each row, so the last control is the right one whether the
        // page was there before or has just been opened.
        QCOMPARE(fixture.browsers.last()->calls.navigated, navigated);
    }

    void travelListsFollowTheActivePage()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *first = window->services().pages.OpenPage(false, true);
        FakeWebBrowser *control = MainWindowFixture::fake(first);
        // An entry leads nowhere without a document, as travelNeedsALogEntry() checks, so the fake
        // is given one before anything is triggered.
        control->setDocument(true);
        const QString longTitle = QStringLiteral("abcdefghij").repeated(5);
        // The first list holds the back entries, the nearest first, and the second the forward
        // entries. The long title is 50 characters, ten more than an entry shows.
        control->setTravelLog({{QStringLiteral("Tom & Jerry"), QStringLiteral("http://1.test/")},
                               {longTitle, QStringLiteral("http://2.test/")},
                               {QStringLiteral("Third"), QStringLiteral("http://3.test/")}},
                              {{QStringLiteral("Later"), QStringLiteral("http://4.test/")}});
        // Setting the log alone does not tell the window anything. These two signals announce that
        // back and forward are possible, and the menus are expected to be filled after them.
        emit control->OnCommandStateChange(WebBrowser::CSC_NAVIGATEBACK, true);
        emit control->OnCommandStateChange(WebBrowser::CSC_NAVIGATEFORWARD, true);

        const QString back = QStringLiteral("后退");
        const QString forward = QStringLiteral("前进");
        // "&" shows twice in an entry; a title over 40 bytes shows its first 40 and "...".
        QCOMPARE(captions(travelItems(*window, back)),
                 (QStringList{"Tom &&&& Jerry", longTitle.left(40) + "...", "Third"}));
        QCOMPARE(captions(travelItems(*window, forward)), QStringList{"Later"});
        // The offset is the index plus one, negative for back: index 2 of the back list travels by
        // -3, index 0 of the forward list by 1.
        travelItems(*window, back).at(2)->trigger();
        travelItems(*window, forward).at(0)->trigger();
        QCOMPARE(control->calls.travelled, (QList<int>{-3, 1}));

        // Another page in front shows its own (empty) lists; the first page's come back with it.
        const qsizetype listed = window->services().actions.alMain().actions().size();
        TfrmPage *second = window->services().pages.OpenPage(false, true);
        QVERIFY(travelItems(*window, back).isEmpty());
        QVERIFY(travelItems(*window, forward).isEmpty());
        window->services().pages.bringToFront(first);
        QCOMPARE(travelItems(*window, back).size(), 3);
        // The entries of earlier lists are freed, not piled up.
        QCOMPARE(window->services().actions.alMain().actions().size(), listed);

        // With the last page gone the entries stay but lead nowhere.
        second->close();
        first->close();
        QTRY_COMPARE(window->services().pages.count(), 0);
        QCOMPARE(travelItems(*window, back).size(), 3);
        // With no page to act on, the click must leave the recorded travels as they were.
        travelItems(*window, back).at(0)->trigger();
        QCOMPARE(control->calls.travelled, (QList<int>{-3, 1}));
    }

    void travelNeedsALogEntry_data()
    {
        QTest::addColumn<bool>("document");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("travels");
        // Each row runs against a log of two back entries and none forward, while the menus still
        // offer three back and one forward. Offsets -1 and -2 have an entry to go to; -3 and 1
        // have none.
        QTest::newRow("nearest back") << true << -1 << true;
        QTest::newRow("farthest back") << true << -2 << true;
        QTest::newRow("beyond the back entries") << true << -3 << false;
        QTest::newRow("forward without entries") << true << 1 << false;
        QTest::newRow("no document yet") << false << -1 << false;
    }
    void travelNeedsALogEntry()
    {
        QFETCH(bool, document);
        QFETCH(int, offset);
        QFETCH(bool, travels);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *page = window->services().pages.OpenPage(false, true);
        FakeWebBrowser *control = MainWindowFixture::fake(page);
        // The list is built while the log holds three entries; the log then shrinks.
        control->setDocument(true);
        control->setTravelLog({{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}, {QStringLiteral("C"), {}}}, {});
        emit control->OnCommandStateChange(WebBrowser::CSC_NAVIGATEBACK, true);
        // No signal follows this change, so the menu keeps its three entries and the third now
        // points past the end of the log.
        control->setTravelLog({{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}}, {});
        control->setDocument(document);
        // Puts an entry into the forward list although the log has none, so that there is
        // something to trigger for offset 1.
        windowPart<navigation::AddressBar>(*window).FillForwardMenu({QStringLiteral("stale")});

        // Turns the offset back into a menu index: -1 gives 0 and -3 gives 2 in the back list, 1
        // gives 0 in the forward list.
        QAction *item = offset < 0 ? travelItems(*window, QStringLiteral("后退")).at(-offset - 1)
                                   : travelItems(*window, QStringLiteral("前进")).at(offset - 1);
        item->trigger();
        QCOMPARE(control->calls.travelled, travels ? QList<int>{offset} : QList<int>{});
    }

    void backAndForwardNeedHistory()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        QAction *back = command(*window, "actBack");
        QAction *forward = command(*window, "actForward");
        window->services().actions.updateActions();
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());

        TfrmPage *page = window->services().pages.OpenPage(false, true);
        FakeWebBrowser *control = MainWindowFixture::fake(page);
        control->finishNavigation(QStringLiteral("http://one.test/"), QStringLiteral("One"));
        window->services().actions.updateActions();
        QVERIFY(!back->isEnabled());
        // A disabled QAction ignores trigger(), so the control must not hear of it.
        back->trigger();
        QCOMPARE(control->calls.goBack, 0);

        // The second address puts the first into the history. Back then has one entry, "One", and
        // Forward still has none.
        control->finishNavigation(QStringLiteral("http://two.test/"), QStringLiteral("Two"));
        window->services().actions.updateActions();
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        back->trigger();
        forward->trigger();
        QCOMPARE(control->calls.goBack, 1);
        QCOMPARE(control->calls.goForward, 0);
        QCOMPARE(captions(travelItems(*window, QStringLiteral("后退"))), QStringList{"One"});
    }

    void homeStopAndRefresh()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        window->services().actions.updateActions();
        QVERIFY(!command(*window, "actStop")->isEnabled());
        QVERIFY(!command(*window, "actRefresh")->isEnabled());

        // Home without a page opens one for the home page.
        command(*window, "actHome")->trigger();
        QCOMPARE(window->services().pages.count(), 1);
        FakeWebBrowser *control = MainWindowFixture::fake(window->services().pages.activePage());
        QCOMPARE(control->calls.goHome, 1);
        // A page is open now, so Home goes to that same page: the count stays at 1 and the control
        // gets its second request.
        command(*window, "actHome")->trigger();
        QCOMPARE(window->services().pages.count(), 1);
        QCOMPARE(control->calls.goHome, 2);

        // A page that never loaded anything is neither stopped nor reloaded.
        window->services().actions.updateActions();
        // An open page is enough to enable Stop. Whether the command reaches the control is
        // decided apart from that, by whether the page has loaded something.
        QVERIFY(command(*window, "actStop")->isEnabled());
        command(*window, "actStop")->trigger();
        command(*window, "actRefresh")->trigger();
        QCOMPARE(control->calls.stop, 0);
        QCOMPARE(control->calls.refresh, 0);
        control->finishNavigation(QStringLiteral("http://home.test/"), QStringLiteral("Home"));
        command(*window, "actStop")->trigger();
        command(*window, "actRefresh")->trigger();
        QCOMPARE(control->calls.stop, 1);
        QCOMPARE(control->calls.refresh, 1);
    }

    void securityImagesFollowTheActivePage()
    {
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        navigation::SecurityIndicator &indicator = windowPart<navigation::AddressBar>(*window).securityIndicator();
        QLabel *secure = indicator.ImgSecure();
        QLabel *unsecure = indicator.ImgUnSecure();
        // isHidden() tells the label's own state, whatever its parents do, so each image can be
        // checked by itself.
        QVERIFY(secure->isHidden() && unsecure->isHidden());

        TfrmPage *securePage = window->services().pages.OpenPage(false, true);
        MainWindowFixture::fake(securePage)->finishNavigation(QStringLiteral("https://bank.test/"), QStringLiteral("Bank"));
        QVERIFY(!secure->isHidden());
        QVERIFY(unsecure->isHidden());
        QCOMPARE(secure->toolTip(), QStringLiteral("你正在浏览一个128位SSL安全保证的网页."));

        TfrmPage *plainPage = window->services().pages.OpenPage(false, true);
        MainWindowFixture::fake(plainPage)->finishNavigation(QStringLiteral("http://plain.test/"), QStringLiteral("Plain"));
        QVERIFY(secure->isHidden());
        QVERIFY(!unsecure->isHidden());

        // Nothing loads here. Bringing the page to the front must be enough to change the images.
        window->services().pages.bringToFront(securePage);
        QVERIFY(!secure->isHidden());
        QVERIFY(unsecure->isHidden());

        plainPage->close();
        securePage->close();
        // Closing a page may finish only in the event loop, so the count is polled before the
        // images are checked.
        QTRY_COMPARE(window->services().pages.count(), 0);
        QVERIFY(secure->isHidden() && unsecure->isHidden());
    }

    void locationRules_data()
    {
        QTest::addColumn<bool>("page");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("enabled");
        // Without a page, the rules are handed whatever activePage() returns when nothing is open,
        // and must then disable the action.
        QTest::newRow("no page") << false << QString() << false;
        QTest::newRow("nothing loaded") << true << QString() << false;
        QTest::newRow("loaded") << true << QStringLiteral("http://x.test/") << true;
    }
    void locationRules()
    {
        QFETCH(bool, page);
        QFETCH(QString, location);
        QFETCH(bool, enabled);
        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        if (page)
            MainWindowFixture::fake(window->services().pages.OpenPage(false, true))->setLocationURL(location);
        QAction active;
        // Starts from the opposite of the expected state, so a rule that leaves the action alone
        // fails in every row.
        active.setEnabled(!enabled);
        navigation::actURLRUpdate(&active, window->services().pages.activePage());
        QCOMPARE(active.isEnabled(), enabled);
        // The second rule gets an action of its own, so the result of the first cannot stand in
        // for it.
        QAction context;
        context.setEnabled(!enabled);
        navigation::actCURLUpdate(&context, window->services().pages.activePage());
        QCOMPARE(context.isEnabled(), enabled);
    }
};

// The class is declared with Q_OBJECT in a source file, so the moc output has to be included below
// it for the test to link.
POMELO_WINDOW_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
