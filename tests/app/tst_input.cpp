/*
 * Checks what happens to keys, clicks, wheel turns and mouse moves depending on where in the main
 * window they arrive. keyTable asks the decision function alone, without a window; the other tests
 * send real events to a started window whose browser controls are fakes. Commands are replaced by
 * counters, and a log on the target widget shows whether a key still got through to it. Focus is
 * set before a key is sent, because the same key is treated differently in the page, in the
 * address box and elsewhere.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "MainWindowFixture.h"
#include "pages/popup/PopupBlocker.h"
#include "ui/chrome/StatusPanels.h"
#include "core/commands/ActionManager.h"
#include "ui/input/KeyRules.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "tests/support/WindowPart.h"

using input::KeyEffect;

namespace {


// The key presses a widget itself received, and what onKey saw as each arrived.
class KeyLog : public QObject
{
public:
    // Watches one widget as an event filter, so a key is logged as it reaches the widget and
    // before the widget acts on it. Filters on the application run earlier still, so a key that
    // one of them stops does not appear here.
    explicit KeyLog(QWidget *widget, std::function<void()> onKey = {}) : m_onKey(std::move(onKey))
    {
        widget->installEventFilter(this);
    }
    QList<QKeyCombination> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only presses are logged. Releases and the shortcut query that Qt may send ahead of a
        // press are left out, so one press gives one entry.
        if (event->type() == QEvent::KeyPress) {
            keys.append(static_cast<QKeyEvent *>(event)->keyCombination());
            if (m_onKey)
                m_onKey();
        }
        // false lets the event go on to the widget: the log must not change what it observes.
        return false;
    }

private:
    // May be empty, which the filter checks before calling it.
    std::function<void()> m_onKey;
};

// Input as the window system delivers it: marked as coming from outside the program.
void deliver(QWidget *target, QEvent *event)
{
    // The mark has to be there before the event is sent, since it is what tells window system
    // input from events the program sends itself. notify handles the event before it returns, so
    // callers can pass one from the stack.
    QSpontaneKeyEvent::setSpontaneous(event);
    qApp->notify(target, event);
}

// Sends a move with no button held, at a point just inside the target. The real pointer stays
// where it is.
void moveMouse(QWidget *target)
{
    const QPointF local(5, 5);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    deliver(target, &move);
}

// A main window over fake controls, shown and active, with one page in front.
struct Started
{
    // Declared before the window and so destroyed after it.
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;
    // Stays null when the test asked for no page; then the place "page" must not be used.
    TfrmPage *page = nullptr;
    // Runs per command. An entry appears only when a probed command runs, so an empty hash means
    // that none did.
    QHash<QString, int> runs;

    // The window still exists while this body runs, as members are destroyed after it.
    ~Started()
    {
        // A test key release leaves its modifiers held until the next key press.
        QTest::keyPress(window.get(), Qt::Key_Shift);
        QTest::keyRelease(window.get(), Qt::Key_Shift);
    }
    explicit Started(bool withPage = true)
    {
        window = fixture.startedWindow({QStringLiteral("OpenMax=否")});
        window->resize(1000, 700);
        // Focus and shortcuts work only in the active window, so the constructor waits for that
        // before any test sends input.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        if (withPage)
            page = window->services().pages.OpenPage(false, true);
    }
    // The command counts its runs instead of doing its work.
    void probe(const QString &command)
    {
        // The handler holds this, so the object has to stay in place for as long as its window can
        // run commands. Probe before sending the key, or the real handler runs.
        window->services().actions.attach(command, [this, command] { ++runs[command]; });
    }
    // Turns a place name from the data rows into a widget. Any name other than the first two gives
    // the status text, which is why both "status bar" and "status text" work.
    QWidget *focusPlace(const QString &place)
    {
        if (place == QLatin1String("page"))
            return page->WB();
        if (place == QLatin1String("address box"))
            return windowPart<navigation::AddressBar>(*window).cbAddress();
        return windowPart<StatusPanels>(*window).fpStatusText();
    }
    // Returns the widget so that the key can be sent to it in the same expression.
    QWidget *focus(const QString &place)
    {
        QWidget *target = focusPlace(place);
        target->setFocus();
        return target;
    }
    PopupBlocker &blocker() { return windowPart<PopupBlocker>(*window); }
};

} // namespace

// The application-wide input handling: the key tables wherever the focus is in the main
// window, the gesture window on clicks and Enter in the front page, the wheel's focus rule,
// hover marks left behind and the context-menu flag.
class TestInput : public QObject
{
    Q_OBJECT
private slots:
    // Each row is a key with its surroundings and the decision expected for it. A handled key goes
    // no further, like Ctrl+N. A key that is claimed but not handled, like Ctrl+C in the page,
    // still reaches the page. No row is handled without being claimed.
    void keyTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("pageOpen");
        QTest::addColumn<bool>("insidePage");
        QTest::addColumn<bool>("insideControl");
        QTest::addColumn<int>("effect");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("claimed");
        const int alt = Qt::AltModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        // The three flags before the effect say whether a page is open, whether the focus is in
        // its window, and whether it is in the browser control itself. The effect is stored as int
        // to match its column.
        const auto row = [](const char *name, int key, int modifiers, bool page, bool insidePage,
                            bool insideControl, KeyEffect effect, const char *command, bool handled, bool claimed) {
            QTest::newRow(name) << key << modifiers << page << insidePage << insideControl << int(effect)
                                << QString::fromLatin1(command) << handled << claimed;
        };
        row("Alt+D", Qt::Key_D, alt, true, true, true, KeyEffect::FocusAddressBox, "", true, true);
        row("Alt+D, no page", Qt::Key_D, alt, false, false, false, KeyEffect::FocusAddressBox, "", true, true);
        // Opening the menu by hand is needed only inside the browser control. In other places the
        // decision is to do nothing, and the menu bar's own access letters work, as
        // altMenuLetterOpensTheMenu checks from the address box.
        row("Alt+F in the page", Qt::Key_F, alt, true, true, true, KeyEffect::OpenMenu, "", true, true);
        row("Alt+H in the page", Qt::Key_H, alt, true, true, true, KeyEffect::OpenMenu, "", true, true);
        row("Alt+F in the page window, not its control", Qt::Key_F, alt, true, true, false, KeyEffect::None, "", false, false);
        row("Alt+F elsewhere", Qt::Key_F, alt, true, false, false, KeyEffect::None, "", false, false);
        row("Alt+F, no page", Qt::Key_F, alt, false, false, false, KeyEffect::None, "", false, false);
        row("Alt+Home", Qt::Key_Home, alt, false, false, false, KeyEffect::RunCommand, "actHome", true, true);
        row("Alt+Left", Qt::Key_Left, alt, true, false, false, KeyEffect::RunCommand, "actBack", true, true);
        row("Alt+Shift+Right", Qt::Key_Right, alt | shift, true, true, true, KeyEffect::RunCommand, "actForward", true, true);
        row("Alt itself", Qt::Key_Alt, alt, true, true, true, KeyEffect::None, "", false, false);
        row("Alt+Down", Qt::Key_Down, alt, true, false, false, KeyEffect::SendToPage, "", true, true);
        // There is no page to send the key to, but it is still used up, so the field that has the
        // focus does not act on it.
        row("Alt+Down, no page", Qt::Key_Down, alt, false, false, false, KeyEffect::None, "", true, true);
        row("Alt+B, a letter of no menu", Qt::Key_B, alt, true, true, true, KeyEffect::SendToPage, "", true, true);
        // Not handled although a command runs: the key also goes on to the page.
        row("Ctrl+A in the page", Qt::Key_A, ctrl, true, true, false, KeyEffect::RunCommand, "actSelectAll", false, true);
        row("Ctrl+A elsewhere", Qt::Key_A, ctrl, true, false, false, KeyEffect::SelectAllInTarget, "", true, true);
        row("Ctrl+A, no page", Qt::Key_A, ctrl, false, false, false, KeyEffect::SelectAllInTarget, "", true, true);
        row("Ctrl+C in the page", Qt::Key_C, ctrl, true, true, true, KeyEffect::RunCommand, "actCopy", false, true);
        row("Ctrl+C elsewhere", Qt::Key_C, ctrl, true, false, false, KeyEffect::CopyInTarget, "", true, true);
        // In the page, cutting and pasting are left to the page itself, with no command run beside
        // it.
        row("Ctrl+X in the page", Qt::Key_X, ctrl, true, true, true, KeyEffect::None, "", false, true);
        row("Ctrl+X elsewhere", Qt::Key_X, ctrl, true, false, false, KeyEffect::CutInTarget, "", true, true);
        row("Ctrl+V in the page", Qt::Key_V, ctrl, true, true, true, KeyEffect::None, "", false, true);
        row("Ctrl+V elsewhere", Qt::Key_V, ctrl, false, false, false, KeyEffect::PasteInTarget, "", true, true);
        row("Ctrl+F", Qt::Key_F, ctrl, true, true, true, KeyEffect::RunCommand, "actFind", true, true);
        row("Ctrl+N", Qt::Key_N, ctrl, false, false, false, KeyEffect::RunCommand, "actNew", true, true);
        row("Ctrl+O", Qt::Key_O, ctrl, true, false, false, KeyEffect::RunCommand, "actOpen", true, true);
        row("Ctrl+P", Qt::Key_P, ctrl, true, true, true, KeyEffect::RunCommand, "actPrintDlg", true, true);
        row("Ctrl+S", Qt::Key_S, ctrl, true, true, true, KeyEffect::RunCommand, "actSave", true, true);
        row("Ctrl+F4", Qt::Key_F4, ctrl, true, true, true, KeyEffect::RunCommand, "actClose", true, true);
        row("Ctrl+Shift+F4", Qt::Key_F4, ctrl | shift, false, false, false, KeyEffect::RunCommand, "actCloseAll", true, true);
        row("Ctrl+Up", Qt::Key_Up, ctrl, true, false, false, KeyEffect::RunCommand, "actPreviousPage", true, true);
        row("Ctrl+Down", Qt::Key_Down, ctrl, true, true, true, KeyEffect::RunCommand, "actNextPage", true, true);
        row("Ctrl+Left stays a shortcut", Qt::Key_Left, ctrl, true, true, true, KeyEffect::None, "", false, false);
        // With Ctrl held the Alt rules do not apply, otherwise this would move the focus to the
        // address box like Alt+D.
        row("Ctrl+Alt+D is a Ctrl key", Qt::Key_D, ctrl | alt, true, true, true, KeyEffect::None, "", false, false);
        row("Esc", Qt::Key_Escape, 0, true, false, false, KeyEffect::RunCommand, "actStop", true, true);
        row("Shift+Esc", Qt::Key_Escape, shift, true, true, true, KeyEffect::RunCommand, "actStopAll", true, true);
        row("F5", Qt::Key_F5, 0, true, true, true, KeyEffect::RunCommand, "actRefresh", true, true);
        row("Shift+F5", Qt::Key_F5, shift, false, false, false, KeyEffect::RunCommand, "actRefreshAll", true, true);
        row("F1", Qt::Key_F1, 0, false, false, false, KeyEffect::RunCommand, "actHelp", true, true);
        row("F11", Qt::Key_F11, 0, true, true, true, KeyEffect::RunCommand, "actFullScreen", true, true);
        // Enter only marks the start of a user gesture here and then goes on to the page, so it is
        // claimed but not handled.
        row("Enter in the page's control", Qt::Key_Return, 0, true, true, true, KeyEffect::StartGesture, "", false, true);
        row("keypad Enter in the page's control", Qt::Key_Enter, 0, true, true, true, KeyEffect::StartGesture, "", false, true);
        row("Enter in the page window, not its control", Qt::Key_Return, 0, true, true, false, KeyEffect::None, "", false, false);
        row("Enter elsewhere", Qt::Key_Return, 0, true, false, false, KeyEffect::None, "", false, false);
        row("a letter", Qt::Key_Q, 0, true, true, true, KeyEffect::None, "", false, false);
    }
    void keyTable()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        input::KeyPress press;
        press.key = key;
        // The one modifiers value is split into separate flags, so Alt+Shift+Right sets both alt
        // and shift.
        press.alt = modifiers & Qt::AltModifier;
        press.ctrl = modifiers & Qt::ControlModifier;
        press.shift = modifiers & Qt::ShiftModifier;
        QFETCH(bool, pageOpen);
        QFETCH(bool, insidePage);
        QFETCH(bool, insideControl);
        press.pageOpen = pageOpen;
        press.insideActivePage = insidePage;
        press.insideActiveControl = insideControl;
        const input::KeyDecision decision = input::decideKey(press);
        // QTEST compares with the column of that name in the current row, so effect needs the same
        // int form as in the table.
        QTEST(int(decision.effect), "effect");
        QTEST(decision.command, "command");
        QTEST(decision.handled, "handled");
        QTEST(decision.claimed, "claimed");
    }

    void shortcutsRunTheirCommandWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("command");
        const auto row = [](const char *place, int key, int modifiers, const char *command) {
            // Builds the row's name from its data, for example "actNew in the page".
            QTest::addRow("%s in the %s", command, place) << QString::fromLatin1(place) << key << modifiers
                                                          << QString::fromLatin1(command);
        };
        row("page", Qt::Key_N, Qt::ControlModifier, "actNew");
        row("page", Qt::Key_F4, Qt::ControlModifier, "actClose");
        row("page", Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier, "actCloseAll");
        row("page", Qt::Key_F5, 0, "actRefresh");
        row("page", Qt::Key_F5, Qt::ShiftModifier, "actRefreshAll");
        row("page", Qt::Key_Escape, 0, "actStop");
        row("page", Qt::Key_Escape, Qt::ShiftModifier, "actStopAll");
        row("page", Qt::Key_Left, Qt::AltModifier, "actBack");
        row("page", Qt::Key_Home, Qt::AltModifier, "actHome");
        row("page", Qt::Key_Up, Qt::ControlModifier, "actPreviousPage");
        row("page", Qt::Key_F1, 0, "actHelp");
        row("address box", Qt::Key_Escape, 0, "actStop");
        row("address box", Qt::Key_F5, 0, "actRefresh");
        row("address box", Qt::Key_Right, Qt::AltModifier, "actForward");
        row("address box", Qt::Key_F, Qt::ControlModifier, "actFind");
        row("status bar", Qt::Key_S, Qt::ControlModifier, "actSave");
        row("status bar", Qt::Key_Down, Qt::ControlModifier, "actNextPage");
    }
    void shortcutsRunTheirCommandWhereverTheFocusIs()
    {
        QFETCH(QString, place);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, command);
        Started s;
        // The counter replaces the command's work, so Ctrl+F4 does not really close the page under
        // test.
        s.probe(command);
        QWidget *target = s.focus(place);
        KeyLog delivered(target);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Once, not again as the command's own shortcut; and the key goes no further.
        QCOMPARE(s.runs.value(command), 1);
        // Looks for this one combination and not for an empty log, because keyClick also presses
        // the modifier keys by themselves and those may arrive.
        QVERIFY(!delivered.keys.contains(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))));
    }

    void fullScreenKeyGoesThroughItsAction()
    {
        Started s;
        s.probe(QStringLiteral("actFullScreen"));
        QAction *action = s.window->services().actions.action(QStringLiteral("actFullScreen"));
        // The check mark has to flip exactly once. The probe only replaces the handler, so the
        // flip shows that the key went through the action; calling the handler directly would
        // leave the mark as it was.
        const bool checked = action->isChecked();
        QTest::keyClick(s.focus(QStringLiteral("page")), Qt::Key_F11);
        QCOMPARE(s.runs.value(QStringLiteral("actFullScreen")), 1);
        QCOMPARE(action->isChecked(), !checked);
    }

    // The hook runs a key's handler whatever its command's enabled state; the key goes no
    // further.
    void disabledCommandRunsFromItsKey()
    {
        Started s;
        int runs = 0;
        // The third argument is the command's state function, which here keeps the action
        // disabled. A disabled QAction ignores trigger, so a count of 1 means that the handler was
        // reached some other way.
        s.window->services().actions.attach(QStringLiteral("actBack"), [&runs] { ++runs; },
                                  [](QAction *action) { action->setEnabled(false); });
        QWidget *target = s.focus(QStringLiteral("page"));
        KeyLog delivered(target);
        QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(runs, 1);
        QVERIFY(!s.window->services().actions.action(QStringLiteral("actBack"))->isEnabled());
        QVERIFY(!delivered.keys.contains(QKeyCombination(Qt::AltModifier, Qt::Key_Left)));
    }

    // With no page open the keys' real handlers run and do no harm; Ctrl+Shift+F4 asks its
    // question even then, and Yes leaves the window without a page as it was.
    void keysWithNoPageOpen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The text of the message box expected for the key; left empty where no box may appear.
        QTest::addColumn<QString>("question");
        const QString none;
        QTest::newRow("Ctrl+Shift+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                       << QStringLiteral("你确定要关闭所有的浏览窗口吗？");
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier) << none;
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << none;
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier) << none;
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier) << none;
        QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << none;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << none;
        QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << none;
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << none;
        QTest::newRow("Shift+F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << none;
    }
    void keysWithNoPageOpen()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, question);
        Started s(false);
        // After the window's start, so that boxes shown during it do not count. The Yes is set up
        // for every row, though only one of them asks.
        platform::MessageBoxScript::reset();
        platform::MessageBoxScript::answerNext(platform::MessageAnswer::Yes);
        QTest::keyClick(s.focus(QStringLiteral("status text")), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QStringList asked;
        for (const platform::MessageBoxScript::Shown &box : platform::MessageBoxScript::shown())
            asked.append(box.text);
        // The whole list is compared, so a second box or an unexpected one fails as well.
        QCOMPARE(asked, question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(s.window->services().pages.count(), 0);
        QCOMPARE(s.window->windowTitle(), QStringLiteral("Pomelo 6.5"));
    }

    void editKeysOutsideThePageActOnTheField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("clipboard");
        // The clipboard still holds "before", since selecting must not copy anything.
        QTest::newRow("Ctrl+A selects all") << int(Qt::Key_A) << "http://one.test/" << "http://one.test/" << "before";
        QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << "http://one.test/" << "one" << "one";
        QTest::newRow("Ctrl+X cuts") << int(Qt::Key_X) << "http://.test/" << "" << "one";
        QTest::newRow("Ctrl+V pastes") << int(Qt::Key_V) << "http://before.test/" << "" << "before";
    }
    void editKeysOutsideThePageActOnTheField()
    {
        QFETCH(int, key);
        Started s;
        for (const char *command : {"actSelectAll", "actCopy", "actCut", "actPaste"})
            s.probe(QLatin1String(command));
        auto *box = qobject_cast<QComboBox *>(s.focus(QStringLiteral("address box")));
        QVERIFY(box && box->lineEdit());
        box->setEditText(QStringLiteral("http://one.test/"));
        box->lineEdit()->setSelection(7, 3);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
        QTEST(box->currentText(), "text");
        QTEST(box->lineEdit()->selectedText(), "selected");
        QTEST(QApplication::clipboard()->text(), "clipboard");
        // None of the four commands may run, as they would act on the page and not on the field.
        QVERIFY(s.runs.isEmpty());
    }

    void editKeysInThePageReachIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << "actSelectAll";
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << "actCopy";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << "";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "";
    }
    void editKeysInThePageReachIt()
    {
        QFETCH(int, key);
        QFETCH(QString, command);
        Started s;
        // All four are probed, not just the expected one, so that a wrong command shows up too.
        for (const char *name : {"actSelectAll", "actCopy", "actCut", "actPaste"})
            s.probe(QLatin1String(name));
        QWidget *target = s.focus(QStringLiteral("page"));
        KeyLog delivered(target);
        QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
        // The key has to arrive even where a command ran for it.
        QVERIFY(delivered.keys.contains(QKeyCombination(Qt::ControlModifier, Qt::Key(key))));
        // Only commands that ran have an entry, so for Ctrl+X and Ctrl+V this list must be empty.
        QCOMPARE(s.runs.keys(), command.isEmpty() ? QStringList() : QStringList{command});
        QCOMPARE(s.runs.value(command), command.isEmpty() ? 0 : 1);
    }

    void altKeysOutsideThePageGoToIt_data()
    {
        QTest::addColumn<bool>("withPage");
        QTest::newRow("a page is open") << true;
        QTest::newRow("no page") << false;
    }
    void altKeysOutsideThePageGoToIt()
    {
        QFETCH(bool, withPage);
        Started s(withPage);
        QWidget *box = s.focus(QStringLiteral("address box"));
        KeyLog boxKeys(box);
        // The log exists only along with a page; the row without one checks the address box alone.
        std::unique_ptr<KeyLog> pageKeys(withPage ? new KeyLog(s.page->WB()) : nullptr);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        const QKeyCombination altDown(Qt::AltModifier, Qt::Key_Down);
        QVERIFY(!boxKeys.keys.contains(altDown));
        // A combo box opens its list on Alt+Down, so an open popup would mean that the key got
        // through to it.
        QVERIFY(!QApplication::activePopupWidget());
        if (withPage)
            QVERIFY(pageKeys->keys.contains(altDown));
    }

    void altDFocusesTheAddressBox_data()
    {
        QTest::addColumn<bool>("barShown");
        QTest::newRow("address bar shown") << true;
        QTest::newRow("address bar hidden") << false;
    }
    void altDFocusesTheAddressBox()
    {
        QFETCH(bool, barShown);
        Started s;
        // Hidden before the key is sent: with the bar away, Alt+D must not put the focus into a
        // box nobody can see.
        s.window->findChild<QWidget *>(QStringLiteral("bpAddress"))->setVisible(barShown);
        QWidget *target = s.focus(QStringLiteral("page"));
        QTest::keyClick(target, Qt::Key_D, Qt::AltModifier);
        QWidget *box = windowPart<navigation::AddressBar>(*s.window).cbAddress();
        // The combo box can hold the focus itself or through its inner line edit, and both count.
        const bool boxFocused = QApplication::focusWidget() == box || box->isAncestorOf(QApplication::focusWidget());
        QCOMPARE(boxFocused, barShown);
    }

    void altMenuLetterOpensTheMenu_data()
    {
        QTest::addColumn<bool>("withPage");
        QTest::addColumn<QString>("place");
        QTest::newRow("from inside the page") << true << "page";
        QTest::newRow("from the address box") << true << "address box";
        QTest::newRow("no page") << false << "address box";
    }
    void altMenuLetterOpensTheMenu()
    {
        QFETCH(bool, withPage);
        QFETCH(QString, place);
        Started s(withPage);
        QTest::keyClick(s.focus(place), Qt::Key_E, Qt::AltModifier);
        // The second menu of the bar is the one that Alt+E opens.
        QMenu *edit = s.window->services().actions.MainMenuBar()->actions().at(1)->menu();
        QTRY_COMPARE(QApplication::activePopupWidget(), edit);
        // An open popup takes the input of the whole program, so it is closed before the window
        // goes.
        edit->close();
    }

    void gestureWindowOpensOnClickOrEnterInThePage_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("gesture");
        QTest::newRow("Enter in the page") << "enter" << "page" << true;
        QTest::newRow("Enter in the address box") << "enter" << "address box" << false;
        QTest::newRow("left click in the page") << "left" << "page" << true;
        QTest::newRow("middle click in the page") << "middle" << "page" << true;
        QTest::newRow("right click in the page") << "right" << "page" << false;
        QTest::newRow("left click on the status bar") << "left" << "status bar" << false;
    }
    void gestureWindowOpensOnClickOrEnterInThePage()
    {
        QFETCH(QString, input);
        QFETCH(QString, place);
        Started s;
        QWidget *target = s.focus(place);
        bool gestureWhenDelivered = false;
        // The gesture is read at the moment the widget receives the key, because the window must
        // already be open when the page acts on Enter; reading it after the press would not show
        // that.
        KeyLog delivered(target, [&] { gestureWhenDelivered = s.blocker().UserGesture(); });
        if (input == QLatin1String("enter")) {
            QTest::keyPress(target, Qt::Key_Return);
            // Exactly one key arrives in both places: Enter is never held back, only noted in the
            // page.
            QCOMPARE(delivered.keys, QList<QKeyCombination>{QKeyCombination(Qt::Key_Return)});
        } else {
            const Qt::MouseButton button = input == QLatin1String("left") ? Qt::LeftButton
                : input == QLatin1String("middle")                     ? Qt::MiddleButton
                                                                      : Qt::RightButton;
            QTest::mouseClick(target, button);
            // The log sees no mouse events, so after a click the state is read directly.
            gestureWhenDelivered = s.blocker().UserGesture();
        }
        QTEST(gestureWhenDelivered, "gesture");
    }

    void wheelPutsTheFocusIntoThePage_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("focused");
        // The status bar passes the wheel on to the page; the address box and the tool bar leave
        // the focus where it is.
        QTest::newRow("over the status bar") << "status bar" << 1;
        QTest::newRow("over the page") << "page" << 1;
        QTest::newRow("over the address box") << "address box" << 0;
        QTest::newRow("over the tool bar") << "tool bar" << 0;
    }
    void wheelPutsTheFocusIntoThePage()
    {
        QFETCH(QString, place);
        Started s;
        // focusPlace only finds the widget and does not focus it, so the test itself does not
        // change the focus it measures.
        QWidget *target = place == QLatin1String("tool bar") ? s.window->services().actions.MainToolBar() : s.focusPlace(place);
        // The start may already have focused the document, so only the difference counts.
        const int before = MainWindowFixture::fake(s.page)->calls.focusToDocument;
        const QPointF at(3, 3);
        // An angle of -120 is one notch of a usual wheel, turned downwards.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        deliver(target, &wheel);
        QTEST(MainWindowFixture::fake(s.page)->calls.focusToDocument - before, "focused");
    }

    void staleHoverMarkIsCleared_data()
    {
        QTest::addColumn<QString>("movedOver");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("mouse moves over the page") << "page" << true;
        QTest::newRow("mouse moves over the main window itself") << "main window" << false;
        QTest::newRow("mouse moves inside the item") << "item" << false;
    }
    void staleHoverMarkIsCleared()
    {
        QFETCH(QString, movedOver);
        Started s;
        QToolBar *bar = s.window->services().actions.MainToolBar();
        auto *item = qobject_cast<QToolButton *>(bar->widgetForAction(bar->actions().first()));
        QVERIFY(item && item->isVisible());
        // The toolkit tells the item that the pointer entered it; the leave never comes.
        const QPointF inside(3, 3);
        QEnterEvent enter(inside, item->window()->mapFromGlobal(item->mapToGlobal(inside)), item->mapToGlobal(inside));
        QCoreApplication::sendEvent(item, &enter);
        // Makes sure that the mark is set, or the rows expecting it to be cleared would pass
        // without testing anything.
        QVERIFY(item->underMouse());
        // A row name other than "page" or "item" means the main window.
        QWidget *target = movedOver == QLatin1String("page")   ? s.page->WB()
                          : movedOver == QLatin1String("item") ? static_cast<QWidget *>(item)
                                                               : s.window.get();
        moveMouse(target);
        // Only a move over another widget such as the page clears the mark; a move over the main
        // window itself or inside the item keeps it.
        QTEST(!item->underMouse(), "cleared");
    }

    void contextMenuFlagLastsUntilTheNextInput()
    {
        Started s;
        FakeWebBrowser *control = MainWindowFixture::fake(s.page);
        control->requestContextMenu();
        QVERIFY(s.blocker().ContextMenuShown());
        // Marked as coming from outside but neither key nor mouse, so it must leave the flag
        // alone. The mouse move after it clears the flag.
        QEvent other(QEvent::User);
        deliver(control, &other);
        QVERIFY(s.blocker().ContextMenuShown());
        moveMouse(control);
        QVERIFY(!s.blocker().ContextMenuShown());

        // Input to the menu itself, while it is open, is part of it.
        control->requestContextMenu();
        QMenu menu(s.window.get());
        menu.addAction(QStringLiteral("item"));
        menu.popup(s.window->mapToGlobal(QPoint(50, 50)));
        // The menu must really be the open popup before the move, because only then does its input
        // count as part of the context menu.
        QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
        moveMouse(&menu);
        QVERIFY(s.blocker().ContextMenuShown());
        menu.close();
    }

    // The application-wide handling must leave a dialog's keys to the dialog, even those that run
    // commands in the main window: Ctrl+N does nothing there and Esc closes it.
    void dialogsKeepTheirKeys()
    {
        Started s;
        s.probe(QStringLiteral("actStop"));
        s.probe(QStringLiteral("actNew"));
        QDialog dialog(s.window.get());
        auto *field = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(field);
        dialog.setModal(true);
        dialog.show();
        dialog.activateWindow();
        // The dialog has to be the active window first, or the keys would be tested with the main
        // window still active.
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
        // Created before Esc is sent, so that it catches the signal of the dialog closing.
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(rejected.size(), 1);
        QVERIFY(s.runs.isEmpty());
    }
};

POMELO_WINDOW_TEST_MAIN(TestInput)
#include "tst_input.moc"
