#include "TfrmPomeloMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMdiArea>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "CloseDecision.h"
#include "OptionsCommands.h"
#include "ContentPreferences.h"
#include "TfrmExit.h"
#include "app/startup/CommandLineTail.h"
#include "app/startup/CommandTarget.h"
#include "app/startup/DefaultBrowserCheck.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/FontSubstitutions.h"
#include "core/commands/MenuHelpers.h"
#include "core/settings/PreferenceFields.h"
#include "core/settings/Settings.h"
#include "core/texts/SharedTexts.h"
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
#include "pages/tabs/TabStrip.h"
#include "pages/window/TfrmPage.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "platform/StartTrace.h"
#include "platform/bookmarks/FavoritesFolder.h"
#include "privacy/PrivacyCommands.h"
#include "sidebar/FavoritesBand.h"
#include "sidebar/FavoritesCommands.h"
#include "sidebar/FavoritesMenuRules.h"
#include "sidebar/FavoritesTree.h"
#include "sidebar/HistoryBand.h"
#include "sidebar/LinksBar.h"
#include "sidebar/SearchBand.h"
#include "sidebar/SideBar.h"
#include "sidebar/SideSplitter.h"
#include "ui/chrome/StatusPanels.h"
#include "ui/chrome/TrayIcon.h"
#include "ui/chrome/WindowChrome.h"
#include "ui/document/DocumentCommands.h"
#include "ui/input/AppEvents.h"
#include "ui/mail/MailCommands.h"

TfrmPomeloMain::TfrmPomeloMain(PageWindows::BrowserFactory createBrowser, EngineServices &engine, QWidget *parent)
    : QWidget(parent),
      m_actions(new commands::ActionManager(this)),
      m_area(new QMdiArea(this)),
      m_pages(*m_area, Preferences,
              {[this] { return m_addressBar->AddressTyping(); }, [this] { return pnlTop()->width(); }},
              createBrowser),
      m_opener(m_pages)
{
    // A first start stores dozens of defaults: they reach the disk together.
    settings::StartGatheringDefaults();
    setObjectName(QStringLiteral("frmPomeloMain"));
    setWindowTitle(texts::ApplicationTitle);
    // Reads pages.dat before any page can open and save the page list over it.
    m_savedPages = new saved::SavedPagesKeeper(
        settings::AppFolder(), *this,
        {[this] { return m_pages.ClosingAll ? QStringList() : m_pages.addresses(); },
         [this](const QString &line) { OpenCommandTarget(line, m_opener); }},
        this);
    m_chrome = new chrome::WindowChrome(*this, m_pages, *m_actions, IsWindowMaximized, HiddenInTray, this);
    m_tabs = &m_chrome->bars().bpTabs();
    m_status = &m_chrome->bars().bpStatus();
    const WindowServices services{*this, *m_actions, m_pages};
    m_addressBar = new navigation::AddressBar(services, *m_status->fpSecure(), m_chrome->bars().bpAddress(), this);
    m_chrome->bars().placeAddressBox(cbAddress());
    m_sideBar = new sidebar::SideBar(*m_actions, this);
    connect(m_sideBar, &sidebar::SideBar::layoutChanged, m_chrome, &chrome::WindowChrome::LayoutMainWindow);
    buildLayout();
    m_actions->installShortcuts(this);
    attachCommands();

    m_recents = new saved::RecentPagesMenu(
        settings::AppFolder(), Preferences, *m_actions, *this,
        {[this] { return m_pages.count() > 0; },
         [this](const QString &address) { m_pages.NavigatePage(m_pages.OpenPage(false, true), address); },
         [this](const QString &address) { m_pages.NavigatePage(m_pages.activePage(), address); }},
        this);
    m_pageCommands = new PageCommands(services, *m_area, ContextPage,
                                      [this](bool visible, bool save) { m_recents->RebuildRecentMenu(visible, save); });
    m_popup = new PopupBlocker(services, *m_status->fpStopper(), this);
    m_pages.attach(*m_tabs, *m_popup);
    new TabStripCommands(services, ContextPage, this);
    m_search = new sidebar::SearchBand(services, settings::AppFolder());
    m_sideBar->setBandClient(sidebar::Band::Search, m_search);
    connect(m_sideBar, &sidebar::SideBar::searchTitleResized, m_search, &sidebar::SearchBand::setTitleWidth);
    m_sideBar->setSearchTitleCover(m_search->searchOptions());
    m_history = new sidebar::HistoryBand(services, engine.history());
    m_sideBar->setBandClient(sidebar::Band::History, m_history);
    const QString favoritesFolder = bookmarks::FavoritesFolderPath();
    const QString linksFolder = bookmarks::LinksFolderName();
    const int maxMenuEntries = sidebar::MaxMenuEntries(screen()->geometry().height());
    m_favorites = new sidebar::FavoritesBand(services, favoritesFolder, linksFolder, maxMenuEntries);
    m_sideBar->setBandClient(sidebar::Band::Favorites, m_favorites);
    m_linksBar = new sidebar::LinksBar(services, m_favorites->tree(), *m_chrome->bars().pnlLinksBar(), linksFolder,
                                       maxMenuEntries, this);
    auto *favoriteCommands = new sidebar::FavoritesCommands(services, ContextPage, favoritesFolder, linksFolder,
                                                            sidebar::FavoritesCommands::dialogs(), this);
    connect(favoriteCommands, &sidebar::FavoritesCommands::favoritesChanged, &m_favorites->tree(),
            &sidebar::FavoritesTree::LoadFavorites);
    connect(favoriteCommands, &sidebar::FavoritesCommands::linksChanged, m_linksBar, &sidebar::LinksBar::BuildLinksBar);
    m_appEvents = new AppEvents(*this, m_pages, *m_popup, *m_actions, *pnlTop(), *cbAddress(), this);
    m_document = new document::DocumentCommands(
        services, *m_status->ImgOnline(), *m_status->ImgOffline(),
        {[this](const QString &text) { OpenCommandTarget(text, m_opener); }, &app::pageDownloadOptions, engine}, this);
    connect(new downloads::Downloads(engine, *this, this), &downloads::Downloads::statusTextChanged, m_status,
            &StatusPanels::setStatusText);
    new mail::MailCommands(services, this);
    m_help = new help::HelpCommands(services, createBrowser, help::ProductSiteHost, this);
    m_privacy = new privacy::PrivacyCommands(*m_actions, *this, engine, settings::AppFolder(), this);
    connect(m_privacy, &privacy::PrivacyCommands::typedAddressesErased, m_addressBar,
            &navigation::AddressBar::ReloadTypedAddresses);
    connect(m_privacy, &privacy::PrivacyCommands::historyErased, m_history, &sidebar::HistoryBand::LoadHistory);
    new OptionsCommands(*this, *m_privacy);
    // The side bar first: the start opens it as the window is created, as it was stored. The
    // erasing last: what the end of the program clears comes after the recent pages were written.
    m_parts = {m_sideBar, m_search, m_favorites, m_history, m_recents, m_popup, m_document, m_pageCommands, m_privacy};
    wirePageReports();
    FormCreate();
}

