/*
 * Shows the exit prompt, sends it one key press and checks the result it ends with. Each row names
 * a key, its modifiers, the widget that has the focus and the expected result. A fresh prompt is
 * built for each row, and the key is sent only once the window is active and the named widget
 * really has the focus, so the press takes the route a user's key would.
 */
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/TfrmExit.h"

// The exit prompt's buttons chosen from the keyboard.
class TestExitPrompt : public QObject
{
    Q_OBJECT

private slots:
    void accessLettersChooseButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focused");
        // The dialog's result; 0 while it stays open.
        QTest::addColumn<int>("result");
        // The columns are declared as int and a row takes the type of what is streamed into it, so
        // enum values are turned into int first; streamed as they are they would not match their
        // column.
        const int plain = Qt::NoModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("Y") << int(Qt::Key_Y) << plain << "btnYes" << int(TfrmExit::Yes);
        QTest::newRow("N") << int(Qt::Key_N) << plain << "btnYes" << int(TfrmExit::No);
        QTest::newRow("C") << int(Qt::Key_C) << plain << "btnYes" << int(TfrmExit::Cancel);
        QTest::newRow("Alt+Y") << int(Qt::Key_Y) << alt << "btnYes" << int(TfrmExit::Yes);
        QTest::newRow("Alt+N") << int(Qt::Key_N) << alt << "btnYes" << int(TfrmExit::No);
        QTest::newRow("Alt+C") << int(Qt::Key_C) << alt << "btnYes" << int(TfrmExit::Cancel);
        QTest::newRow("N on a radio button") << int(Qt::Key_N) << plain << "chbExitDirectly" << int(TfrmExit::No);
        QTest::newRow("Shift+N") << int(Qt::Key_N) << int(Qt::ShiftModifier) << "btnYes" << int(TfrmExit::No);
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << "btnYes" << 0;
        QTest::newRow("another letter") << int(Qt::Key_Q) << plain << "btnYes" << 0;
    }
    void accessLettersChooseButtons()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focused);
        QFETCH(int, result);

        TfrmExit prompt;
        prompt.chooseAction(2);
        prompt.show();
        prompt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&prompt));
        auto *target = prompt.findChild<QWidget *>(focused);
        QVERIFY(target);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);

        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // Alt clicks the button as a shortcut does, pressed for a moment first.
        QTRY_COMPARE(prompt.result(), result);
        // An expected 0 means that the prompt must still be open: Ctrl+N leaves result 0 and a
        // visible window, N closes it with TfrmExit::No.
        QCOMPARE(prompt.isVisible(), result == 0);
        // A click that presses a button must also let it up again, so no button may stay down.
        for (QPushButton *button : prompt.findChildren<QPushButton *>())
            QVERIFY2(!button->isDown(), qPrintable(button->objectName()));
        // The radio buttons are read after the dialog: a key leaves the chosen one alone.
        QCOMPARE(prompt.chosenAction(), 2);
    }
};

QTEST_MAIN(TestExitPrompt)
#include "tst_exitprompt.moc"
