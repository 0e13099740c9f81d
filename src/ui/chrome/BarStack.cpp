/*
 * Builds the bar panels above and below the pages and switches their visibility. The constructor
 * puts the command bars into nested layouts, and created then applies the stored settings. The
 * visibility setters all end in restack, which derives the bottom panel's visibility and settles
 * the layouts at once. A bar's own hidden flag is the record of its state, with no separate copy
 * kept.
 */
#include "BarStack.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "StatusPanels.h"
#include "pages/tabs/TabStrip.h"
#include "core/commands/ActionManager.h"
#include "core/settings/Settings.h"

namespace chrome {

namespace {

QVBoxLayout *column(QWidget *panel, int top, int spacing)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, top, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget *namedPanel(QWidget *parent, const char *name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

} // namespace

// The initializers depend on the member order in the class: m_pnlTop comes before the panels made
// as its children, and m_pnlBottom before the tab strip and status panels.
BarStack::BarStack(QWidget &window, commands::ActionManager &actions)
    : m_window(window),
      m_pnlTop(namedPanel(&window, "pnlTop")),
      m_menuBar(actions.MainMenuBar()),
      m_pnlButtons(namedPanel(m_pnlTop, "pnlButtons")),
      m_bpAddress(namedPanel(m_pnlTop, "bpAddress")),
      m_pnlLinksBar(namedPanel(m_pnlTop, "pnlLinksBar")),
      m_pnlBottom(namedPanel(&window, "pnlBottom")),
      m_tabs(new TabStrip(m_pnlBottom)),
      m_status(new StatusPanels(actions.ilMain(), m_pnlBottom))
{
    QVBoxLayout *top = column(m_pnlTop, 2, 1);
    // Adding a widget to a panel's layout also makes it that panel's child, so the menu bar and
    // toolbars from the action manager now show and hide with their panels.
    top->addWidget(m_menuBar);

    QVBoxLayout *buttons = column(m_pnlButtons, 0, 0);
    auto *frameLine = new QFrame(m_pnlButtons);
    frameLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    frameLine->setFixedHeight(2);
    buttons->addWidget(frameLine);
    buttons->addWidget(actions.MainToolBar());
    top->addWidget(m_pnlButtons);

    m_bpAddress->setFixedHeight(28);
    // The right margin stands for the spacer bvGo, which keeps the Go bar off the edge.
    auto *address = new QHBoxLayout(m_bpAddress);
    // The top and bottom margins leave 24 of the panel's 28 pixels for the address row.
    address->setContentsMargins(4, 2, 3, 2);
    address->setSpacing(4);
    address->addWidget(new QLabel(QStringLiteral("地址:"), m_bpAddress));
    address->addWidget(actions.GoBar());
    top->addWidget(m_bpAddress);

    m_pnlLinksBar->setFixedHeight(28);
    top->addWidget(m_pnlLinksBar);

    QVBoxLayout *bottom = column(m_pnlBottom, 0, 0);
    bottom->addWidget(m_tabs);
    bottom->addWidget(m_status);
}

void BarStack::placeAddressBox(QWidget *box)
{
    auto *address = static_cast<QHBoxLayout *>(m_bpAddress->layout());
    // Index 0 is the caption, so index 1 lies before the Go bar. Stretch 1 gives the box the width
    // the other two leave over.
    address->insertWidget(1, box, 1);
}

void BarStack::created()
{
    setShown(Bar::Buttons, settings::ReadSetting(settings::keys::ButtonsBar));
    setShown(Bar::Address, settings::ReadSetting(settings::keys::AddressBar));
    setShown(Bar::Links, settings::ReadSetting(settings::keys::Linksbar));
    setShown(Bar::Tabs, settings::ReadSetting(settings::keys::TabsBar));
    setShown(Bar::Status, settings::ReadSetting(settings::keys::StatusBar));
}

// The null at the end is reached only by a value outside the enum; isShown and setShown use the
// result unchecked, so they need a real enumerator.
QWidget *BarStack::bar(Bar which) const
{
    switch (which) {
    case Bar::Buttons:
        return m_pnlButtons;
    case Bar::Address:
        return m_bpAddress;
    case Bar::Links:
        return m_pnlLinksBar;
    case Bar::Tabs:
        return m_tabs;
    case Bar::Status:
        return m_status;
    }
    return nullptr;
}

bool BarStack::isShown(Bar which) const
{
    // isHidden looks at the bar's own flag, whereas isVisible would also be false while a parent
    // is hidden.
    return !bar(which)->isHidden();
}

void BarStack::setShown(Bar which, bool shown)
{
    bar(which)->setVisible(shown);
    restack();
}

void BarStack::setMenuBarShown(bool shown)
{
    m_menuBar->setVisible(shown);
    restack();
}

BarVisibility BarStack::visibility() const
{
    // The values follow the field order of BarVisibility, which differs from the order of the Bar
    // enum. The menu bar is not part of this state.
    return {isShown(Bar::Links), isShown(Bar::Status), isShown(Bar::Buttons), isShown(Bar::Tabs),
            isShown(Bar::Address)};
}

void BarStack::setVisibility(const BarVisibility &shown)
{
    // Sets the bars directly rather than through setShown, so the layouts are recalculated once
    // instead of five times.
    m_pnlLinksBar->setVisible(shown.links);
    m_status->setVisible(shown.status);
    m_pnlButtons->setVisible(shown.buttons);
    m_tabs->setVisible(shown.tabs);
    m_bpAddress->setVisible(shown.address);
    restack();
}

// The bottom panel's visibility comes first, then the inner layouts, then the window's, so that
// the outer layout works with the panels' new sizes. The window may have no layout yet.
void BarStack::restack()
{
    m_pnlBottom->setVisible(isShown(Bar::Tabs) || isShown(Bar::Status));
    for (QWidget *panel : {m_pnlTop, m_pnlBottom})
        panel->layout()->activate();
    if (QLayout *layout = m_window.layout())
        layout->activate();
}

} // namespace chrome
