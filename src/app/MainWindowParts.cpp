/*
 * Builds the parts around the page area, from bars and side bar to the command objects, and
 * connects them. Each part receives the shared WindowServices or pieces of it, and reaches the
 * others through signals and small callbacks. What the active page reports comes in through the
 * ActivePageRelay and goes out to the window title, the status panels, the address bar and the
 * saved and recent page lists. Activations and system button changes also lead to a delayed update
 * of the covered pages.
 */
#include "MainWindowParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "ContentPreferences.h"
#include "OptionsCommands.h"
#include "app/startup/CommandTarget.h"
#include "core/commands/ActionManager.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/Settings.h"
#include "help/HelpCommands.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "pages/browser/EngineServices.h"
#include "pages/commands/PageCommands.h"
#include "pages/commands/TabStripCommands.h"
#include "pages/downloads/Downloads.h"
#include "pages/popup/PopupBlocker.h"
#include "pages/saved/RecentPagesMenu.h"
#include "pages/saved/SavedPagesKeeper.h"
#include "pages/window/TfrmPage.h"
#include "platform/bookmarks/FavoritesFolder.h"
#include "privacy/PrivacyCommands.h"
#include "sidebar/FavoritesBand.h"
#include "sidebar/FavoritesCommands.h"
#include "sidebar/FavoritesMenuRules.h"
#include "sidebar/FavoritesTree.h"
#include "sidebar/HistoryBand.h"
#include "sidebar/LinksBar.h"
#include "sidebar/SearchAddress.h"
#include "sidebar/SearchBand.h"
#include "sidebar/SideBar.h"
#include "sidebar/SideSplitter.h"
#include "ui/chrome/StatusPanels.h"
#include "ui/chrome/WindowChrome.h"
#include "ui/document/DocumentCommands.h"
#include "ui/input/AppEvents.h"
#include "ui/mail/MailCommands.h"

namespace {

// Words typed where an address goes are searched as the search band searches web pages.
QString searchTheWeb(const QString &words)
{
    return sidebar::SimpleSearchAddress(sidebar::SearchHostsFromSettings(), sidebar::SearchTarget::Web, words);
}

} // namespace

