#include "platform/MessageBox.h"

#include <QTest>

using platform::MessageAnswer;
using platform::MessageBoxScript;
using platform::MessageButtons;
using platform::MessageIcon;

// Scripted boxes, as the other tests use them.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void scriptedBoxesAreRecorded_data();
    void scriptedBoxesAreRecorded();
};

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
