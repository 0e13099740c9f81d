#pragma once

#include "core/parts/FeaturePart.h"

class QMenuBar;
class QToolBar;
class QWidget;
class StatusPanels;
class TabStrip;
namespace commands { class ActionManager; }

namespace chrome {

// The bars that can be shown and hidden, by their keys: "ButtonsBar", "AddressBar",
// "Linksbar", "TabsBar", "StatusBar".
enum class Bar { Buttons, Address, Links, Tabs, Status };

// Which bars are shown; remembered on entering full screen.
struct BarVisibility
{
    bool links = false;
    bool status = false;
    bool buttons = false;
    bool tabs = false;
    bool address = false;

    bool operator==(const BarVisibility &) const = default;
};

// The stacks of bars above and below the pages. Top panel `pnlTop`: the menu bar, the
// standard buttons `pnlButtons`, the address bar `bpAddress` and the links bar `pnlLinksBar`,
// always in this order with 1 pixel between them, a hidden bar taking no room. Bottom panel
// `pnlBottom`: the tab strip above the status bar; it is shown while either of them is.
// The panels are children of the window; the window places pnlTop and pnlBottom.
class BarStack : public FeaturePart
{
public:
    BarStack(QWidget &window, commands::ActionManager &actions);

    // At the window's creation: each bar shown exactly when its key is "yes".
    void created() override;

    QWidget *pnlTop() const { return m_pnlTop; }
    QWidget *pnlButtons() const { return m_pnlButtons; }
    QWidget *bpAddress() const { return m_bpAddress; }
    QWidget *pnlLinksBar() const { return m_pnlLinksBar; }
    QWidget *pnlBottom() const { return m_pnlBottom; }
    QMenuBar *MainMenuBar() const { return m_menuBar; }
    TabStrip &bpTabs() const { return *m_tabs; }
    StatusPanels &bpStatus() const { return *m_status; }

    // Puts the address box between the caption "地址:" and the Go bar.
    void placeAddressBox(QWidget *box);

    QWidget *bar(Bar which) const;
    // Shown as far as the bar itself goes, also while the window is hidden.
    bool isShown(Bar which) const;
    void setShown(Bar which, bool shown);
    void setMenuBarShown(bool shown);

    BarVisibility visibility() const;
    void setVisibility(const BarVisibility &shown);

private:
    // The panels get their new places at once, so that what follows sees them.
    void restack();

    QWidget &m_window;
    QWidget *m_pnlTop;
    QMenuBar *m_menuBar;
    QWidget *m_pnlButtons;
    QWidget *m_bpAddress;
    QWidget *m_pnlLinksBar;
    QWidget *m_pnlBottom;
    TabStrip *m_tabs;
    StatusPanels *m_status;
};

} // namespace chrome
