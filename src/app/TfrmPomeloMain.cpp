#include "TfrmPomeloMain.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QToolTip>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "CloseDecision.h"
#include "TfrmExit.h"
#include "app/settings/Settings.h"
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
#include "ui/input/AppEvents.h"
#include "ui/commands/ActionItem.h"
#include "ui/commands/ActionManager.h"
#include "ui/commands/CaptionHelpers.h"
#include "ui/commands/MenuHelpers.h"
#include "app/ContentPreferences.h"

namespace {

// A file the program could not write: shown by the application-wide handler's box.
void reportWrite(const saved::WriteResult &result)
{
    if (!result)
        platform::messageBox(pages::ApplicationTitle, result.error, platform::MessageIcon::Error,
                             platform::MessageButtons::Ok);
}

} // namespace

TfrmPomeloMain::TfrmPomeloMain(PageWindows::BrowserFactory createBrowser, QWidget *parent)
    : QWidget(parent),
      m_actions(new commands::ActionManager(this)),
      m_pnlTop(new QWidget(this)),
      m_pnlButtons(new QWidget(m_pnlTop)),
      m_bpAddress(new QWidget(m_pnlTop)),
      m_pnlSystem(new QWidget(this)),
      m_area(new QMdiArea(this)),
      m_pnlBottom(new QWidget(this)),
      m_tabs(new TabStrip(m_pnlBottom)),
      m_status(new StatusPanels(m_pnlBottom)),
      m_tray(new QSystemTrayIcon(this)),
      m_pages(*m_area, *this, std::move(createBrowser)),
      m_savedPages(new saved::SavedPages(settings::AppFolder())),
      m_recentPages(new saved::RecentPages(settings::AppFolder()))
{
    setObjectName(QStringLiteral("frmPomeloMain"));
    setWindowTitle(pages::ApplicationTitle);
    m_addressBar = new navigation::AddressBar(m_pages, *m_actions, Preferences, *m_status->fpSecure(),
                                              m_bpAddress, this);
    buildLayout();
    m_actions->installShortcuts(this);
    attachCommands();
    m_pageCommands = new PageCommands(m_pages, *this, *m_area, *m_actions, *this, ContextPage,
                                      [this](bool visible, bool save) { RebuildRecentMenu(visible, save); });
    m_popup = new PopupBlocker(m_pages, Preferences, *m_status->fpStopper(), *m_actions, this);
    m_appEvents = new AppEvents(*this, *this, m_pages, *m_actions, this);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        if (auto *page = qobject_cast<TfrmPage *>(window); page && !page->IsClosing)
            page->FormActivate();
    });
    FormCreate();
}

TfrmPomeloMain::~TfrmPomeloMain()
{
    // The input hook first: it looks at the pages and the blocker, which go with the window.
    delete m_appEvents;
    delete m_savedPages;
    delete m_recentPages;
}

