#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/EngineTestMain.h"
#include "EngineWindowFixture.h"
#include "core/commands/ActionManager.h"
#include "pages/browser/BrowserEngine.h"
#include "sidebar/HistoryBand.h"
#include "sidebar/ShellTreeView.h"
#include "tests/support/TestHttpServer.h"

namespace {

QByteArray titled(const char *title)
{
    return QByteArray("<html><head><title>") + title + "</title></head><body>" + title + "</body></html>";
}

// The children of a tree node by their names.
QStringList namesUnder(const QAbstractItemView *view, const QModelIndex &parent = {})
{
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(parent); ++row)
        names.append(view->model()->index(row, 0, parent).data().toString());
    return names;
}

QModelIndex childNamed(const QAbstractItemView *view, const QString &name, const QModelIndex &parent = {})
{
    for (int row = 0; row < view->model()->rowCount(parent); ++row) {
        const QModelIndex child = view->model()->index(row, 0, parent);
        if (child.data().toString() == name)
            return child;
    }
    return {};
}

void click(QAbstractItemView *view, const QModelIndex &index, Qt::KeyboardModifiers modifiers = {})
{
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
}

} // namespace

// The side bar over real pages: the history band after a restart, the search band's address.
class TestSideBarEngine : public QObject
{
    Q_OBJECT
private slots:
    void historyBandShowsThisRunsPagesAndTheNextStartsTree()
    {
        TestHttpServer server;
        server.route(QStringLiteral("/a.html"), titled("Pomelo A"));
        server.route(QStringLiteral("/b.html"), titled("Pomelo B"));
        server.route(QStringLiteral("/c.html"), titled("Grapefruit C"));
        const qsizetype before = BrowserEngine::history().enumerate().size();
        {
            EngineWindow first;
            for (const char *page : {"/a.html", "/b.html", "/c.html"})
                QVERIFY(first.open(server.url(QLatin1String(page))));
            QTRY_COMPARE_WITH_TIMEOUT(BrowserEngine::history().enumerate().size(), before + 3, LoadTimeout);

            // This run's pages are found by a word of their titles.
            first.window->amMain().action(QStringLiteral("actHistoryBand"))->trigger();
            first.window->amMain().action(QStringLiteral("actHSearch"))->trigger();
            auto *band = first.window->findChild<sidebar::HistoryBand *>();
            QSignalSpy found(band, &sidebar::HistoryBand::searchFinished);
            band->edtHSearch()->setText(QStringLiteral("pomelo"));
            QTest::keyClick(band->edtHSearch(), Qt::Key_Return);
            QVERIFY(found.wait(LoadTimeout));
            QCOMPARE(namesUnder(band->VTHSResult()), (QStringList{"Pomelo A", "Pomelo B"}));
        }

        // The next start reads the tree: today's group, the site, its pages.
        EngineWindow second({QStringLiteral("SideBar=yes"), QStringLiteral("HistoryBand=yes")});
        auto *band = second.window->findChild<sidebar::HistoryBand *>();
        sidebar::ShellTreeView *tree = band->VTHistory();
        QTRY_VERIFY_WITH_TIMEOUT(childNamed(tree, QStringLiteral("今天")).isValid(), LoadTimeout);
        click(tree, childNamed(tree, QStringLiteral("今天")));
        const QModelIndex today = childNamed(tree, QStringLiteral("今天"));
        QCOMPARE(tree->model()->rowCount(today), 1);
        const QModelIndex site = tree->model()->index(0, 0, today);
        QVERIFY(site.data().toString().startsWith(QLatin1String("127.0.0.1")));
        click(tree, site);
        const QStringList pagesOfTheSite = namesUnder(tree, site);
        for (const char *title : {"Grapefruit C", "Pomelo A", "Pomelo B"})
            QVERIFY2(pagesOfTheSite.contains(QLatin1String(title)), title);

        // A plain click opens a page in the active page; with Shift, in a new one.
        QVERIFY(second.open(QStringLiteral("about:blank")));
        PageWindows &pages = second.window->pageWindows();
        click(tree, childNamed(tree, QStringLiteral("Pomelo B"), site));
        QTRY_COMPARE_WITH_TIMEOUT(pages.activePage()->Url, server.url(QStringLiteral("/b.html")), LoadTimeout);
        QCOMPARE(pages.count(), 1);
        click(tree, childNamed(tree, QStringLiteral("Grapefruit C"), site), Qt::ShiftModifier);
        QCOMPARE(pages.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(pages.activePage()->Url, server.url(QStringLiteral("/c.html")), LoadTimeout);
    }

    void searchBandSendsTheWordsWhole()
    {
        TestHttpServer server;
        const QString path = QStringLiteral("/search?hl=en&ie=UTF-8&oe=UTF-8&q=%E4%BD%A0%E5%A5%BD+C%23");
        server.route(path, titled("results"));
        EngineWindow w({QStringLiteral("SideBar=yes"), QStringLiteral("SearchBand=yes"),
                        QStringLiteral("SearchWebHost=127.0.0.1:%1").arg(server.port())});
        auto *words = w.window->findChild<QComboBox *>(QStringLiteral("cbSimSearch"));
        auto *search = w.window->findChild<QPushButton *>(QStringLiteral("xpbSimSearch"));
        QVERIFY(words && search);
        words->setEditText(QStringLiteral("你好 C#"));
        QVERIFY(search->isEnabled());
        search->click();
        QTRY_VERIFY_WITH_TIMEOUT(server.wasRequested(path), LoadTimeout);
        QCOMPARE(w.window->pageWindows().count(), 1);
    }
};

POMELO_ENGINE_TEST_MAIN(TestSideBarEngine)

#include "tst_sidebar_engine.moc"
