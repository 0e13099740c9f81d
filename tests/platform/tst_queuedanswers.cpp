#include "platform/MessageBox.h"

#include <QTest>

using platform::MessageAnswer;
using platform::MessageBoxScript;
using platform::MessageButtons;
using platform::MessageIcon;

// Answers queued before any reset(). A program of its own: once a test has called reset(), its
// process stays scripted.
class TestQueuedAnswers : public QObject
{
    Q_OBJECT

private slots:
    void queuedAnswersAreUsedOnce();
};

void TestQueuedAnswers::queuedAnswersAreUsedOnce()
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

QTEST_MAIN(TestQueuedAnswers)
#include "tst_queuedanswers.moc"
