#include "TfrmPomeloMain.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QCloseEvent>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "CloseDecision.h"
#include "TfrmExit.h"
#include "core/settings/Settings.h"
#include "app/startup/CommandLineTail.h"
#include "app/startup/CommandTarget.h"
#include "navigation/AddressBar.h"
#include "navigation/AddressBox.h"
#include "pages/popup/PopupBlocker.h"
#include "pages/commands/PageCommands.h"
#include "pages/saved/RecentPages.h"
#include "pages/saved/SavedPages.h"
#include "pages/tabs/TabButton.h"
#include "pages/tabs/TabStrip.h"
#include "pages/window/PageText.h"
#include "pages/window/TfrmPage.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "ui/chrome/StatusPanels.h"
#include "ui/chrome/WindowChrome.h"
#include "ui/chrome/TrayIcon.h"
#include "ui/input/AppEvents.h"
#include "ui/document/DocumentCommands.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/CaptionHelpers.h"
#include "core/commands/FontSubstitutions.h"
#include "core/commands/MenuHelpers.h"
#include "app/ContentPreferences.h"
#include "core/texts/SharedTexts.h"

namespace {

// A file the program could not write: shown by the application-wide handler's box.
void reportWrite(const saved::WriteResult &result)
{
    if (!result)
        platform::messageBox(texts::ApplicationTitle, result.error, platform::MessageIcon::Error,
                             platform::MessageButtons::Ok);
}

} // namespace

TfrmPomeloMain::TfrmPomeloMain(PageWindows::BrowserFactory createBrowser, EngineServices &engine, QWidget *parent)
    : QWidget(parent),
      m_actions(new commands::ActionManager(this)),
      m_area(new QMdiArea(this)),
      m_pages(*m_area, *this, std::move(createBrowser)),
      m_savedPages(new saved::SavedPages(settings::AppFolder())),
      m_recentPages(new saved::RecentPages(settings::AppFolder()))
{
    setObjectName(QStringLiteral("frmPomeloMain"));
    setWindowTitle(texts::ApplicationTitle);
    m_chrome = new chrome::WindowChrome(*this, m_pages, *this, *m_actions, IsWindowMaximized, HiddenInTray, this);
    m_tabs = &m_chrome->bars().bpTabs();
    m_status = &m_chrome->bars().bpStatus();
    m_addressBar = new navigation::AddressBar(m_pages, *m_actions, Preferences, *m_status->fpSecure(),
                                              m_chrome->bars().bpAddress(), this);
    m_chrome->bars().placeAddressBox(cbAddress());
    buildLayout();
    m_actions->installShortcuts(this);
    attachCommands();
    m_pageCommands = new PageCommands(m_pages, *this, *m_area, *m_actions, *this, ContextPage,
                                      [this](bool visible, bool save) { RebuildRecentMenu(visible, save); });
    m_popup = new PopupBlocker(m_pages, Preferences, *m_status->fpStopper(), *m_actions, this);
    m_appEvents = new AppEvents(*this, *this, m_pages, *m_actions, this);
    m_document = new document::DocumentCommands(
        m_pages, *m_actions, Preferences, *m_status->ImgOnline(), *m_status->ImgOffline(), *this,
        {[this](const QString &text) { OpenCommandTarget(text, *this); }, &app::pageDownloadOptions, engine}, this);
    connect(this, &TfrmPomeloMain::offlineIndicatorRefreshRequested, m_document,
            &document::DocumentCommands::actOfflineUpdate);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        if (auto *page = qobject_cast<TfrmPage *>(window); page && !page->IsClosing)
            page->FormActivate();
        scheduleCoverUpdate();
    });
    FormCreate();
}

TfrmPomeloMain::~TfrmPomeloMain()
{
    // The input hook first: it looks at the pages and the blocker, which go with the window.
    delete m_appEvents;
    // Then the page windows, while everything they report to still exists.
    m_closingAll = true;
    for (TfrmPage *page : m_pages.pages()) {
        page->IsClosing = true;
        delete page;
    }
    delete m_savedPages;
    delete m_recentPages;
}

