#include "TravelCommands.h"

#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/CaptionHelpers.h"
#include "core/commands/MenuHelpers.h"
#include "core/commands/RuntimeMenu.h"

#include <QMenu>
#include <QToolBar>

namespace navigation {

namespace {

const QString BackCaption = QStringLiteral("后退");
const QString ForwardCaption = QStringLiteral("前进");
// Entries of the travel lists show the web page image.
constexpr int TravelEntryImage = 17;
constexpr int TravelCaptionLimit = 40;

} // namespace

TravelCommands::TravelCommands(PageWindows &pages, commands::ActionManager &actions, QObject *parent)
    : QObject(parent), m_pages(pages), m_actions(actions)
{
    attachCommands();
}

void TravelCommands::attachCommands()
{
    QToolBar *toolBar = m_actions.MainToolBar();
    const auto travelState = [this, toolBar](bool (TfrmPage::*can)() const) {
        return [this, toolBar, can](QAction *action) {
            const TfrmPage *page = m_pages.activePage();
            action->setEnabled(page && (page->*can)());
            commands::StripToolBarAccelerators(toolBar);
        };
    };
    const auto step = [this](const QString &name, bool (TfrmPage::*can)() const, void (WebBrowser::*go)()) {
        return [this, name, can, go] {
            TfrmPage *page = m_pages.activePage();
            if (m_actions.action(name)->isEnabled() && page && (page->*can)())
                (page->WB()->*go)();
        };
    };
    m_actions.attach(QStringLiteral("actBack"), step(QStringLiteral("actBack"), &TfrmPage::CanGoBack, &WebBrowser::GoBack),
                     travelState(&TfrmPage::CanGoBack));
    m_actions.attach(QStringLiteral("actForward"),
                     step(QStringLiteral("actForward"), &TfrmPage::CanGoForward, &WebBrowser::GoForward),
                     travelState(&TfrmPage::CanGoForward));

    m_actions.attach(QStringLiteral("actHome"), [this] {
        TfrmPage *page = m_pages.activePage();
        if (!page)
            page = m_pages.OpenPage(false, true);
        page->WB()->GoHome();
    });

    // A page that never loaded anything has nothing to stop or reload.
    const auto onLoadedPage = [this](void (WebBrowser::*command)()) {
        return [this, command] {
            TfrmPage *page = m_pages.activePage();
            if (page && !page->WB()->LocationURL().isEmpty())
                (page->WB()->*command)();
        };
    };
    const auto pageOpen = [this](QAction *action) { action->setEnabled(m_pages.count() > 0); };
    m_actions.attach(QStringLiteral("actStop"), onLoadedPage(&WebBrowser::Stop), pageOpen);
    m_actions.attach(QStringLiteral("actRefresh"), onLoadedPage(&WebBrowser::Refresh), pageOpen);
}

void TravelCommands::FillBackMenu(const QStringList &titles)
{
    fillMenu(BackCaption, titles, -1);
}

void TravelCommands::FillForwardMenu(const QStringList &titles)
{
    fillMenu(ForwardCaption, titles, 1);
}

void TravelCommands::fillMenu(const QString &buttonCaption, const QStringList &titles, int direction)
{
    QToolBar *bar = m_actions.MainToolBar();
    // A list shown now would offer the entries of the page before the change.
    for (QAction *item : bar->actions()) {
        if (item->menu() && item->menu()->isVisible())
            item->menu()->hide();
    }
    if (commands::FindActionBar(m_actions, bar) < 0)
        return;
    const int position = commands::FindItemByCaption(bar, buttonCaption);
    auto *button = position >= 0 ? qobject_cast<commands::ActionItem *>(bar->actions().at(position)) : nullptr;
    if (!button)
        return;

    QMenu *menu = button->subMenu();
    commands::ActionList &list = m_actions.alMain();
    commands::clearRuntimeMenu(list, menu);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const int offset = direction * int(i + 1);
        const QString caption = commands::ShortCaption(titles.at(i), TravelCaptionLimit);
        commands::addRuntimeEntry(list, menu, caption, TravelEntryImage, QString(), [this, offset] { TravelBy(offset); },
                                  commands::ShortCaption(caption, 0));
    }
    commands::setItemCaption(button, buttonCaption);
}

void TravelCommands::TravelBy(int offset)
{
    TfrmPage *page = m_pages.activePage();
    if (!page || offset == 0)
        return;
    WebBrowser *control = page->WB();
    // The travel log is there once the control holds a document.
    if (!control->Document())
        return;
    const auto entries = control->EnumerateTravelLog(offset < 0 ? WebBrowser::TLEF_RELATIVE_BACK
                                                                : WebBrowser::TLEF_RELATIVE_FORE);
    if (qAbs(offset) <= entries.size())
        control->TravelBy(offset);
}

} // namespace navigation
