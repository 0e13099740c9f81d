/*
 * Checks which commands and widgets receive the keys typed while a list or menu is open over a
 * main window. Each test builds a Started, opens a popup and sends key events straight to that
 * popup widget. In the address box's two lists the keys have to run the main window's commands; in
 * a dialog's list and in the box's context menu Esc has to close the popup and run nothing. Where
 * commands are checked, probe must come before the key, and runs is read after it.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "MainWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "tests/support/WindowPart.h"

namespace {

// A main window over fake controls, shown and active, with one page in front.
struct Started
{
    // Declared before window, so it is destroyed after the window that was built from it.
    MainWindowFixture fixture;
    std::unique_ptr<TfrmPomeloMain> window;
    // A command has no entry until its first run, so an empty hash means that no probed command
    // ran.
    QHash<QString, int> runs;

    Started()
    {
        window = fixture.startedWindow({QStringLiteral("OpenMax=否")});
        window->resize(1000, 700);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->services().pages.OpenPage(false, true);
    }
    // The command counts its runs instead of doing its work.
    void probe(const QString &command)
    {
        // The handler keeps this object's address, so a Started must stay in place while its
        // window can still run commands.
        window->services().actions.attach(command, [this, command] { ++runs[command]; });
    }
};

// Opens the box's list and gives back the widget that receives the keys typed into it.
QWidget *dropDown(QComboBox *box)
{
    // QComboBox shows no popup when it has no items, so an empty box gets one first.
    if (box->count() == 0)
        box->addItem(QStringLiteral("http://127.0.0.1/listed"));
    box->setFocus();
    box->showPopup();
    // Null after the wait runs out; the callers check for it before sending keys.
    if (!QTest::qWaitFor([box] { return box->view()->isVisible(); }))
        return nullptr;
    QWidget *view = box->view();
    view->setFocus();
    return view;
}

// Opens the box's suggestion list for what was typed and gives back that list.
QWidget *suggestions(QComboBox *box)
{
    if (box->count() == 0)
        box->addItem(QStringLiteral("http://127.0.0.1/listed"));
    box->setFocus();
    // The word stands inside the added address, not at its start, so a completer matching only
    // prefixes would not offer that entry.
    box->setEditText(QStringLiteral("list"));
    // Text set by code does not start completion as typing does, so the prefix and the call to
    // complete are given by hand.
    box->completer()->setCompletionPrefix(QStringLiteral("list"));
    box->completer()->complete();
    QWidget *list = box->completer()->popup();
    return QTest::qWaitFor([list] { return list->isVisible(); }) ? list : nullptr;
}

} // namespace

// The address box's drop-down list is a window of its own; the keys typed while it is
// open still belong to the main window's key tables, as they would in the box.
class TestInputDropDown : public QObject
{
    Q_OBJECT
private slots:
    void keysInTheAddressListFollowTheTables_data()
    {
        QTest::addColumn<bool>("suggestionList");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("command");
        // Six keys for each of the two lists give twelve rows, named like "suggestion list: F5
        // refreshes".
        for (const bool suggestionList : {false, true}) {
            const char *list = suggestionList ? "suggestion list" : "drop-down list";
            QTest::addRow("%s: Esc stops", list) << suggestionList << int(Qt::Key_Escape) << 0 << QStringLiteral("actStop");
            QTest::addRow("%s: Shift+Esc stops all", list)
                << suggestionList << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << QStringLiteral("actStopAll");
            QTest::addRow("%s: F5 refreshes", list) << suggestionList << int(Qt::Key_F5) << 0 << QStringLiteral("actRefresh");
            QTest::addRow("%s: Ctrl+N opens a page", list)
                << suggestionList << int(Qt::Key_N) << int(Qt::ControlModifier) << QStringLiteral("actNew");
            QTest::addRow("%s: Ctrl+F finds", list)
                << suggestionList << int(Qt::Key_F) << int(Qt::ControlModifier) << QStringLiteral("actFind");
            QTest::addRow("%s: Alt+Left goes back", list)
                << suggestionList << int(Qt::Key_Left) << int(Qt::AltModifier) << QStringLiteral("actBack");
        }
    }
    void keysInTheAddressListFollowTheTables()
    {
        QFETCH(bool, suggestionList);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, command);
        Started s;
        s.probe(command);
        QComboBox *box = windowPart<navigation::AddressBar>(*s.window).cbAddress();
        QWidget *list = suggestionList ? suggestions(box) : dropDown(box);
        QVERIFY(list);
        QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Exactly one run: 0 would mean the key was lost, 2 that it was handled twice.
        QCOMPARE(s.runs.value(command), 1);
        // The key never reached the list, so it did not close it.
        QVERIFY(list->isVisible());
        list->hide();
    }

    void copyInTheAddressListCopiesTheBoxText()
    {
        Started s;
        QComboBox *box = windowPart<navigation::AddressBar>(*s.window).cbAddress();
        QWidget *list = dropDown(box);
        QVERIFY(list);
        // Differs from the listed entry, so the clipboard shows whether the copy came from the
        // edit field or from the list.
        box->setEditText(QStringLiteral("http://127.0.0.1/typed"));
        // Copy takes only selected text, so the whole text is selected first.
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("http://127.0.0.1/typed"));
        box->hidePopup();
    }

    void listsInDialogsKeepTheirKeys()
    {
        Started s;
        s.probe(QStringLiteral("actStop"));
        // Declared after s, so it is destroyed before its parent window, which would otherwise
        // delete a stack object.
        QDialog dialog(s.window.get());
        auto *box = new QComboBox(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(box);
        dialog.show();
        dialog.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        QWidget *list = dropDown(box);
        QVERIFY(list);
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!box->view()->isVisible());
        // Esc is the key that runs actStop from the address lists; here it only closed the list.
        QVERIFY(s.runs.isEmpty());
    }

    void theBoxContextMenuKeepsItsKeys()
    {
        Started s;
        s.probe(QStringLiteral("actStop"));
        QComboBox *box = windowPart<navigation::AddressBar>(*s.window).cbAddress();
        box->setFocus();
        QMenu *menu = box->lineEdit()->createStandardContextMenu();
        // Unlike exec, popup returns at once, so the test can go on to send the key.
        menu->popup(box->mapToGlobal(QPoint(5, 5)));
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(s.runs.isEmpty());
        delete menu;
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included below.
POMELO_WINDOW_TEST_MAIN(TestInputDropDown)
#include "tst_input_dropdown.moc"