void TfrmPomeloMain::buildLayout()
{
    // The bars above and below; the page area between them.
    m_area->setObjectName(QStringLiteral("pageArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setBackground(palette().dark());

    connect(m_tabs, &TabStrip::TabClick, this, &TfrmPomeloMain::TabClick);
    connect(m_tabs, &TabStrip::TabDblClick, this, [this](TTabButton *tab) {
        if (Preferences.LDbClickClose)
            closeTabPage(tab);
    });
    connect(m_tabs, &TabStrip::TabMiddleClick, this, [this](TTabButton *tab) {
        if (Preferences.MClickClose)
            closeTabPage(tab);
    });
    connect(m_tabs, &TabStrip::TabRightClick, this, &TfrmPomeloMain::TabRightClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_chrome->bars().pnlTop());
    layout->addWidget(m_area, 1);
    layout->addWidget(m_chrome->bars().pnlBottom());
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
        [this](QAction *action) { action->setEnabled(pageCount() > 0); });
    const auto stepPage = [this](TTabButton *tab) {
        if (tab)
            if (auto *page = qobject_cast<TfrmPage *>(tab->owner()))
                bringToFront(page);
    };
    const auto severalPages = [this](QAction *action) { action->setEnabled(pageCount() > 1); };
    m_actions->attach(QStringLiteral("actPreviousPage"), [this, stepPage] { stepPage(m_tabs->PreviousPageTab()); }, severalPages);
    m_actions->attach(QStringLiteral("actNextPage"), [this, stepPage] { stepPage(m_tabs->NextPageTab()); }, severalPages);
}

void TfrmPomeloMain::FormCreate()
{
    m_chrome->readWindowGeometry();

    platform::RegistryStore(platform::Hive::CurrentUser)
        .writeValue(QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main"),
                    QStringLiteral("Disable Script Debugger"), QStringLiteral("yes"));

    setFont(commands::windowFont());

    m_closingAll = false;
    HiddenInTray = SaveAndExitRequested = ShuttingDown = false;

    Preferences.EnableTrayIcon = settings::ReadSetting(settings::keys::EnableTrayIcon);
    m_chrome->updateTrayIcon();
    Preferences.StopAutoPopup = settings::ReadSetting(settings::keys::StopAutoPopup);
    setChecked(QStringLiteral("actStopPopup"), Preferences.StopAutoPopup);

    m_chrome->readBars();
    if (settings::ReadSetting(settings::keys::SideBar)) {
        settings::ReadSetting(settings::keys::SearchBand);
        settings::ReadSetting(settings::keys::FavoritesBand);
        settings::ReadSetting(settings::keys::HistoryBand);
    }
    for (const char *name : {"actShowHide", "actOpenAddress", "actReadMail"})
        commands::setDefaultEntry(m_actions->action(QLatin1String(name)), true);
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
    m_chrome->trayIcon().icon()->setToolTip(texts::ApplicationTitle);
    refreshOfflineIndicator();
    ShowSecurityState(-1);
    MaxMenuEntries = QGuiApplication::primaryScreen()->size().height() / 21 - 4;
    // A class key that cannot be opened gives the fixed name; an opened key its default value.
    const platform::RegistryStore classes(platform::Hive::ClassesRoot);
    const auto typeName = [&classes](const QString &classKey, const QString &fallback) {
        return classes.keyExists(classKey) ? classes.readValue(classKey, QString()).value_or(QString()) : fallback;
    };
    ChannelShortcutTypeName = typeName(QStringLiteral("ChannelShortcut"), QStringLiteral("Channel Shortcut"));
    InternetShortcutTypeName = typeName(QStringLiteral("InternetShortcut"), QStringLiteral("Internet Shortcut"));
    LinksFolderName = platform::RegistryStore(platform::Hive::CurrentUser)
                          .readValue(QStringLiteral("Software\\Microsoft\\Internet Explorer\\Toolbar"),
                                     QStringLiteral("LinksFolderName"))
                          .value_or(QString());
    if (LinksFolderName.isEmpty())
        LinksFolderName = QStringLiteral("Links");
    cbAddress()->setEditText(QString());
}

void TfrmPomeloMain::thdInitUITerminate()
{
    cbAddress()->update();
    LoadPreferences();
    if (settings::ReadSetting(settings::keys::ShowTips))
        emit tipsRequested();
    if (QCoreApplication::arguments().size() > 1)
        OpenCommandTarget(CommandLineTail(), *this);
    RestoreSavedPages();
    if (pageCount() == 0 && Preferences.StartsWithHomePage)
        OpenPage(false, true)->WB()->GoHome();
    settings::WriteSetting(settings::keys::ProperlyClosed, false);
    emit startFinished();
}

void TfrmPomeloMain::RestoreSavedPages()
{
    // pages.dat stays as it is until the pages are back: every save in between (a page that
    // loads while the question is open) keeps the saved pages still to be reopened.
    const QStringList reopenOrder = m_savedPages->ReopenOrder();
    if (reopenOrder.isEmpty())
        return;
    const QString properlyClosed = settings::ReadSetting(QLatin1String(settings::keys::ProperlyClosed.name), settings::BoolToSetting(settings::keys::ProperlyClosed.defaultValue));
    switch (saved::DecideRestore(reopenOrder, properlyClosed)) {
    case saved::RestoreAction::Nothing:
        return;
    case saved::RestoreAction::Ask:
        if (platform::messageBox(texts::ApplicationTitle, QString::fromUtf8(saved::RestoreQuestion),
                                 platform::MessageIcon::Question, platform::MessageButtons::YesNo, this)
            != platform::MessageAnswer::Yes) {
            m_savedPages->DropSavedList();
            SavePages();
            return;
        }
        break;
    case saved::RestoreAction::RestoreSilently:
        break;
    }
    // A page holds its address from the moment it is opened on it, long before it loads: from
    // then on it is saved as an open page, and the list is written once they are all back.
    for (const QString &line : reopenOrder) {
        OpenCommandTarget(line, *this);
        m_savedPages->Reopened();
    }
    SavePages();
}

void TfrmPomeloMain::ClearSavedPages()
{
    reportWrite(m_savedPages->ClearSavedPages());
}

void TfrmPomeloMain::LoadPreferences()
{
    settings::Preferences &p = Preferences;
    p.StartsWithHomePage = settings::ReadSetting(settings::keys::StartsWithHomePage);
    p.StopAutoPopup = settings::ReadSetting(settings::keys::StopAutoPopup);
    p.DefaultNewPage = settings::ReadSetting(settings::keys::DefaultNewPage);
    p.ActionWhenExit = settings::ReadSetting(settings::keys::ActionWhenExit);
    p.NewFavorite = settings::ReadSetting(settings::keys::NewFavorite);
    p.NewHistory = settings::ReadSetting(settings::keys::NewHistory);
    p.NewAddress = settings::ReadSetting(settings::keys::NewAddress);
    p.PopupForeground = settings::ReadSetting(settings::keys::PopupForeground);
    p.MClickClose = settings::ReadSetting(settings::keys::MClickClose);
    p.LDbClickClose = settings::ReadSetting(settings::keys::LDbClickClose);
    p.EnableRecentPages = settings::ReadSetting(settings::keys::EnableRecentPages);
    RebuildRecentMenu(p.EnableRecentPages, false);

    const bool contentChanged = app::readContentPreferences(p);
    p.EnableTrayIcon = settings::ReadSetting(settings::keys::EnableTrayIcon);
    p.MinimizeToTray = settings::ReadSetting(settings::keys::MinimizeToTray);
    p.CloseToTray = settings::ReadSetting(settings::keys::CloseToTray);
    p.ProgramEMailClient = settings::ReadSetting(settings::keys::ProgramEMailClient);
    p.EMailClient = settings::ReadSetting(settings::keys::EMailClient);
    p.AlwaysClearWhenExit = settings::ReadSetting(settings::keys::AlwaysClearWhenExit);
    p.ClearAddress = settings::ReadSetting(settings::keys::ClearAddress);
    p.ClearRecent = settings::ReadSetting(settings::keys::ClearRecent);
    p.ClearPasswords = settings::ReadSetting(settings::keys::ClearPasswords);
    p.ClearCoockies = settings::ReadSetting(settings::keys::ClearCoockies);
    p.ClearHistory = settings::ReadSetting(settings::keys::ClearHistory);
    p.ClearTemp = settings::ReadSetting(settings::keys::ClearTemp);
    p.OpenMax = settings::ReadSetting(settings::keys::OpenMax);

    setChecked(QStringLiteral("actStopPopup"), p.StopAutoPopup);
    m_chrome->updateTrayIcon();
    setChecked(QStringLiteral("actAllowPictures"), p.ShowPictures);
    setChecked(QStringLiteral("actAllowVideos"), p.PlayVideos);
    setChecked(QStringLiteral("actAllowSounds"), p.PlaySounds);
    p.PageDownloadOptions = app::pageDownloadOptions(p);
    for (TfrmPage *page : m_pages.pages())
        page->applyContentOptions(p, contentChanged);
    setActionVisible(QStringLiteral("actMail"), p.ProgramEMailClient);
    setActionVisible(QStringLiteral("actMailMenu"), p.ProgramEMailClient);
    setActionVisible(QStringLiteral("actWebMail"), !p.ProgramEMailClient);
    setChecked(QStringLiteral("actPopupForeground"), p.PopupForeground);
    m_pageCommands->MarkDefaultNewPage(p.DefaultNewPage);
}

QStringList TfrmPomeloMain::openPageAddresses() const
{
    QStringList addresses;
    for (TfrmPage *page : m_pages.pages())
        addresses.append(page->Url);
    return addresses;
}

bool TfrmPomeloMain::FormCloseQuery()
{
    switch (app::decideClose(openPageAddresses(), SaveAndExitRequested, Preferences.ActionWhenExit)) {
    case app::CloseAction::Allow:
        break;
    case app::CloseAction::SaveAndAllow:
        SavePages();
        break;
    case app::CloseAction::ClearAndAllow:
        ClearSavedPages();
        break;
    case app::CloseAction::AskExitPrompt: {
        TfrmExit prompt(this);
        const int answer = prompt.exec();
        if (answer != TfrmExit::Yes && answer != TfrmExit::No) {
            SaveAndExitRequested = false;
            return false;
        }
        if (answer == TfrmExit::Yes)
            SavePages();
        else
            ClearSavedPages();
        settings::WriteSetting(settings::keys::ActionWhenExit, prompt.chosenAction());
        break;
    }
    }
    m_closingAll = true;
    const QList<TfrmPage *> open = m_pages.pages();
    if (Preferences.EnableRecentPages && !open.isEmpty()) {
        for (TfrmPage *page : open) {
            page->IsClosing = true;
            m_recentPages->AddRecentPage(page->TabCaption, page->Url, Preferences.EnableRecentPages, ShuttingDown);
        }
        reportWrite(m_recentPages->WriteRecentsFile());
    }
    settings::WriteSetting(settings::keys::ProperlyClosed, true);
    ShuttingDown = true;
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        (*it)->close();
    return true;
}

void TfrmPomeloMain::closeEvent(QCloseEvent *event)
{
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

void TfrmPomeloMain::WMCopyData(const QString &text)
{
    if (HiddenInTray)
        ShowFromTray();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (!text.isEmpty())
        OpenCommandTarget(text, *this);
}

TfrmPage *TfrmPomeloMain::OpenPage(bool asNewWindowTarget, bool honourCtrl)
{
    return m_pages.OpenPage(asNewWindowTarget, honourCtrl);
}

void TfrmPomeloMain::NavigatePage(TfrmPage *page, const QString &address)
{
    m_pages.NavigatePage(page, address);
}

bool TfrmPomeloMain::isActivePage(const TfrmPage *page) const
{
    return page && m_pages.activePage() == page;
}

TfrmPage *TfrmPomeloMain::activePage() const
{
    return m_pages.activePage();
}

int TfrmPomeloMain::pageCount() const
{
    return m_pages.count();
}

QSize TfrmPomeloMain::pageArea() const
{
    // The page windows fill the area's viewport exactly once the 4-pixel margin is taken off.
    return m_area->viewport()->size() + QSize(4, 4);
}

int TfrmPomeloMain::topPanelWidth() const
{
    return pnlTop()->width();
}

TTabButton *TfrmPomeloMain::CreateTab(TfrmPage *page)
{
    TTabButton *tab = m_tabs->CreateTab(page);
    setMainCaption(pages::mainCaption(texts::BlankAddress));
    return tab;
}

void TfrmPomeloMain::removeTab(TfrmPage *page)
{
    if (page->TabButton)
        m_tabs->RemoveTab(page->TabButton);
}

void TfrmPomeloMain::setTabText(TfrmPage *page, const QString &caption, const QString &hint)
{
    if (page->TabButton) {
        page->TabButton->setCaption(caption);
        page->TabButton->setToolTip(hint);
    }
}

void TfrmPomeloMain::SetTabIcon(TfrmPage *page, int index)
{
    if (page->TabButton)
        m_tabs->SetTabIcon(page->TabButton, index);
}

void TfrmPomeloMain::setTabDown(TfrmPage *page)
{
    if (page->TabButton)
        page->TabButton->setChecked(true);
}

void TfrmPomeloMain::LayoutTabs()
{
    m_tabs->LayoutTabs();
}

void TfrmPomeloMain::setMainCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QComboBox *TfrmPomeloMain::cbAddress() const
{
    return m_addressBar->cbAddress();
}

bool TfrmPomeloMain::AddressTyping() const
{
    return m_addressBar->AddressTyping();
}

void TfrmPomeloMain::showAddress(const QString &address)
{
    cbAddress()->setEditText(address);
}

void TfrmPomeloMain::showStatusText(const QString &text)
{
    m_status->setStatusText(text);
}

void TfrmPomeloMain::setGauge(int maximum, int position)
{
    m_status->setGauge(maximum, position);
}

void TfrmPomeloMain::ShowSecurityState(int level)
{
    m_addressBar->ShowSecurityState(level);
}

void TfrmPomeloMain::FillBackMenu(TfrmPage *page)
{
    m_addressBar->FillBackMenu(page->BackTitles);
}

void TfrmPomeloMain::FillForwardMenu(TfrmPage *page)
{
    m_addressBar->FillForwardMenu(page->ForwardTitles);
}

void TfrmPomeloMain::focusTopPanel()
{
    pnlTop()->setFocus();
}

void TfrmPomeloMain::focusAddressBar()
{
    cbAddress()->setFocus();
}

void TfrmPomeloMain::refreshOfflineIndicator()
{
    emit offlineIndicatorRefreshRequested();
}

void TfrmPomeloMain::bringToFront(TfrmPage *page)
{
    m_pages.bringToFront(page);
}

TfrmPage *TfrmPomeloMain::secondPage() const
{
    const QList<TfrmPage *> open = m_pages.pages();
    return open.size() >= 2 ? open.at(1) : nullptr;
}

void TfrmPomeloMain::showSystemButtons()
{
    m_chrome->showSystemButtons();
    scheduleCoverUpdate();
}

void TfrmPomeloMain::UpdateSystemButtons()
{
    m_chrome->UpdateSystemButtons();
    scheduleCoverUpdate();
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

void TfrmPomeloMain::SavePages()
{
    reportWrite(m_savedPages->SavePages(m_closingAll ? QStringList() : openPageAddresses(), ShuttingDown));
}

void TfrmPomeloMain::AddRecentPage(const QString &caption, const QString &url, bool save)
{
    if (m_recentPages->AddRecentPage(caption, url, Preferences.EnableRecentPages, ShuttingDown) && save)
        RebuildRecentMenu(true, true);
}

void TfrmPomeloMain::EndGestureWindow()
{
    m_popup->EndGestureWindow();
}

void TfrmPomeloMain::setContextMenuShown()
{
    m_popup->setContextMenuShown();
}

void TfrmPomeloMain::WBNewWindow2(TfrmPage *page, WebBrowser **target, bool *cancel, bool userInitiated)
{
    m_popup->WBNewWindow2(page, target, cancel, userInitiated);
}

QWidget *TfrmPomeloMain::pnlSide() const
{
    return findChild<QWidget *>(QStringLiteral("pnlSide"));
}

QWidget *TfrmPomeloMain::addressBox() const
{
    return cbAddress();
}

void TfrmPomeloMain::StartGestureWindow()
{
    m_popup->StartGestureWindow();
}

void TfrmPomeloMain::clearContextMenuShown()
{
    m_popup->clearContextMenuShown();
}

void TfrmPomeloMain::RebuildRecentMenu(bool visible, bool save)
{
    setActionVisible(QStringLiteral("actRecents"), visible);
    if (!visible)
        return;
    reportWrite(m_recentPages->Refresh(save));
    QMenu *menu = recentsMenu();
    if (!menu)
        return;
    commands::ActionList &list = m_actions->alMain();
    for (QAction *item : menu->actions()) {
        if (item->data().toBool())
            list.free(qvariant_cast<QAction *>(item->property("pomeloAction")));
    }
    // Freed on the next turn of the event loop: the clearing command may be running right now.
    commands::removeItems(menu);
    const QList<saved::RecentEntry> entries = m_recentPages->Entries();
    if (entries.isEmpty()) {
        commands::addPlainItem(menu, QString::fromUtf8(saved::EmptyRecentsCaption));
        return;
    }
    const auto addRecentItem = [&](const QString &caption, int image, const QString &hint, std::function<void()> run,
                                   const QString &ownCaption = QString()) {
        QAction *action = list.add(caption, image, hint, std::move(run));
        QAction *item = commands::addItem(menu, action, ownCaption);
        item->setData(true);
        item->setProperty("pomeloAction", QVariant::fromValue(action));
    };
    addRecentItem(QString::fromUtf8(saved::OpenAllRecentsCaption), -1, QString(), [this] {
        for (const QString &address : m_recentPages->AddressesToOpenAll())
            NavigatePage(OpenPage(false, true), address);
    });
    commands::addSeparatorItem(menu);
    for (const saved::RecentEntry &entry : entries) {
        const QString address = entry.address();
        addRecentItem(entry.title(), 17, address, [this, address] { OpenRecentPage(address); },
                      commands::ShortCaption(entry.title(), 50));
    }
    commands::addSeparatorItem(menu);
    addRecentItem(QString::fromUtf8(saved::ClearAllRecentsCaption), -1, QString(), [this] { ClearRecentPages(); });
}

QMenu *TfrmPomeloMain::recentsMenu() const
{
    QMenuBar *bar = m_actions->MainMenuBar();
    const int file = commands::FindItemByCaption(bar, QStringLiteral("文件(F)"));
    if (file < 0)
        return nullptr;
    QAction *fileItem = bar->actions().at(file);
    const int recents = commands::FindItemByCaption(fileItem, QStringLiteral("打开最近的"));
    if (recents < 0 || !fileItem->menu())
        return nullptr;
    return fileItem->menu()->actions().at(recents)->menu();
}

void TfrmPomeloMain::setChecked(const QString &name, bool checked)
{
    if (QAction *action = m_actions->action(name))
        action->setChecked(checked);
}

void TfrmPomeloMain::setActionVisible(const QString &name, bool visible)
{
    if (QAction *action = m_actions->action(name))
        action->setVisible(visible);
}


void TfrmPomeloMain::OpenRecentPage(const QString &address)
{
    const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    if (saved::DecideRecentTarget(pageCount() > 0, shift) == saved::RecentTarget::NewPage)
        NavigatePage(OpenPage(false, true), address);
    else
        NavigatePage(activePage(), address);
}

void TfrmPomeloMain::ClearRecentPages()
{
    if (platform::messageBox(texts::ApplicationTitle, QString::fromUtf8(saved::ClearRecentsQuestion),
                             platform::MessageIcon::Question, platform::MessageButtons::YesNo, this)
        != platform::MessageAnswer::Yes)
        return;
    reportWrite(m_recentPages->ClearRecentPages(Preferences.EnableRecentPages));
    RebuildRecentMenu(Preferences.EnableRecentPages, false);
}

void TfrmPomeloMain::TabClick(TTabButton *tab, Qt::KeyboardModifiers modifiers)
{
    auto *page = qobject_cast<TfrmPage *>(tab->owner());
    if (!page)
        return;
    if (modifiers.testFlag(Qt::ControlModifier))
        return closeTabPage(tab);
    if (page->isMinimized())
        return page->IsMaximized ? page->systemCommandMaximize() : page->systemCommandRestore();
    bringToFront(page);
}

void TfrmPomeloMain::closeTabPage(TTabButton *tab)
{
    // A close request: the page closes after the tab's own event has been handled.
    if (QPointer<TfrmPage> page = qobject_cast<TfrmPage *>(tab->owner()))
        QTimer::singleShot(0, this, [page] {
            if (page)
                page->close();
        });
}

void TfrmPomeloMain::TabRightClick(TTabButton *tab)
{
    QAction *menu = m_actions->popupMenu(QStringLiteral("TabContextMenu"));
    auto *page = qobject_cast<TfrmPage *>(tab->owner());
    if (!menu || !page)
        return;
    const QPoint where = QCursor::pos();
    ContextPage = page;
    const bool wasDown = tab->isChecked();
    tab->setDown(true);
    const QPointer<TTabButton> shown(tab);
    commands::ShowActionPopup(m_tabs, menu, where);
    if (!ContextPage)
        return;
    if (wasDown)
        bringToFront(page);
    else if (shown)
        shown->setDown(false);
    ContextPage = nullptr;
}

void TfrmPomeloMain::HideToTray()
{
    m_chrome->HideToTray();
}

void TfrmPomeloMain::ShowFromTray()
{
    m_chrome->ShowFromTray();
}

QWidget *TfrmPomeloMain::pnlTop() const
{
    return m_chrome->bars().pnlTop();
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