TfrmPomeloMain::~TfrmPomeloMain()
{
    // The input hook first: it looks at the pages and the blocker, which go with the window.
    delete m_appEvents;
    // Then the page windows, while everything they report to still exists.
    m_pages.ClosingAll = true;
    for (TfrmPage *page : m_pages.pages()) {
        page->markClosing();
        delete page;
    }
}

void TfrmPomeloMain::buildLayout()
{
    // The bars above and below; the page area between them.
    m_area->setObjectName(QStringLiteral("pageArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setBackground(palette().dark());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_chrome->bars().pnlTop());
    // The side bar and its splitter left of the pages.
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(m_sideBar->pnlSide());
    middle->addWidget(m_sideBar->dfsSplitter());
    middle->addWidget(m_area, 1);
    layout->addLayout(middle, 1);
    layout->addWidget(m_chrome->bars().pnlBottom());
}

void TfrmPomeloMain::wirePageReports()
{
    ActivePageRelay &relay = m_pages.relay();
    connect(&relay, &ActivePageRelay::captionChanged, this, &QWidget::setWindowTitle);
    connect(&relay, &ActivePageRelay::addressChanged, m_addressBar->cbAddress(), &navigation::AddressBox::showAddress);
    connect(&relay, &ActivePageRelay::statusTextChanged, m_status, &StatusPanels::setStatusText);
    connect(&relay, &ActivePageRelay::progressChanged, m_status, &StatusPanels::setGauge);
    connect(&relay, &ActivePageRelay::securityChanged, m_addressBar, &navigation::AddressBar::ShowSecurityState);
    connect(&relay, &ActivePageRelay::backTitlesChanged, m_addressBar, &navigation::AddressBar::FillBackMenu);
    connect(&relay, &ActivePageRelay::forwardTitlesChanged, m_addressBar, &navigation::AddressBar::FillForwardMenu);
    connect(&relay, &ActivePageRelay::focusTopPanelRequested, pnlTop(), qOverload<>(&QWidget::setFocus));
    connect(&relay, &ActivePageRelay::focusAddressBarRequested, cbAddress(), qOverload<>(&QWidget::setFocus));
    connect(&relay, &ActivePageRelay::pageListChanged, m_savedPages, &saved::SavedPagesKeeper::PageListChanged);
    connect(&relay, &ActivePageRelay::pageClosed, m_recents, &saved::RecentPagesMenu::AddRecentPage);
    connect(&relay, &ActivePageRelay::navigationCompleted, m_document, &document::DocumentCommands::actOfflineUpdate);
    connect(&relay, &ActivePageRelay::systemButtonsShown, this, [this] {
        m_chrome->showSystemButtons();
        scheduleCoverUpdate();
    });
    connect(&relay, &ActivePageRelay::systemButtonsChanged, this, [this] {
        m_chrome->UpdateSystemButtons();
        scheduleCoverUpdate();
    });
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        if (auto *page = qobject_cast<TfrmPage *>(window); page && !page->IsClosing())
            page->FormActivate();
        scheduleCoverUpdate();
    });
}