// The order of the steps matters: parts take references to earlier ones, and cbAddress() and
// pnlTop() go through m_addressBar and m_chrome, which must be set before either is called. The
// lambdas that capture this read their member at the time of the call.
MainWindowParts::MainWindowParts(const WindowServices &services, QMdiArea &area, PageOpener &opener,
                                 PageWindows::BrowserFactory createBrowser, EngineServices &engine)
    : m_services(services)
{
    QWidget &window = services.window;
    PageWindows &pages = services.pages;
    commands::ActionManager &actions = services.actions;
    // Reads pages.dat before any page can open and save the page list over it.
    m_savedPages = new saved::SavedPagesKeeper(
        settings::AppFolder(), window,
        {[&pages] { return pages.ClosingAll ? QStringList() : pages.addresses(); },
         [&opener](const QString &line) { OpenCommandTarget(line, opener); }},
        &window);
    // Comes before the other visible parts because its bars hold the panels, the tabs and the
    // places that they are given.
    m_chrome = new chrome::WindowChrome(services, &window);
    chrome::BarStack &bars = m_chrome->bars();
    StatusPanels &status = bars.bpStatus();
    m_addressBar = new navigation::AddressBar(services, *status.fpSecure(), bars.bpAddress(), &searchTheWeb, &window);
    // The box belongs to the address bar, so it can be put in its place only once that exists.
    bars.placeAddressBox(cbAddress());
    m_sideBar = new sidebar::SideBar(actions, &window);
    QObject::connect(m_sideBar, &sidebar::SideBar::layoutChanged, m_chrome, &chrome::WindowChrome::LayoutMainWindow);
    // Needs the bars and the side bar; the bands can still be added to the side bar afterwards.
    buildLayout(area);
    actions.installShortcuts(&window);

    // The three callbacks tell whether a page is open, load an address in a newly opened page, and
    // load it in the active one.
    m_recents = new saved::RecentPagesMenu(
        settings::AppFolder(), services.preferences.values(), actions, window,
        {[&pages] { return pages.count() > 0; },
         [&pages](const QString &address) { pages.NavigatePage(pages.OpenPage(false, true), address); },
         [&pages](const QString &address) { pages.NavigatePage(pages.activePage(), address); }},
        &window);
    auto *pageCommands = new PageCommands(services, area, [this](bool visible, bool save) {
        m_recents->RebuildRecentMenu(visible, save);
    });
    auto *popup = new PopupBlocker(services, *status.fpStopper(), &window);
    // Gives the page windows their tab strip and the blocker, neither of which existed when
    // services.pages was made.
    pages.attach(bars.bpTabs(), *popup);
    auto *tabCommands = new TabStripCommands(services, &window);
    auto *search = new sidebar::SearchBand(services, settings::AppFolder());
    m_sideBar->setBandClient(sidebar::Band::Search, search);
    QObject::connect(m_sideBar, &sidebar::SideBar::searchTitleResized, search, &sidebar::SearchBand::setTitleWidth);
    m_sideBar->setSearchTitleCover(search->searchOptions());
    auto *history = new sidebar::HistoryBand(services, engine.history());
    m_sideBar->setBandClient(sidebar::Band::History, history);
    // The band, the links bar and the commands all get these same two values, so that they work on
    // one folder.
    const QString favoritesFolder = bookmarks::FavoritesFolderPath();
    const QString linksFolder = bookmarks::LinksFolderName();
    // Taken from the full height of the screen, and shared by the favorites band and the links
    // bar.
    const int maxMenuEntries = sidebar::MaxMenuEntries(window.screen()->geometry().height());
    auto *favorites = new sidebar::FavoritesBand(services, favoritesFolder, linksFolder, maxMenuEntries);
    m_sideBar->setBandClient(sidebar::Band::Favorites, favorites);
    // Reads from the tree inside the favorites band, so the band has to be made first.
    auto *linksBar = new sidebar::LinksBar(services, favorites->tree(), *bars.pnlLinksBar(), linksFolder,
                                           maxMenuEntries, &window);
    auto *favoriteCommands = new sidebar::FavoritesCommands(services, favoritesFolder, linksFolder,
                                                            sidebar::FavoritesCommands::dialogs(), &window);
    // A change to the favorites reloads the tree; a change to the links rebuilds only the bar.
    QObject::connect(favoriteCommands, &sidebar::FavoritesCommands::favoritesChanged, &favorites->tree(),
                     &sidebar::FavoritesTree::LoadFavorites);
    QObject::connect(favoriteCommands, &sidebar::FavoritesCommands::linksChanged, linksBar,
                     &sidebar::LinksBar::BuildLinksBar);
    // Held by a unique_ptr, unlike the other parts, so that endInputHook can destroy it on its
    // own.
    m_appEvents = std::make_unique<AppEvents>(services, *popup, *pnlTop(), *cbAddress());
    m_document = new document::DocumentCommands(
        services, *status.ImgOnline(), *status.ImgOffline(),
        {[&opener](const QString &text) { OpenCommandTarget(text, opener); }, &app::pageDownloadOptions, engine},
        &window);
    auto *transfers = new downloads::Downloads(engine, window, &window);
    QObject::connect(transfers, &downloads::Downloads::statusTextChanged, &status, &StatusPanels::setStatusText);
    auto *mail = new mail::MailCommands(services, &window);
    // createBrowser is moved from here, so nothing after this line may use it.
    auto *help = new help::HelpCommands(services, std::move(createBrowser), help::ProductSiteHost, &window);
    auto *privacy = new privacy::PrivacyCommands(actions, window, engine, settings::AppFolder(), &window);
    QObject::connect(privacy, &privacy::PrivacyCommands::typedAddressesErased, m_addressBar,
                     &navigation::AddressBar::ReloadTypedAddresses);
    QObject::connect(privacy, &privacy::PrivacyCommands::historyErased, history, &sidebar::HistoryBand::LoadHistory);
    auto *options = new OptionsCommands(services, *privacy, [this] { m_addressBar->ReloadTypedAddresses(); });
    // Plain pointers that own nothing; a part destroyed early has to be taken out, as endInputHook
    // does.
    m_all = {m_chrome,   popup,      &bars,          m_sideBar,   search,      favorites,        history,
             m_recents,  m_savedPages, m_addressBar, linksBar,    tabCommands, favoriteCommands, m_appEvents.get(),
             m_document, transfers,  mail,           help,        pageCommands, options,      privacy};
    // Stays last, because it connects to m_addressBar, m_savedPages, m_recents and m_document, and
    // a connection to a null receiver fails.
    wirePageReports(area);
}

// Defined here because destroying the unique_ptr needs the complete AppEvents type.
MainWindowParts::~MainWindowParts() = default;

// Takes the pointer out of m_all before the object goes, so the list never holds a dangling one. A
// second call finds null and changes nothing.
void MainWindowParts::endInputHook()
{
    m_all.removeOne(m_appEvents.get());
    m_appEvents.reset();
}

