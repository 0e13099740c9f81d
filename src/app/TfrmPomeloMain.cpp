/*
 * Runs the main window's life: its construction, a start in stages on the event loop, and a close
 * that first asks and then commits. At the stages it calls a hook on the feature parts in the
 * order of their list, with its own steps in between. Loading the preferences leads through a
 * signal to applyPreferences(), which passes them on to the pages and the parts. Three flags carry
 * the kind of close that was asked for into closeEvent() and FormCloseQuery().
 */
#include "TfrmPomeloMain.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMdiArea>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>

#include "CloseDecision.h"
#include "ContentPreferences.h"
#include "MainWindowParts.h"
#include "TfrmExit.h"
#include "app/startup/CommandLineTail.h"
#include "app/startup/CommandTarget.h"
#include "app/startup/DefaultBrowserCheck.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/FontSubstitutions.h"
#include "core/commands/MenuHelpers.h"
#include "core/parts/FeaturePart.h"
#include "core/settings/Settings.h"
#include "core/texts/SharedTexts.h"
#include "navigation/AddressBar.h"
#include "pages/saved/RecentPagesMenu.h"
#include "pages/saved/SavedPagesKeeper.h"
#include "pages/window/TfrmPage.h"
#include "platform/RegistryStore.h"
#include "platform/StartTrace.h"
#include "ui/chrome/TrayIcon.h"
#include "ui/chrome/WindowChrome.h"

// The two lambdas given to the page list read m_parts, which is empty until the body fills it, so
// they must not be called before that. m_services refers to the members initialized above it and
// dereferences m_actions, so the order in which the members are declared matters.
TfrmPomeloMain::TfrmPomeloMain(PageWindows::BrowserFactory createBrowser, EngineServices &engine, QWidget *parent)
    : QWidget(parent),
      m_actions(new commands::ActionManager(this)),
      m_area(new QMdiArea(this)),
      m_pages(*m_area, m_preferences,
              {[this] { return m_parts->addressBar().AddressTyping(); }, [this] { return m_parts->pnlTop()->width(); }},
              createBrowser),
      m_opener(m_pages),
      m_services{*this, *m_actions, m_pages, m_preferences}
{
    // A first start stores dozens of defaults: they reach the disk together.
    settings::StartGatheringDefaults();
    setObjectName(QStringLiteral("frmPomeloMain"));
    setWindowTitle(texts::ApplicationTitle);
    m_parts = std::make_unique<MainWindowParts>(m_services, *m_area, m_opener, std::move(createBrowser), engine);
    attachCommands();
    // Connected before the deferred start loads the preferences, so that the first load is applied
    // as well.
    connect(&m_preferences, &settings::PreferenceStore::loaded, this, &TfrmPomeloMain::applyPreferences);
    FormCreate();
}

TfrmPomeloMain::~TfrmPomeloMain()
{
    m_parts->endInputHook();
    // Then the page windows, while everything they report to still exists.
    m_pages.ClosingAll = true;
    // The page area is a child widget, which the QWidget destructor would delete only after
    // m_parts and the other members were gone; the pages cannot wait for that.
    for (TfrmPage *page : m_pages.pages()) {
        page->markClosing();
        delete page;
    }
}

// The hook is a pointer to a member function of FeaturePart. A call through it still dispatches
// virtually, so a part's own override runs.
template <typename Hook, typename... Args> void TfrmPomeloMain::callParts(Hook hook, const Args &...args)
{
    for (FeaturePart *part : m_parts->all())
        (part->*hook)(args...);
}

void TfrmPomeloMain::attachCommands()
{
    m_actions->attach(QStringLiteral("actExit"), [this] { requestClose(); });
    m_actions->attach(
        QStringLiteral("actSaveExit"),
        [this] {
            // Set before the close begins, as decideClose() is given it. A part's refusal or a
            // cancelled prompt clears it, so that a later plain exit does not save by mistake.
            m_saveAndExitRequested = true;
            requestClose();
        },
        [this](QAction *action) { action->setEnabled(m_pages.count() > 0); });
}

void TfrmPomeloMain::FormCreate()
{
    platform::RegistryStore(platform::Hive::CurrentUser)
        .writeValuesQueued(QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main"),
                           {{QStringLiteral("Disable Script Debugger"), QStringLiteral("yes")}});
    setFont(commands::windowFont());
    callParts(&FeaturePart::created);
    for (const char *name : {"actShowHide", "actOpenAddress", "actReadMail"})
        commands::setDefaultEntry(m_actions->action(QLatin1String(name)), true);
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
        // Queued only after the first stage has returned, which lets waiting events be handled
        // between the two stages.
        QTimer::singleShot(0, this, &TfrmPomeloMain::thdInitUITerminate);
    });
}

void TfrmPomeloMain::thdInitUIExecute()
{
    platform::traceStage("background start");
    callParts(&FeaturePart::backgroundStart);
}

