/*
 * Turns the tab strip's signals and two named actions into operations on pages. Each route starts
 * from a tab button whose owner is cast to a page, and a tab with no page behind it is ignored.
 * Bringing a page to the front happens at once, while closing waits for the event loop. A right
 * click lends the page to the page list as its context page while the menu runs, which is how the
 * menu's commands find their target.
 */
#include "TabStripCommands.h"

#include <QAction>
#include <QCursor>
#include <QTimer>

#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"
#include "core/settings/Preferences.h"
#include "pages/tabs/TabButton.h"
#include "pages/tabs/TabStrip.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"

TabStripCommands::TabStripCommands(const WindowServices &services, QObject *parent)
    : QObject(parent), m_services(services)
{
    TabStrip &tabs = m_services.pages.tabs();
    // The two closing handlers below keep this reference and read the option at click time, so the
    // object must live as long as the connections.
    const settings::Preferences &preferences = m_services.pages.preferences();
    connect(&tabs, &TabStrip::TabClick, this, &TabStripCommands::TabClick);
    connect(&tabs, &TabStrip::TabDblClick, this, [this, &preferences](TTabButton *tab) {
        if (preferences.LDbClickClose)
            closeTabPage(tab);
    });
    connect(&tabs, &TabStrip::TabMiddleClick, this, [this, &preferences](TTabButton *tab) {
        if (preferences.MClickClose)
            closeTabPage(tab);
    });
    connect(&tabs, &TabStrip::TabRightClick, this, &TabStripCommands::TabRightClick);

    const auto severalPages = [this](QAction *action) { action->setEnabled(m_services.pages.count() > 1); };
    m_services.actions.attach(QStringLiteral("actPreviousPage"), [this] { stepTo(m_services.pages.tabs().PreviousPageTab()); },
                              severalPages);
    m_services.actions.attach(QStringLiteral("actNextPage"), [this] { stepTo(m_services.pages.tabs().NextPageTab()); },
                              severalPages);
}

void TabStripCommands::stepTo(TTabButton *tab)
{
    if (tab)
        if (auto *page = qobject_cast<TfrmPage *>(tab->owner()))
            m_services.pages.bringToFront(page);
}

void TabStripCommands::TabClick(TTabButton *tab, Qt::KeyboardModifiers modifiers)
{
    auto *page = qobject_cast<TfrmPage *>(tab->owner());
    if (!page)
        return;
    // Tested before the minimized state, so Ctrl+click closes a minimized page without restoring
    // it first.
    if (modifiers.testFlag(Qt::ControlModifier))
        return closeTabPage(tab);
    // A minimized page returns to the state it records itself: maximized if IsMaximized() still
    // says so, restored otherwise.
    if (page->isMinimized())
        return page->IsMaximized() ? page->systemCommandMaximize() : page->systemCommandRestore();
    m_services.pages.bringToFront(page);
}

void TabStripCommands::closeTabPage(TTabButton *tab)
{
    // A close request: the page closes after the tab's own event has been handled.
    if (QPointer<TfrmPage> page = qobject_cast<TfrmPage *>(tab->owner()))
        QTimer::singleShot(0, this, [page] {
            if (page)
                page->close();
        });
}

void TabStripCommands::TabRightClick(TTabButton *tab)
{
    QAction *menu = m_services.actions.popupMenu(QStringLiteral("TabContextMenu"));
    const QPointer<TfrmPage> page = qobject_cast<TfrmPage *>(tab->owner());
    if (!menu || !page)
        return;
    const QPoint where = QCursor::pos();
    m_services.pages.setContextPage(page);
    // The down tab is the front page's; any other tab is drawn pressed while its menu shows.
    const bool wasDown = tab->isChecked();
    const bool wasPressed = tab->isDown();
    if (!wasDown && !wasPressed)
        tab->setDown(true);
    // Guarded, because the button can be deleted together with its page while the menu is open.
    const QPointer<TTabButton> shown(tab);
    // The menu runs an event loop of its own: a script or a command may close the page meanwhile.
    commands::ShowActionPopup(&m_services.pages.tabs(), menu, where);
    // A context page reset while the menu ran ends the handler here, with no page or tab touched.
    if (!m_services.pages.contextPage() || !page)
        return;
    if (wasDown)
        m_services.pages.bringToFront(page);
    else if (shown && shown->isDown() != wasPressed)
        shown->setDown(wasPressed);
    m_services.pages.setContextPage(nullptr);
}
