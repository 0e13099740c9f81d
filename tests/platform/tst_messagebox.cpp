#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using platform::MessageAnswer;
using platform::MessageBoxScript;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Answers the next real box once it is on screen: clicks the named button, or presses Escape
// when there is none.
void answerShownBox(QMessageBox::StandardButton button)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) {
        QTimer::singleShot(10, [button] { answerShownBox(button); });
        return;
    }
    if (button == QMessageBox::NoButton)
        QTest::keyClick(box, Qt::Key_Escape);
    else
        box->button(button)->click();
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    // The real boxes run first: once reset() has been called, this process shows none.
    void realBoxAnswers_data();
    void realBoxAnswers();
    void queuedAnswersAreUsedOnce();
    void scriptedBoxesAreRecorded_data();
    void scriptedBoxesAreRecorded();
};

void TestMessageBox::realBoxAnswers_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("pressed");
    QTest::addColumn<MessageAnswer>("expected");
    QTest::newRow("ok") << MessageButtons::Ok << QMessageBox::Ok << MessageAnswer::Ok;
    QTest::newRow("ok, escape") << MessageButtons::Ok << QMessageBox::NoButton << MessageAnswer::Ok;
    QTest::newRow("yes") << MessageButtons::YesNo << QMessageBox::Yes << MessageAnswer::Yes;
    QTest::newRow("no") << MessageButtons::YesNo << QMessageBox::No << MessageAnswer::No;
    QTest::newRow("yes/no, escape") << MessageButtons::YesNo << QMessageBox::NoButton << MessageAnswer::No;
    QTest::newRow("cancel") << MessageButtons::YesNoCancel << QMessageBox::Cancel << MessageAnswer::Cancel;
    QTest::newRow("yes/no/cancel, no") << MessageButtons::YesNoCancel << QMessageBox::No << MessageAnswer::No;
    QTest::newRow("yes/no/cancel, escape") << MessageButtons::YesNoCancel << QMessageBox::NoButton << MessageAnswer::Cancel;
}

void TestMessageBox::realBoxAnswers()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(QMessageBox::StandardButton, pressed);
    QFETCH(MessageAnswer, expected);
    QVERIFY(!MessageBoxScript::active());
    QTimer::singleShot(0, [pressed] { answerShownBox(pressed); });
    QCOMPARE(platform::messageBox(QStringLiteral("Pomelo 6.5"), QStringLiteral("?"),
                                  MessageIcon::Question, buttons),
             expected);
    QVERIFY(MessageBoxScript::shown().isEmpty());
}

void TestMessageBox::queuedAnswersAreUsedOnce()
{
    MessageBoxScript::answerNext(MessageAnswer::Yes);
    QVERIFY(MessageBoxScript::active());
    QCOMPARE(platform::messageBox(QStringLiteral("c"), QStringLiteral("t"), MessageIcon::Question,
                                  MessageButtons::YesNo),
             MessageAnswer::Yes);
    QCOMPARE(MessageBoxScript::shown().size(), 1);
    // Without reset(), scripting ends with the last queued answer.
    QVERIFY(!MessageBoxScript::active());

    MessageBoxScript::reset();
    QVERIFY(MessageBoxScript::active());
    QVERIFY(MessageBoxScript::shown().isEmpty());
}

void TestMessageBox::scriptedBoxesAreRecorded_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QList<MessageAnswer>>("queued");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::newRow("notice without answer") << MessageButtons::Ok << QList<MessageAnswer>{}
                                           << QList{MessageAnswer::Ok};
    QTest::newRow("question without answer") << MessageButtons::YesNo << QList<MessageAnswer>{}
                                             << QList{MessageAnswer::No};
    QTest::newRow("three-way without answer") << MessageButtons::YesNoCancel << QList<MessageAnswer>{}
                                              << QList{MessageAnswer::Cancel};
    QTest::newRow("answers in order, then the default")
        << MessageButtons::YesNo << QList{MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes}
        << QList{MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::No};
}

void TestMessageBox::scriptedBoxesAreRecorded()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(QList<MessageAnswer>, queued);
    QFETCH(QList<MessageAnswer>, answers);
    MessageBoxScript::reset();
    for (MessageAnswer answer : queued)
        MessageBoxScript::answerNext(answer);

    for (qsizetype i = 0; i < answers.size(); ++i) {
        QCOMPARE(platform::messageBox(QStringLiteral("Pomelo 6.5"), QStringLiteral("box %1").arg(i),
                                      MessageIcon::Warning, buttons),
                 answers.at(i));
    }

    const QList<MessageBoxScript::Shown> shown = MessageBoxScript::shown();
    QCOMPARE(shown.size(), answers.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QCOMPARE(shown.at(i).caption, QStringLiteral("Pomelo 6.5"));
        QCOMPARE(shown.at(i).text, QStringLiteral("box %1").arg(i));
        QCOMPARE(shown.at(i).icon, MessageIcon::Warning);
        QCOMPARE(shown.at(i).buttons, buttons);
    }
    QVERIFY(MessageBoxScript::active());
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
