#include "platform/MessageBox.h"
#include "platform/TitleWidth.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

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

// Real boxes, answered on screen. A program of their own: once a test has called reset(), its
// process shows no real box again.
class TestRealMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void realBoxAnswers_data();
    void realBoxAnswers();
    void shortTextKeepsTheTitleWhole();
};

void TestRealMessageBox::realBoxAnswers_data()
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

void TestRealMessageBox::realBoxAnswers()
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

void TestRealMessageBox::shortTextKeepsTheTitleWhole()
{
    // A box of one short line was narrower than its title, which the title bar then cut short.
    int width = 0;
    int needed = 0;
    std::function<void()> measure = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, measure);
            return;
        }
        width = box->width();
        needed = std::min(platform::shownTitleWidth(*box), platform::largestDialogWidth(*box));
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(10, measure);
    platform::messageBox(QStringLiteral("Pomelo 6.5 导入收藏夹"), QStringLiteral("1"), MessageIcon::Information,
                         MessageButtons::Ok);
    QVERIFY(needed > 0);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

QTEST_MAIN(TestRealMessageBox)
#include "tst_realmessagebox.moc"
