/*
 * Opens pages over fake controls, runs the close-checked command and operates its modal dialog as
 * a user would, by clicks on entries and buttons. A helper does the dialog part and returns what
 * it showed at first. The tests then look at which pages are left, in window order, and at the two
 * files that record closed and open pages. They also make sure that the remaining pages still
 * drive the tab and the window title.
 */
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "pages/commands/TfrmCloseChecked.h"
#include "pages/tabs/TabButton.h"
#include "tst_pagecommands_fixture.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "tests/support/WindowPart.h"

namespace {

struct DialogView
{
    QString caption;
    QStringList entries;
    QList<Qt::CheckState> checks;
    // Starts true and is combined with each entry, so one missing icon turns it false for good. It
    // is also true for an empty list, so check the entries as well.
    bool iconsShown = true;
};

// Runs the close-checked command; once its dialog shows, `steps` are carried out on it:
// "text N" clicks the text of entry N, "box N" its check box, any other step presses the
// button of that name. The dialog as it first showed is returned.
DialogView runCloseChecked(PageCommandsFixture &f, const QStringList &steps)
{
    DialogView view;
    // Queued before the command runs, because the command does not return while its dialog is
    // open; the steps are carried out in the dialog's own event loop. They fill `view` by
    // reference, ready for the return below.
    QTimer::singleShot(0, [&view, steps] {
        auto *dialog = qobject_cast<TfrmCloseChecked *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTreeWidget *list = dialog->lvPages();
        view.caption = dialog->windowTitle();
        // Recorded before the first step, so the clicks cannot change what is reported.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            view.entries.append(list->topLevelItem(i)->text(0));
            view.checks.append(list->topLevelItem(i)->checkState(0));
            view.iconsShown = view.iconsShown && !list->topLevelItem(i)->icon(0).isNull();
        }
        for (const QString &step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            // A blank tells the two kinds of step apart: "text 1" gives two parts, "btnOK" one.
            if (parts.size() == 2) {
                const QRect row = list->visualItemRect(list->topLevelItem(parts.at(1).toInt()));
                // The horizontal position decides what is hit: 8 pixels in lies on the check box,
                // 80 on the text.
                const int x = parts.at(0) == QLatin1String("box") ? 8 : 80;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, row.center().y()));
            } else {
                dialog->findChild<QPushButton *>(step)->click();
            }
        }
        // Steps that end without OK or Cancel would leave the dialog open and the command waiting,
        // so it is dismissed here.
        if (dialog->isVisible())
            dialog->reject();
    });
    f.run("actCloseChecked");
    return view;
}

} // namespace

class TestCloseChecked : public QObject
{
    Q_OBJECT
private slots:
    void entriesShowTitleOrAddress()
    {
        PageCommandsFixture f;
        f.window->services().pages.OpenPage(false, true);
        // This page is sent to an address but its navigation never finishes, so it has no title to
        // show. The page opened before it is not sent anywhere and is listed as about:blank.
        TfrmPage *pending = f.window->services().pages.OpenPage(false, true);
        f.window->services().pages.NavigatePage(pending, QStringLiteral("http://pending.test/"));
        f.openSite(QStringLiteral("http://loaded.test/"), QStringLiteral("R & D"));

        const DialogView view = runCloseChecked(f, {QStringLiteral("btnCancel")});
        QCOMPARE(view.caption, QStringLiteral("关闭选中项"));
        // Window order, front first: a loaded page by its title, the others by their address.
        QCOMPARE(view.entries, (QStringList{QStringLiteral("R & D"), QStringLiteral("http://pending.test/"),
                                            QStringLiteral("about:blank")}));
        // Entries start out checked, so OK without another click closes the lot.
        QCOMPARE(view.checks, QList<Qt::CheckState>(3, Qt::Checked));
        QVERIFY(view.iconsShown);
        QCOMPARE(f.window->services().pages.count(), 3);
    }

    void closesTheCheckedPages_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("remaining");
        // Pages a, b, c opened in that order: the list shows c (active), b, a.
        const QString a = QStringLiteral("http://a.test/");
        const QString b = QStringLiteral("http://b.test/");
        const QString c = QStringLiteral("http://c.test/");
        // Unchecking entry 0 keeps c, and OK closes b and a.
        QTest::newRow("active page unchecked by its text") << QStringList{"text 0", "btnOK"} << QStringList{c};
        QTest::newRow("active page unchecked by its box") << QStringList{"box 0", "btnOK"} << QStringList{c};
        QTest::newRow("every page checked") << QStringList{"btnOK"} << QStringList();
        // The click unchecks b; inverting then leaves b as the one checked entry, so c and a stay
        // open.
        QTest::newRow("inverted: only the middle page") << QStringList{"text 1", "btnInvert", "btnOK"}
                                                       << QStringList{c, a};
        QTest::newRow("select all after unchecking") << QStringList{"text 0", "text 2", "btnSelectAll", "btnOK"}
                                                     << QStringList();
        // The second click checks the entry again, so nothing is spared.
        QTest::newRow("text clicked twice") << QStringList{"text 2", "text 2", "btnOK"} << QStringList();
        QTest::newRow("cancel") << QStringList{"text 0", "btnCancel"} << QStringList{c, b, a};
    }
    void closesTheCheckedPages()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, remaining);
        PageCommandsFixture f;
        QList<TfrmPage *> created;
        for (const char *name : {"a", "b", "c"})
            created.append(f.openSite(QStringLiteral("http://%1.test/").arg(QLatin1String(name)), QLatin1String(name)));
        // Set up before the command, so that it sees the first page close.
        RecentsWhileClosing watch(f, created);

        runCloseChecked(f, steps);
        QCOMPARE(f.openUrls(), remaining);
        QVERIFY(!f.window->services().pages.ClosingAll);
        const int closed = 3 - int(remaining.size());
        // recents.dat is written once, after the last of the checked pages has gone.
        QCOMPARE(watch.snapshots, QList<QByteArray>(closed, QByteArray()));
        // Each closed page adds two lines, so closing two pages gives four line ends.
        QCOMPARE(f.readFile(QStringLiteral("recents.dat")).count("\r\n"), closed * 2);
        // Retried, as the page list may be written a little later. Each address ends with a line
        // break, and with no page left the file is empty, without even a break.
        QTRY_COMPARE(f.readFile(QStringLiteral("pages.dat")),
                     platform::toCp936(remaining.join(QLatin1String("\r\n"))) + (remaining.isEmpty() ? "" : "\r\n"));

        // With no page open, the title falls back to the program's name and the address box is
        // empty. The checks further down need an active page, so the test ends here.
        if (remaining.isEmpty()) {
            QCOMPARE(f.window->windowTitle(), QStringLiteral("Pomelo 6.5"));
            QCOMPARE(windowPart<navigation::AddressBar>(*f.window).cbAddress()->currentText(), QString());
            return;
        }
        // The pages left open go on reporting to the main window.
        TfrmPage *active = f.window->services().pages.activePage();
        // `remaining` is in window order, front first, so its first address belongs to the active
        // page: c after b was closed.
        QCOMPARE(active->Url(), remaining.first());
        MainWindowFixture::fake(active)->finishNavigation(QStringLiteral("http://next.test/"), QStringLiteral("Next"));
        QCOMPARE(active->TabButton()->Caption(), QStringLiteral("Next"));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Next - Pomelo 6.5"));
    }
};

POMELO_WINDOW_TEST_MAIN(TestCloseChecked)
#include "tst_closechecked.moc"
