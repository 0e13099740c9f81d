/*
 * Sends input method events to the address box of a started main window and lets a fake page
 * finish navigations, then compares what the box shows. Both tests open a page first, because its
 * finished navigation is what writes an address into the box. One asks whether composed text keeps
 * that address out, the other how an address is made readable and whether the readable form still
 * loads the same place.
 */
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "tests/support/WindowPart.h"

// Text in the address box that arrives without plain keys, and the addresses pages show in it.
class TestAddressInput : public QObject
{
    Q_OBJECT

private slots:
    void inputMethodTextHoldsTheBox_data()
    {
        // A pre-edit sent before the hold ends, then the event under test.
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("holds");
        QTest::newRow("pre-edit") << "" << "youzi" << "" << "" << true;
        QTest::newRow("commit") << "" << "" << "柚子" << "柚子" << true;
        QTest::newRow("commit ending a pre-edit") << "youzi" << "" << "柚子" << "柚子" << true;
        // An event with neither pre-edit nor commit text must not start a hold, so the loaded
        // page's address replaces the empty text.
        QTest::newRow("empty reset") << "" << "" << "" << "" << false;
    }
    void inputMethodTextHoldsTheBox()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, preedit);
        QFETCH(QString, commit);
        QFETCH(QString, text);
        QFETCH(bool, holds);

        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *page = window->services().pages.OpenPage(false, true);
        navigation::AddressBar &bar = windowPart<navigation::AddressBar>(*window);
        navigation::AddressBox *box = bar.cbAddress();
        QVERIFY(box->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(box->inputMethodQuery(Qt::ImEnabled).toBool());
        // The box starts empty and not held, so a hold seen later comes from the events sent
        // below.
        box->lineEdit()->clear();
        QVERIFY(!bar.AddressTyping());

        // The timer's handler is called directly instead of waiting for its interval, so the
        // commit arrives after the timer has run once.
        if (!earlier.isEmpty()) {
            QInputMethodEvent composing(earlier, {});
            QApplication::sendEvent(box, &composing);
            bar.TATimerTimer();
        }
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        // The box is the focus object the input method speaks to.
        QApplication::sendEvent(box, &event);
        // Pre-edit text is not part of QLineEdit's text until it is committed: "youzi" alone
        // leaves the text empty, yet the box must already be held.
        QCOMPARE(box->lineEdit()->text(), text);
        QCOMPARE(bar.AddressTyping(), holds);
        QCOMPARE(bar.TATimer()->isActive(), holds);

        MainWindowFixture::fake(page)->finishNavigation(QStringLiteral("http://loaded.test/"), QStringLiteral("L"));
        QCOMPARE(box->lineEdit()->text(), holds ? text : QStringLiteral("http://loaded.test/"));
    }

    void pagesShowReadableAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Unicode host") << "http://xn--i8sr50a/" << "http://柚子/";
        QTest::newRow("UTF-8 path") << "http://pomelo.test/%E8%AF%B4%E6%98%8E.txt" << "http://pomelo.test/说明.txt";
        // The last blank stays as %20, since QUrl::fromUserInput trims its input and a decoded
        // blank would be lost on the way back.
        QTest::newRow("blank at the end") << "http://pomelo.test/a%20" << "http://pomelo.test/a%20";
    }
    void pagesShowReadableAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);

        MainWindowFixture fixture;
        auto window = fixture.startedWindow();
        TfrmPage *page = window->services().pages.OpenPage(false, true);
        navigation::AddressBox *box = windowPart<navigation::AddressBar>(*window).cbAddress();

        MainWindowFixture::fake(page)->finishNavigation(address, QStringLiteral("说明"));
        QCOMPARE(box->currentText(), shown);
        QCOMPARE(page->Url(), address);

        // Confirming the shown text loads it again; the control reaches the same address.
        QTest::keyClick(box, Qt::Key_Return);
        // Comparing the whole list also proves that Return asked for exactly one navigation.
        QCOMPARE(MainWindowFixture::fake(page)->calls.navigated, QStringList{shown});
        QCOMPARE(QUrl::fromUserInput(shown).toEncoded(), QUrl::fromUserInput(address).toEncoded());
    }
};

POMELO_WINDOW_TEST_MAIN(TestAddressInput)
#include "tst_addressinput.moc"