QComboBox *MainWindowParts::cbAddress() const
{
    return m_addressBar->cbAddress();
}

QWidget *MainWindowParts::pnlTop() const
{
    return m_chrome->bars().pnlTop();
}

void MainWindowParts::buildLayout(QMdiArea &area)
{
    QWidget &window = m_services.window;
    // The bars above and below; the page area between them.
    area.setObjectName(QStringLiteral("pageArea"));
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setBackground(window.palette().dark());

    // Made with the window as its parent, the layout installs itself there, and the widgets added
    // to it become the window's children.
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_chrome->bars().pnlTop());
    // The side bar and its splitter left of the pages.
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(m_sideBar->pnlSide());
    middle->addWidget(m_sideBar->dfsSplitter());
    // The stretch of 1 gives the page area all the spare width; the same factor on the row below
    // gives it the spare height.
    middle->addWidget(&area, 1);
    layout->addLayout(middle, 1);
    layout->addWidget(m_chrome->bars().pnlBottom());
}

void MainWindowParts::wirePageReports(QMdiArea &area)
{
    QWidget &window = m_services.window;
    ActivePageRelay &relay = m_services.pages.relay();
    StatusPanels &status = m_chrome->bars().bpStatus();
    QObject::connect(&relay, &ActivePageRelay::captionChanged, &window, &QWidget::setWindowTitle);
    QObject::connect(&relay, &ActivePageRelay::addressChanged, m_addressBar->cbAddress(),
                     &navigation::AddressBox::showAddress);
    // Downloads write to this same panel, so the latest text from either source is the one shown.
    QObject::connect(&relay, &ActivePageRelay::statusTextChanged, &status, &StatusPanels::setStatusText);
    QObject::connect(&relay, &ActivePageRelay::progressChanged, &status, &StatusPanels::setGauge);
    QObject::connect(&relay, &ActivePageRelay::securityChanged, m_addressBar,
                     &navigation::AddressBar::ShowSecurityState);
    QObject::connect(&relay, &ActivePageRelay::backTitlesChanged, m_addressBar, &navigation::AddressBar::FillBackMenu);
    QObject::connect(&relay, &ActivePageRelay::forwardTitlesChanged, m_addressBar,
                     &navigation::AddressBar::FillForwardMenu);
    // setFocus also has an overload that takes a reason; the empty qOverload picks the slot
    // without arguments.
    QObject::connect(&relay, &ActivePageRelay::focusTopPanelRequested, pnlTop(), qOverload<>(&QWidget::setFocus));
    QObject::connect(&relay, &ActivePageRelay::focusAddressBarRequested, cbAddress(), qOverload<>(&QWidget::setFocus));
    QObject::connect(&relay, &ActivePageRelay::pageListChanged, m_savedPages,
                     &saved::SavedPagesKeeper::PageListChanged);
    QObject::connect(&relay, &ActivePageRelay::pageClosed, m_recents, &saved::RecentPagesMenu::AddRecentPage);
    QObject::connect(&relay, &ActivePageRelay::navigationCompleted, m_document,
                     &document::DocumentCommands::actOfflineUpdate);
    QObject::connect(&relay, &ActivePageRelay::systemButtonsShown, &window, [this] {
        m_chrome->showSystemButtons();
        scheduleCoverUpdate();
    });
    QObject::connect(&relay, &ActivePageRelay::systemButtonsChanged, &window, [this] {
        m_chrome->UpdateSystemButtons();
        scheduleCoverUpdate();
    });
    QObject::connect(&area, &QMdiArea::subWindowActivated, &window,
                     [this](QMdiSubWindow *activated) { pageActivated(activated); });
}

// Qt passes null when no subwindow is active any more; the cast then gives null too and only the
// cover update runs. A page that is already closing is not activated again.
void MainWindowParts::pageActivated(QMdiSubWindow *window)
{
    if (auto *page = qobject_cast<TfrmPage *>(window); page && !page->IsClosing())
        page->FormActivate();
    scheduleCoverUpdate();
}

// Several requests in one turn of the event loop end in one update: when an activation also
// changes the system buttons, the second call finds the flag set and adds no timer.
void MainWindowParts::scheduleCoverUpdate()
{
    // After the maximize, restore or activation at hand has finished.
    if (!m_coverUpdatePending) {
        m_coverUpdatePending = true;
        QTimer::singleShot(0, &m_services.window, [this] {
            // Cleared before the update, so that a request raised while it runs schedules another
            // one instead of being lost.
            m_coverUpdatePending = false;
            m_services.pages.updateCoveredPages();
        });
    }
}
