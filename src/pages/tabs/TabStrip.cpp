/*
 * Keeps the list of tab buttons, places them in rows and passes their click signals on. CreateTab
 * puts a button into both the exclusive group and m_tabs; RemoveTab takes it out of both, and
 * neither lays the strip out, so callers run LayoutTabs afterwards. The geometry comes from
 * tabs::LayoutTabs and the neighbours from the navigation functions, both of which work on
 * positions in m_tabs.
 */
#include "TabStrip.h"

#include "PageIcons.h"
#include "TabButton.h"
#include "TabLayout.h"
#include "TabNavigation.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLinearGradient>
#include <QPainter>
#include "core/texts/SharedTexts.h"

namespace {
constexpr int BevelHeight = 2;
const QString &BlankCaption = texts::BlankAddress;

// An empty index becomes a null tab, so callers of PreviousPageTab and NextPageTab must expect
// null.
TTabButton *TabAt(const QList<TTabButton *> &tabs, std::optional<int> index)
{
    return index ? tabs.at(*index) : nullptr;
}
} // namespace

TabStrip::TabStrip(QWidget *parent)
    : QWidget(parent), m_bevel(new QFrame(this)), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("bpTabs"));
    m_bevel->setObjectName(QStringLiteral("bvTabs"));
    m_bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    m_bevel->setLineWidth(1);
    m_group->setExclusive(true);
    setFixedHeight(tabs::OneRowStripHeight);
}

TabStrip::~TabStrip()
{
    // The tabs still on the strip go with it as its children, after this object's members.
    for (TTabButton *tab : std::as_const(m_tabs))
        disconnect(tab, nullptr, this, nullptr);
}

TTabButton *TabStrip::CreateTab(QObject *page)
{
    auto *tab = new TTabButton(page, this);
    tab->setCaption(BlankCaption);
    tab->setToolTip(BlankCaption);
    tab->setIconIndex(tabs::IdlePageIcon);
    tab->setGlyph(QPixmap::fromImage(tabs::ilPage().at(tabs::IdlePageIcon)));
    m_group->addButton(tab);
    m_tabs.append(tab);
    // By the time destroyed is emitted the button part of the object is gone, so the pointer is
    // used here just as a value to find in the list.
    connect(tab, &QObject::destroyed, this, [this, tab] { m_tabs.removeOne(tab); });
    connect(tab, &TTabButton::TabClick, this, &TabStrip::TabClick);
    connect(tab, &TTabButton::TabDblClick, this, &TabStrip::TabDblClick);
    connect(tab, &TTabButton::TabMiddleClick, this, &TabStrip::TabMiddleClick);
    connect(tab, &TTabButton::TabRightClick, this, &TabStrip::TabRightClick);
    return tab;
}

void TabStrip::RemoveTab(TTabButton *tab)
{
    // A null, foreign or already removed tab is not in the list, so nothing happens.
    if (!m_tabs.removeOne(tab))
        return;
    m_group->removeButton(tab);
    tab->hide();
    // Ends the click forwarding and also the destroyed handler, which has nothing left to remove.
    disconnect(tab, nullptr, this, nullptr);
}

void TabStrip::SetTabIcon(TTabButton *tab, int index)
{
    if (!tab || index == tab->IconIndex() || index < 0 || index >= tabs::PageIconCount)
        return;
    tab->setGlyph(QPixmap::fromImage(tabs::ilPage().at(index)));
    tab->setIconIndex(index);
}

void TabStrip::LayoutTabs()
{
    const std::optional<tabs::TabLayout> layout = tabs::LayoutTabs(int(m_tabs.size()), width());
    if (!layout)
        return;
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        m_tabs.at(i)->setGeometry(layout->tabs.at(i));
        m_tabs.at(i)->show();
    }
    // The new height leads back here through resizeEvent. Height depends on tab count and width
    // alone, so that pass finds it unchanged and the recursion ends.
    if (layout->stripHeight != height()) {
        setFixedHeight(layout->stripHeight);
        emit StripHeightChanged(layout->stripHeight);
    }
}

// With no down tab the -1 fails the range check in the navigation functions, which then yield no
// neighbour.
int TabStrip::DownTabIndex() const
{
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i)->isChecked())
            return int(i);
    }
    return -1;
}

TTabButton *TabStrip::PreviousPageTab() const
{
    return TabAt(m_tabs, tabs::PreviousTabIndex(int(m_tabs.size()), DownTabIndex()));
}

TTabButton *TabStrip::NextPageTab() const
{
    return TabAt(m_tabs, tabs::NextTabIndex(int(m_tabs.size()), DownTabIndex()));
}

void TabStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(250, 248, 240));
    gradient.setColorAt(1, QColor(222, 218, 204));
    painter.fillRect(rect(), gradient);
}

void TabStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The bevel is a child placed by hand, so it has to follow the bottom edge at every resize.
    m_bevel->setGeometry(0, height() - BevelHeight, width(), BevelHeight);
    LayoutTabs();
    emit Resized();
}