void TfrmPomeloMain::attachCommands()
{
    m_actions->attach(QStringLiteral("actExit"), [this] { requestClose(); });
    m_actions->attach(
        QStringLiteral("actSaveExit"),
        [this] {
            SaveAndExitRequested = true;
            requestClose();
        },
        [this](QAction *action) { action->setEnabled(m_pages.count() > 0); });
}

void TfrmPomeloMain::FormCreate()
{
    m_chrome->readWindowGeometry();

    platform::RegistryStore(platform::Hive::CurrentUser)
        .writeValuesQueued(QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main"),
                           {{QStringLiteral("Disable Script Debugger"), QStringLiteral("yes")}});

    setFont(commands::windowFont());

    m_pages.ClosingAll = false;
    HiddenInTray = SaveAndExitRequested = false;

    Preferences.EnableTrayIcon = settings::ReadSetting(settings::keys::EnableTrayIcon);
    m_chrome->updateTrayIcon();
    Preferences.StopAutoPopup = settings::ReadSetting(settings::keys::StopAutoPopup);
    setChecked(QStringLiteral("actStopPopup"), Preferences.StopAutoPopup);

    m_chrome->readBars();
    for (const char *name : {"actShowHide", "actOpenAddress", "actReadMail"})
        commands::setDefaultEntry(m_actions->action(QLatin1String(name)), true);
    for (FeaturePart *part : m_parts)
        part->created();
}

void TfrmPomeloMain::setSplash(std::unique_ptr<QWidget> splash)
{
    m_splash = std::move(splash);
}

void TfrmPomeloMain::startDeferred()
{
    // Both stages run on the user-interface thread once the event loop runs, after the window
    // has been shown.
    QTimer::singleShot(0, this, [this] {
        thdInitUIExecute();
        QTimer::singleShot(0, this, &TfrmPomeloMain::thdInitUITerminate);
    });
}

void TfrmPomeloMain::thdInitUIExecute()
{
    platform::traceStage("background start");
    m_chrome->trayIcon().icon()->setToolTip(texts::ApplicationTitle);
    for (FeaturePart *part : m_parts)
        part->backgroundStart();
    m_addressBar->ShowSecurityState(-1);
    cbAddress()->setEditText(QString());
}

void TfrmPomeloMain::thdInitUITerminate()
{
    platform::traceStage("start sequence");
    cbAddress()->update();
    LoadPreferences();
    m_splash.reset();
    if (CommandLineArguments().size() > 1)
        OpenCommandTarget(CommandLineTail(), m_opener);
    m_savedPages->RestoreSavedPages();
    if (m_pages.count() == 0 && Preferences.StartsWithHomePage)
        m_pages.OpenPage(false, true)->WB()->GoHome();
    settings::WriteSetting(settings::keys::ProperlyClosed, false);
    for (FeaturePart *part : m_parts)
        part->startEnded();
    settings::EndGatheringDefaults();
    platform::traceStage("start ended");
    emit startFinished();
    QTimer::singleShot(0, this, &TfrmPomeloMain::askAtStart);
}

