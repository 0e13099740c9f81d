/*
 * Runs a TabStrip in a window 800 pixels wide and checks how tabs are created, laid out, clicked
 * and removed. Geometry is compared with what tabs::LayoutTabs works out for the same count and
 * width, so the widget and the function must agree. init() builds a new window and strip for each
 * test, and AddTabs() adds tabs whose pages are plain QObjects owned by that window. A tab is
 * created first and laid out second: it stays hidden until LayoutTabs() runs.
 */
#include "pages/tabs/PageIcons.h"
#include "pages/tabs/TabButton.h"
#include "pages/tabs/TabLayout.h"
#include "pages/tabs/TabNavigation.h"
#include "pages/tabs/TabStrip.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestTabStrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newTabShowsBlankPage();
    void layoutFollowsTheTabs();
    void heightChangeIsSignalledOnce();
    void closingReflowsInOrder();
    void setTabIcon();
    void tabGoesWithItsPage();
    void tabEventsArePassedOn();
    void bevelAlongTheBottom();

    void previousAndNext_data();
    void previousAndNext();
    void previousAndNextOnTheStrip();

private:
    QList<TTabButton *> AddTabs(int count);

    std::unique_ptr<QWidget> m_window;
    TabStrip *m_strip = nullptr;
    QList<QObject *> m_pages;
};

void TestTabStrip::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(800, 200);
    m_strip = new TabStrip(m_window.get());
    m_strip->setGeometry(0, 100, 800, m_strip->height());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestTabStrip::cleanup()
{
    // Deleting the window deletes the strip and the pages as its children. The list would then
    // hold pointers to freed objects, so it is emptied too; init() sets the next strip.
    m_window.reset();
    m_pages.clear();
}

// Laying out after each tab, not once at the end, takes the strip through each count on the way,
// so a height signal at the wrong count would show. Calls add up: 12 and then 1 leave 13 tabs.
QList<TTabButton *> TestTabStrip::AddTabs(int count)
{
    QList<TTabButton *> added;
    for (int i = 0; i < count; ++i) {
        m_pages.append(new QObject(m_window.get()));
        added.append(m_strip->CreateTab(m_pages.last()));
        m_strip->LayoutTabs();
    }
    return added;
}

void TestTabStrip::newTabShowsBlankPage()
{
    QCOMPARE(m_strip->objectName(), QStringLiteral("bpTabs"));
    QCOMPARE(m_strip->height(), 27);
    auto *page = new QObject(m_window.get());
    TTabButton *tab = m_strip->CreateTab(page);
    QCOMPARE(tab->owner(), page);
    QCOMPARE(tab->Caption(), QStringLiteral("about:blank"));
    QCOMPARE(tab->toolTip(), QStringLiteral("about:blank"));
    QCOMPARE(tab->IconIndex(), tabs::IdlePageIcon);
    QCOMPARE(tab->Glyph().toImage(), tabs::ilPage().at(tabs::IdlePageIcon));
    QVERIFY(!tab->isVisible());
    m_strip->LayoutTabs();
    QVERIFY(tab->isVisible());
    QCOMPARE(tab->geometry(), QRect(1, 1, 160, 22));
}

void TestTabStrip::layoutFollowsTheTabs()
{
    const QList<TTabButton *> added = AddTabs(13);
    QCOMPARE(m_strip->Tabs(), added);
    const std::optional<tabs::TabLayout> expected = tabs::LayoutTabs(13, 800);
    for (int i = 0; i < 13; ++i)
        QCOMPARE(added.at(i)->geometry(), expected->tabs.at(i));
    // At a width of 800, 12 tabs keep the height at 27; the 13th needs another row, which adds 25
    // and gives 52.
    QCOMPARE(m_strip->height(), 52);

    // A narrower strip lays the tabs out again by itself.
    m_strip->resize(400, m_strip->height());
    QCOMPARE(added.last()->geometry(), tabs::LayoutTabs(13, 400)->tabs.last());
    QCOMPARE(m_strip->height(), tabs::LayoutTabs(13, 400)->stripHeight);
}

void TestTabStrip::heightChangeIsSignalledOnce()
{
    QSignalSpy heights(m_strip, &TabStrip::StripHeightChanged);
    AddTabs(12);
    QCOMPARE(heights.size(), 0);
    AddTabs(1);
    QCOMPARE(heights.size(), 1);
    QCOMPARE(heights.first().first().toInt(), 52);
    AddTabs(2);
    QCOMPARE(heights.size(), 1);
}

void TestTabStrip::closingReflowsInOrder()
{
    const QList<TTabButton *> added = AddTabs(13);
    QSignalSpy heights(m_strip, &TabStrip::StripHeightChanged);
    m_strip->RemoveTab(added.at(2));
    m_strip->LayoutTabs();
    QList<TTabButton *> remaining = added;
    remaining.removeAt(2);
    QCOMPARE(m_strip->Tabs(), remaining);
    QVERIFY(!added.at(2)->isVisible());
    QCOMPARE(added.at(2)->Caption(), QStringLiteral("about:blank")); // still there to be read
    const std::optional<tabs::TabLayout> expected = tabs::LayoutTabs(12, 800);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(remaining.at(i)->geometry(), expected->tabs.at(i));
    // Going from 13 tabs to 12 takes the height from 52 back to 27: one change, one signal.
    QCOMPARE(heights.size(), 1);
    QCOMPARE(m_strip->height(), 27);

    // The strip keeps its height once the last tab is gone.
    for (TTabButton *tab : remaining)
        m_strip->RemoveTab(tab);
    m_strip->LayoutTabs();
    QCOMPARE(m_strip->height(), 27);
    QVERIFY(m_strip->Tabs().isEmpty());
}