void TfrmPomeloMain::buildLayout()
{
    // Top panel: menu bar, standard buttons, address bar; the page area; the bottom panel
    // with the tab strip above the status bar.
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *top = new QVBoxLayout(m_pnlTop);
    top->setContentsMargins(0, 2, 0, 0);
    top->setSpacing(1);
    top->addWidget(m_actions->MainMenuBar());

    m_pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    auto *buttons = new QVBoxLayout(m_pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_actions->MainToolBar());
    top->addWidget(m_pnlButtons);

    m_bpAddress->setObjectName(QStringLiteral("bpAddress"));
    m_bpAddress->setFixedHeight(28);
    auto *address = new QHBoxLayout(m_bpAddress);
    address->setContentsMargins(4, 2, 3, 2);
    address->setSpacing(4);
    address->addWidget(new QLabel(QStringLiteral("地址:"), m_bpAddress));
    address->addWidget(cbAddress(), 1);
    address->addWidget(m_actions->GoBar());
    top->addWidget(m_bpAddress);

    m_pnlSystem->setObjectName(QStringLiteral("pnlSystem"));
    m_pnlSystem->setFixedSize(61, 19);
    struct CaptionButton { const char *name; QString hint; QStyle::StandardPixmap icon; int left; };
    const CaptionButton captionButtons[] = {
        {"fsbMinimize", QStringLiteral("最小化"), QStyle::SP_TitleBarMinButton, 0},
        {"fsbRestore", QStringLiteral("还原"), QStyle::SP_TitleBarNormalButton, 20},
        {"fsbClose", QStringLiteral("关闭"), QStyle::SP_TitleBarCloseButton, 42},
    };
    for (const CaptionButton &spec : captionButtons) {
        auto *button = new QToolButton(m_pnlSystem);
        button->setObjectName(QLatin1String(spec.name));
        button->setToolTip(spec.hint);
        button->setAutoRaise(true);
        button->setIcon(style()->standardIcon(spec.icon));
        button->setGeometry(spec.left, 0, 19, 19);
        const QString name = QLatin1String(spec.name);
        connect(button, &QToolButton::clicked, this, [this, name] {
            // Each acts on the front-most maximized page, after the click has been handled.
            TfrmPage *target = nullptr;
            for (TfrmPage *page : m_pages.pages()) {
                if (page->IsMaximized) {
                    target = page;
                    break;
                }
            }
            if (!target)
                return;
            QPointer<TfrmPage> page(target);
            QTimer::singleShot(0, this, [this, page, name] {
                if (!page)
                    return;
                if (name == QLatin1String("fsbClose"))
                    page->close();
                else if (name == QLatin1String("fsbMinimize"))
                    page->showMinimized();
                else
                    page->systemCommandRestore();
                UpdateSystemButtons();
            });
        });
    }
    m_pnlSystem->hide();

    m_area->setObjectName(QStringLiteral("pageArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setBackground(palette().dark());

    m_pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto *bottom = new QVBoxLayout(m_pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(m_tabs);
    bottom->addWidget(m_status);
    connect(m_tabs, &TabStrip::Resized, this, &TfrmPomeloMain::LayoutMainWindow);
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
    layout->addWidget(m_pnlTop);
    layout->addWidget(m_area, 1);
    layout->addWidget(m_pnlBottom);
    m_pnlSystem->raise();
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
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int sw = screen.width();
    const int sh = screen.height();
    const int height = settings::ReadSetting(settings::keys::Height, sw, sh);
    const int width = settings::ReadSetting(settings::keys::Width, sw, sh);
    const int left = settings::ReadSetting(settings::keys::Left, sw, sh);
    const int top = settings::ReadSetting(settings::keys::Top, sw, sh);
    resize(width, height);
    move(left, top);
    IsWindowMaximized = settings::ReadSetting(settings::keys::Maximized);
    if (IsWindowMaximized)
        setWindowState(Qt::WindowMaximized);

    platform::RegistryStore(platform::Hive::CurrentUser)
        .writeValue(QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main"),
                    QStringLiteral("Disable Script Debugger"), QStringLiteral("yes"));

    QFont font = QToolTip::font();
    if (font.pointSize() > 11)
        font.setPointSize(8);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    setFont(font);

    m_closingAll = false;
    HiddenInTray = SaveAndExitRequested = ShuttingDown = false;

    Preferences.EnableTrayIcon = settings::ReadSetting(settings::keys::EnableTrayIcon);
    Preferences.StopAutoPopup = settings::ReadSetting(settings::keys::StopAutoPopup);
    setChecked(QStringLiteral("actStopPopup"), Preferences.StopAutoPopup);

    m_pnlButtons->setVisible(settings::ReadSetting(settings::keys::ButtonsBar));
    m_bpAddress->setVisible(settings::ReadSetting(settings::keys::AddressBar));
    settings::ReadSetting(settings::keys::Linksbar);
    m_tabs->setVisible(settings::ReadSetting(settings::keys::TabsBar));
    m_status->setVisible(settings::ReadSetting(settings::keys::StatusBar));
    m_pnlBottom->setVisible(m_tabs->isVisibleTo(m_pnlBottom) || m_status->isVisibleTo(m_pnlBottom));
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
    refreshOfflineIndicator();
    ShowSecurityState(-1);
    MaxMenuEntries = QGuiApplication::primaryScreen()->size().height() / 21 - 4;
    const platform::RegistryStore classes(platform::Hive::ClassesRoot);
    ChannelShortcutTypeName = classes.keyExists(QStringLiteral("ChannelShortcut"))
        ? classes.readValue(QStringLiteral("ChannelShortcut"), QString()).value_or(QString())
        : QStringLiteral("Channel Shortcut");
    InternetShortcutTypeName = classes.keyExists(QStringLiteral("InternetShortcut"))
        ? classes.readValue(QStringLiteral("InternetShortcut"), QString()).value_or(QString())
        : QStringLiteral("Internet Shortcut");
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
    const saved::TakenPages taken = m_savedPages->TakeSavedPages();
    reportWrite(taken.cleared);
    if (taken.reopenOrder.isEmpty())
        return;
    const QString properlyClosed = settings::ReadSetting(QLatin1String(settings::keys::ProperlyClosed.name), settings::BoolToSetting(settings::keys::ProperlyClosed.defaultValue));
    switch (saved::DecideRestore(taken.reopenOrder, properlyClosed)) {
    case saved::RestoreAction::Nothing:
        return;
    case saved::RestoreAction::Ask:
        if (platform::messageBox(pages::ApplicationTitle, QString::fromUtf8(saved::RestoreQuestion),
                                 platform::MessageIcon::Question, platform::MessageButtons::YesNo, this)
            != platform::MessageAnswer::Yes)
            return;
        break;
    case saved::RestoreAction::RestoreSilently:
        break;
    }
    for (const QString &line : taken.reopenOrder)
        OpenCommandTarget(line, *this);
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
    updateTrayIcon();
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
    if (!m_closeRequested && Preferences.EnableTrayIcon && Preferences.CloseToTray
        && trayAvailable()) {
        event->ignore();
        HideToTray();
        return;
    }
    m_closeRequested = false;
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    m_tray->hide();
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
    return m_pnlTop->width();
}

TTabButton *TfrmPomeloMain::CreateTab(TfrmPage *page)
{
    TTabButton *tab = m_tabs->CreateTab(page);
    setMainCaption(pages::mainCaption(pages::BlankAddress));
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
    m_pnlTop->setFocus();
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
    m_pnlSystem->show();
    LayoutMainWindow();
}

void TfrmPomeloMain::UpdateSystemButtons()
{
    if (!m_pnlSystem->isVisible())
        return;
    bool keep = false;
    for (TfrmPage *page : m_pages.pages())
        keep = keep || (page->IsMaximized && !page->isMinimized() && !page->ignoresEvents());
    m_pnlSystem->setVisible(keep);
}

void TfrmPomeloMain::SavePages()
{
    QStringList addresses;
    if (!m_closingAll) {
        for (TfrmPage *page : m_pages.pages())
            addresses.append(page->Url);
    }
    reportWrite(m_savedPages->SavePages(addresses, ShuttingDown));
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
    if (platform::messageBox(pages::ApplicationTitle, QString::fromUtf8(saved::ClearRecentsQuestion),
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

bool TfrmPomeloMain::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TfrmPomeloMain::updateTrayIcon()
{
    m_tray->setVisible(Preferences.EnableTrayIcon || HiddenInTray);
}

void TfrmPomeloMain::HideToTray()
{
    HiddenInTray = true;
    SavedWindowState = windowState() & ~Qt::WindowActive;
    hide();
    updateTrayIcon();
}

void TfrmPomeloMain::ShowFromTray()
{
    setWindowState(SavedWindowState);
    show();
    raise();
    activateWindow();
    HiddenInTray = false;
    updateTrayIcon();
}

void TfrmPomeloMain::LayoutMainWindow()
{
    m_pnlSystem->move(width() - 76, m_pnlTop->y());
    m_pnlSystem->raise();
    const QSize area = pageArea();
    for (TfrmPage *page : m_pages.pages()) {
        if (page->IsMaximized)
            page->setGeometry(0, 0, area.width() - 4, area.height() - 4);
    }
}

void TfrmPomeloMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page area gets its new size in the layout pass that follows.
    QTimer::singleShot(0, this, &TfrmPomeloMain::LayoutMainWindow);
}