void TfrmPomeloMain::askAtStart()
{
    // The start's questions come once its pages were asked for, so that they load while the
    // user reads.
    CheckDefaultBrowserAtStart();
    m_help->showTipsAtStart();
}

void TfrmPomeloMain::LoadPreferences()
{
    const bool contentChanged = settings::readPreferences(Preferences);
    m_chrome->updateTrayIcon();
    Preferences.PageDownloadOptions = app::pageDownloadOptions(Preferences);
    for (TfrmPage *page : m_pages.pages())
        page->applyContentOptions(Preferences, contentChanged);
    for (FeaturePart *part : m_parts)
        part->preferencesLoaded(Preferences);
}

bool TfrmPomeloMain::FormCloseQuery()
{
    switch (app::decideClose(m_pages.addresses(), SaveAndExitRequested, Preferences.ActionWhenExit,
                            m_sessionEnding)) {
    case app::CloseAction::Allow:
        break;
    case app::CloseAction::SaveAndAllow:
        m_savedPages->SavePages();
        break;
    case app::CloseAction::ClearAndAllow:
        m_savedPages->ClearSavedPages();
        break;
    case app::CloseAction::AskExitPrompt: {
        TfrmExit prompt(this);
        const int answer = prompt.exec();
        if (answer != TfrmExit::Yes && answer != TfrmExit::No) {
            SaveAndExitRequested = false;
            return false;
        }
        if (answer == TfrmExit::Yes)
            m_savedPages->SavePages();
        else
            m_savedPages->ClearSavedPages();
        settings::WriteSetting(settings::keys::ActionWhenExit, prompt.chosenAction());
        break;
    }
    }
    m_pages.ClosingAll = true;
    const QList<TfrmPage *> open = m_pages.pages();
    QList<QPair<QString, QString>> closing;
    for (TfrmPage *page : open) {
        page->markClosing();
        closing.append({page->TabCaption(), page->Url()});
    }
    m_recents->RecordClosingPages(closing);
    settings::WriteSetting(settings::keys::ProperlyClosed, true);
    m_savedPages->ShuttingDown = m_recents->ShuttingDown = true;
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        (*it)->close();
    for (FeaturePart *part : m_parts)
        part->closing();
    return true;
}

void TfrmPomeloMain::closeEvent(QCloseEvent *event)
{
    // A move or resize just before still counts.
    m_chrome->storePlace();
    // The window's own close button goes to the tray when the tray icon is on; the exit
    // commands close for real.
    if (!m_closeRequested && m_chrome->systemClose()) {
        event->ignore();
        return;
    }
    m_closeRequested = false;
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    m_chrome->trayIcon().icon()->hide();
    emit closed();
}

void TfrmPomeloMain::requestClose()
{
    m_closeRequested = true;
    close();
}

void TfrmPomeloMain::EndSession()
{
    m_sessionEnding = true;
    requestClose();
}

void TfrmPomeloMain::WMCopyData(const QString &text)
{
    if (HiddenInTray)
        m_chrome->ShowFromTray();
    // Only the minimized flag goes: a maximized or full-screen window comes back as it was.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (!text.isEmpty())
        OpenCommandTarget(text, m_opener);
}

QComboBox *TfrmPomeloMain::cbAddress() const
{
    return m_addressBar->cbAddress();
}

QWidget *TfrmPomeloMain::pnlTop() const
{
    return m_chrome->bars().pnlTop();
}

void TfrmPomeloMain::scheduleCoverUpdate()
{
    // After the maximize, restore or activation at hand has finished.
    if (!m_coverUpdatePending) {
        m_coverUpdatePending = true;
        QTimer::singleShot(0, this, [this] {
            m_coverUpdatePending = false;
            m_pages.updateCoveredPages();
        });
    }
}

void TfrmPomeloMain::setChecked(const QString &name, bool checked)
{
    if (QAction *action = m_actions->action(name))
        action->setChecked(checked);
}

void TfrmPomeloMain::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_chrome->windowMoved();
}

void TfrmPomeloMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_chrome->LayoutMainWindow();
}

void TfrmPomeloMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_chrome->windowStateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState());
}