void TestTabStrip::setTabIcon()
{
    TTabButton *tab = AddTabs(1).first();
    const qint64 idle = tab->Glyph().cacheKey();
    // The same index again: an unchanged cache key shows that the picture was left alone, not set
    // anew.
    m_strip->SetTabIcon(tab, tabs::IdlePageIcon);
    QCOMPARE(tab->Glyph().cacheKey(), idle);
    for (int index : {0, 3, 8, 9}) {
        m_strip->SetTabIcon(tab, index);
        QCOMPARE(tab->IconIndex(), index);
        QCOMPARE(tab->Glyph().toImage(), tabs::ilPage().at(index));
    }
    // Both lie outside the accepted indexes, so the tab keeps 9, the last one set by the loop
    // above.
    for (int index : {-1, 10}) {
        m_strip->SetTabIcon(tab, index);
        QCOMPARE(tab->IconIndex(), 9);
    }
}

void TestTabStrip::tabGoesWithItsPage()
{
    const QList<TTabButton *> added = AddTabs(3);
    // QPointer turns null when the tab is deleted, which tells a deleted tab from one that was
    // only taken off the strip.
    QPointer<TTabButton> gone = added.at(1);
    delete m_pages.takeAt(1);
    QTRY_VERIFY(!gone);
    QCOMPARE(m_strip->Tabs(), (QList<TTabButton *>{added.at(0), added.at(2)}));
}

void TestTabStrip::tabEventsArePassedOn()
{
    const QList<TTabButton *> added = AddTabs(2);
    QSignalSpy click(m_strip, &TabStrip::TabClick);
    QSignalSpy middle(m_strip, &TabStrip::TabMiddleClick);
    QSignalSpy right(m_strip, &TabStrip::TabRightClick);
    // Control is held down to show that the modifiers arrive with the click, as its second
    // argument.
    QTest::mouseClick(added.at(1), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    QTest::mouseClick(added.at(0), Qt::MiddleButton, {}, QPoint(5, 5));
    QTest::mouseClick(added.at(1), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(click.size(), 1);
    QCOMPARE(click.first().at(0).value<TTabButton *>(), added.at(1));
    QCOMPARE(click.first().at(1).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    QCOMPARE(middle.size(), 1);
    QCOMPARE(middle.first().first().value<TTabButton *>(), added.at(0));
    QCOMPARE(right.size(), 1);
    QCOMPARE(right.first().first().value<TTabButton *>(), added.at(1));

    // A tab taken off the strip reports nothing any more.
    m_strip->RemoveTab(added.at(0));
    QTest::mouseClick(added.at(0), Qt::MiddleButton, {}, QPoint(5, 5));
    QCOMPARE(middle.size(), 1);
}

void TestTabStrip::bevelAlongTheBottom()
{
    // Thirteen tabs make the strip grow to 52, so the bevel must have moved down with the bottom
    // edge, from y = 25 to y = 50.
    AddTabs(13);
    QFrame *bevel = m_strip->bvTabs();
    QCOMPARE(bevel->objectName(), QStringLiteral("bvTabs"));
    QCOMPARE(bevel->geometry(), QRect(0, m_strip->height() - 2, 800, 2));
}

void TestTabStrip::previousAndNext_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("previous"); // -1: nothing
    QTest::addColumn<int>("next");
    QTest::newRow("no tab") << 0 << -1 << -1 << -1;
    QTest::newRow("none down") << 3 << -1 << -1 << -1;
    QTest::newRow("first wraps back") << 3 << 0 << 2 << 1;
    QTest::newRow("middle") << 3 << 1 << 0 << 2;
    QTest::newRow("last wraps on") << 3 << 2 << 1 << 0;
    QTest::newRow("single tab") << 1 << 0 << 0 << 0;
    // Three tabs have the indexes 0 to 2, so 3 gives nothing instead of wrapping round to 0.
    QTest::newRow("index past the end") << 3 << 3 << -1 << -1;
}

void TestTabStrip::previousAndNext()
{
    QFETCH(int, count);
    QFETCH(int, down);
    QFETCH(int, previous);
    QFETCH(int, next);
    // With nowhere to go the functions return an empty optional; value_or(-1) turns it into the -1
    // of the table, which is no index of a tab.
    QCOMPARE(tabs::PreviousTabIndex(count, down).value_or(-1), previous);
    QCOMPARE(tabs::NextTabIndex(count, down).value_or(-1), next);
}

void TestTabStrip::previousAndNextOnTheStrip()
{
    const QList<TTabButton *> added = AddTabs(3);
    // No tab is checked yet, so there is no place to step from and the result is null although
    // three tabs exist.
    QCOMPARE(m_strip->NextPageTab(), nullptr);
    // The strip takes the down tab from the checked state. Here that is index 2, so next wraps
    // round to the first tab and previous is index 1.
    added.last()->setChecked(true);
    QCOMPARE(m_strip->DownTabIndex(), 2);
    QCOMPARE(m_strip->NextPageTab(), added.first());
    QCOMPARE(m_strip->PreviousPageTab(), added.at(1));
}

QTEST_MAIN(TestTabStrip)
#include "tst_tabstrip.moc"