void TfrmPomeloMain::thdInitUITerminate()
{
    platform::traceStage("start sequence");
    m_preferences.load();
    m_splash.reset();
    // The first argument is the program itself, so only a size above 1 means that something was
    // passed.
    if (CommandLineArguments().size() > 1)
        OpenCommandTarget(CommandLineTail(), m_opener);
    callParts(&FeaturePart::reopenPages);
    // Comes after the target and the reopened pages, since the home page is only for a start that
    // has no page yet.
    if (m_pages.count() == 0 && m_preferences.values().StartsWithHomePage)
        m_pages.OpenPage(false, true)->WB()->GoHome();
    // Stays false until a close is decided, so a run that breaks off leaves it false for the next
    // start. It is written after reopenPages, so this sequence does not overwrite the last run's
    // value earlier.
    settings::WriteSetting(settings::keys::ProperlyClosed, false);
    callParts(&FeaturePart::startEnded);
    settings::EndGatheringDefaults();
    platform::traceStage("start ended");
    emit startFinished();
    QTimer::singleShot(0, this, &TfrmPomeloMain::askAtStart);
}

void TfrmPomeloMain::askAtStart()
{
    CheckDefaultBrowserAtStart();
    callParts(&FeaturePart::askAtStart);
}

void TfrmPomeloMain::applyPreferences(bool contentChanged)
{
    // The derived option is set first, so that the pages and the parts below receive it with the
    // rest.
    m_preferences.set(&settings::Preferences::PageDownloadOptions, app::pageDownloadOptions(m_preferences.values()));
    const settings::Preferences &preferences = m_preferences.values();
    for (TfrmPage *page : m_pages.pages())
        page->applyContentOptions(preferences, contentChanged);
    callParts(&FeaturePart::preferencesLoaded, preferences);
}

// A part's refusal or a cancelled prompt returns false before any page is marked or closed; past
// the switch nothing stops the close any more.
bool TfrmPomeloMain::FormCloseQuery()
{
    // The session's end (or a termination signal) closes without questions.
    if (!m_sessionEnding) {
        const QList<FeaturePart *> parts = m_parts->all();
        // Asking stops at the first part that refuses; the parts after it are not asked.
        if (!std::all_of(parts.cbegin(), parts.cend(), [](FeaturePart *part) { return part->mayClose(); })) {
            m_saveAndExitRequested = false;
            return false;
        }
    }
    switch (app::decideClose(m_pages.addresses(), m_saveAndExitRequested, m_preferences.values().ActionWhenExit,
                            m_sessionEnding)) {
    case app::CloseAction::Allow:
        break;
    case app::CloseAction::SaveAndAllow:
        m_parts->savedPages().SavePages();
        break;
    case app::CloseAction::ClearAndAllow:
        m_parts->savedPages().ClearSavedPages();
        break;
    case app::CloseAction::AskExitPrompt: {
        TfrmExit prompt(this);
        const int answer = prompt.exec();
        // Escape or the frame's close button ends the prompt with 0, neither Yes (100) nor No
        // (101), so it counts as a cancel and the radio choice is not stored.
        if (answer != TfrmExit::Yes && answer != TfrmExit::No) {
            m_saveAndExitRequested = false;
            return false;
        }
        if (answer == TfrmExit::Yes)
            m_parts->savedPages().SavePages();
        else
            m_parts->savedPages().ClearSavedPages();
        settings::WriteSetting(settings::keys::ActionWhenExit, prompt.chosenAction());
        break;
    }
    }
    m_pages.ClosingAll = true;
    // This copy stays as it is, whatever closing a page does to the page list. Captions and
    // addresses are taken from it before the first page closes.
    const QList<TfrmPage *> open = m_pages.pages();
    QList<QPair<QString, QString>> closing;
    for (TfrmPage *page : open) {
        page->markClosing();
        closing.append({page->TabCaption(), page->Url()});
    }
    m_parts->recents().RecordClosingPages(closing);
    settings::WriteSetting(settings::keys::ProperlyClosed, true);
    callParts(&FeaturePart::closeDecided);
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        (*it)->close();
    callParts(&FeaturePart::closing);
    return true;
}

void TfrmPomeloMain::closeEvent(QCloseEvent *event)
{
    // A move or resize just before still counts.
    m_parts->chrome().storePlace();
    // The window's own close button goes to the tray when the tray icon is on; the exit
    // commands close for real.
    if (!m_closeRequested && m_parts->chrome().systemClose()) {
        event->ignore();
        return;
    }
    // Cleared before the questions, so that after a refusal the window's own close button can lead
    // to the tray again.
    m_closeRequested = false;
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    m_parts->chrome().trayIcon().icon()->hide();
    // The program does not quit with its last window; main() shuts the engine down and quits on
    // this signal.
    emit closed();
}

void TfrmPomeloMain::requestClose()
{
    // close() delivers the close event before it returns, so the flag has to be set first.
    m_closeRequested = true;
    close();
}

void TfrmPomeloMain::EndSession()
{
    m_sessionEnding = true;
    requestClose();
}

// A second start without a target hands over an empty text, which only brings the window forward.
void TfrmPomeloMain::WMCopyData(const QString &text)
{
    if (m_parts->chrome().HiddenInTray())
        m_parts->chrome().ShowFromTray();
    // Only the minimized flag goes: a maximized or full-screen window comes back as it was.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (!text.isEmpty())
        OpenCommandTarget(text, m_opener);
}

void TfrmPomeloMain::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_parts->chrome().windowMoved();
}

void TfrmPomeloMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_parts->chrome().LayoutMainWindow();
}

void TfrmPomeloMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends this event type as a QWindowStateChangeEvent, so the cast holds only behind this
    // test.
    if (event->type() == QEvent::WindowStateChange)
        m_parts->chrome().windowStateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState());
}
