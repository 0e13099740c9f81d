/*
 * Checks, as a table of cases, what closing the main window does with the saved pages. The
 * decision takes plain values, namely the open addresses, two flags and the exit setting, so no
 * window is started. The rows show which input wins when several apply.
 */
#include <QTest>

#include "app/CloseDecision.h"

using app::CloseAction;

class TestCloseDecision : public QObject
{
    Q_OBJECT
private slots:
    void decide_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("saveAndExit");
        QTest::addColumn<int>("actionWhenExit");
        QTest::addColumn<bool>("sessionEnding");
        QTest::addColumn<CloseAction>("expected");

        // One real address among blank ones is enough to make the exit setting count.
        const QStringList real{QStringLiteral("http://a.example/"), QStringLiteral("about:blank")};
        QTest::newRow("no pages") << QStringList() << false << 0 << false << CloseAction::Allow;
        // An empty address counts as blank, just like about:blank.
        QTest::newRow("only blank pages: no prompt")
            << QStringList{QStringLiteral("about:blank"), QString()} << false << 0 << false << CloseAction::Allow;
        // With a real page and both flags off the setting decides: 0 asks, 1 saves, 2 clears.
        QTest::newRow("ask") << real << false << 0 << false << CloseAction::AskExitPrompt;
        QTest::newRow("save") << real << false << 1 << false << CloseAction::SaveAndAllow;
        QTest::newRow("exit directly") << real << false << 2 << false << CloseAction::ClearAndAllow;
        QTest::newRow("save-and-exit beats exit directly") << real << true << 2 << false << CloseAction::SaveAndAllow;
        QTest::newRow("save-and-exit beats the prompt") << real << true << 0 << false << CloseAction::SaveAndAllow;
        QTest::newRow("session ends: saved as the prompt's Yes") << real << false << 0 << true << CloseAction::SaveAndAllow;
        // The end of the session replaces only the question: setting 0 turns into saving, while 2
        // still clears.
        QTest::newRow("session ends, exit directly") << real << false << 2 << true << CloseAction::ClearAndAllow;
        QTest::newRow("session ends without a real page") << QStringList{QString()} << false << 0 << true
                                                           << CloseAction::Allow;
        QTest::newRow("unknown value leaves saved pages alone") << real << false << 7 << false << CloseAction::Allow;
        // Blank pages outrank the rest: save-and-exit together with setting 1 still saves nothing.
        QTest::newRow("save-and-exit with only blank pages") << QStringList{QStringLiteral("about:blank")} << true << 1
                                                             << false << CloseAction::Allow;
    }
    void decide()
    {
        QFETCH(QStringList, pages);
        QFETCH(bool, saveAndExit);
        QFETCH(int, actionWhenExit);
        QFETCH(bool, sessionEnding);
        QFETCH(CloseAction, expected);
        QCOMPARE(app::decideClose(pages, saveAndExit, actionWhenExit, sessionEnding), expected);
    }
};

QTEST_GUILESS_MAIN(TestCloseDecision)
#include "tst_closedecision.moc"
