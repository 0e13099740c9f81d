/*
 * A page window that hosts one browser control and turns the control's events into tab, relay and
 * window changes. State such as address, status text, lock level and history titles is kept in
 * members even while the page is behind, so FormActivate can show it again later. Maximizing is
 * the page's own: a frameless window filling the area, with the normal geometry held in the saved
 * fields. The m_inOwnStateChange flag keeps changeEvent from treating those steps as the user's.
 * PageWindows::attach must have run before a page is built, since FormCreate uses the tab strip.
 */
#include "TfrmPage.h"

#include <QCloseEvent>
#include <QFrame>
#include <QTimer>
#include <QVBoxLayout>

#include "ActivePageRelay.h"
#include "NewWindowGate.h"
#include "PageWindows.h"
#include "PageText.h"
#include "ProgressIcon.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/Settings.h"
#include "core/texts/SharedTexts.h"
#include "pages/tabs/TabButton.h"
#include "pages/tabs/TabStrip.h"

namespace {

constexpr Qt::WindowFlags FramedFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

} // namespace

// The raw m_wb is taken from the unique_ptr before release hands the control to the panel, so it
// is valid as long as the panel keeps its child. FormCreate comes last because it needs the
// finished control.
TfrmPage::TfrmPage(PageWindows &pages, std::unique_ptr<WebBrowser> browser, QWidget *parent)
    : QMdiSubWindow(parent), m_pages(pages), m_wb(browser.get()), m_pnlWB(new QFrame(this))
{
    // An accepted close also deletes the page, so code that closes one must not keep using the
    // pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::BlankAddress);
    m_pnlWB->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *layout = new QVBoxLayout(m_pnlWB);
    layout->setContentsMargins(0, 0, 0, 0);
    // The control's panel owns it from here on.
    browser.release()->setParent(m_pnlWB);
    layout->addWidget(m_wb);
    setWidget(m_pnlWB);
    setWindowFlags(FramedFlags);

    connect(m_wb, &WebBrowser::OnTitleChange, this, &TfrmPage::WBTitleChange);
    connect(m_wb, &WebBrowser::OnStatusTextChange, this, &TfrmPage::WBStatusTextChange);
    connect(m_wb, &WebBrowser::OnProgressChange, this, &TfrmPage::WBProgressChange);
    connect(m_wb, &WebBrowser::OnDocumentComplete, this, &TfrmPage::WBDocumentComplete);
    connect(m_wb, &WebBrowser::OnNavigateComplete2, this, &TfrmPage::WBNavigateComplete2);
    connect(m_wb, &WebBrowser::OnBeforeNavigate2, this, &TfrmPage::WBBeforeNavigate2);
    connect(m_wb, &WebBrowser::OnCommandStateChange, this, &TfrmPage::WBCommandStateChange);
    connect(m_wb, &WebBrowser::OnSetSecureLockIcon, this, &TfrmPage::WBSetSecureLockIcon);
    connect(m_wb, &WebBrowser::OnShowContextMenu, this, &TfrmPage::WBShowContextMenu);
    connect(m_wb, &WebBrowser::OnDownloadComplete, this, &TfrmPage::WBDownloadComplete);
    connect(m_wb, &WebBrowser::OnWindowClosing, this, &TfrmPage::WBWindowClosing);
    // Queued, so that the page does not close while the control is still inside its own signal.
    connect(m_wb, &WebBrowser::OnQuit, this, &QWidget::close, Qt::QueuedConnection);
    connect(m_wb, &WebBrowser::OnWindowSetLeft, this, &TfrmPage::WBWindowSetLeft);
    connect(m_wb, &WebBrowser::OnWindowSetTop, this, &TfrmPage::WBWindowSetTop);
    connect(m_wb, &WebBrowser::OnWindowSetWidth, this, &TfrmPage::WBWindowSetWidth);
    connect(m_wb, &WebBrowser::OnWindowSetHeight, this, &TfrmPage::WBWindowSetHeight);
    connect(m_wb, &WebBrowser::OnNewWindow2, this, &TfrmPage::WBNewWindow2);

    FormCreate();
}

TfrmPage::~TfrmPage()
{
    // Empty the document first, so that the page's scripts and plug-ins stop before the control goes.
    if (m_wb->Document())
        m_wb->LoadFromStrings({});
}

void TfrmPage::FormCreate()
{
    m_pendingNewWindow = m_openInBackground = m_scriptSetGeometry = false;
    m_tabButton = m_pages.tabs().CreateTab(this);
    // Emitted directly rather than through relay.caption: the page is not in the page area yet, so
    // the test for the front page would drop it.
    emit m_pages.relay().captionChanged(pages::mainCaption(texts::BlankAddress));
    m_isMaximized = m_isClosing = m_canGoBack = m_canGoForward = false;
    m_progressPercent = 0;
    m_backTitles.clear();
    m_forwardTitles.clear();
    m_url = texts::BlankAddress;
    m_statusText.clear();
    m_secureLockIcon = -1;
    // CreateTab leaves the new tab hidden and unplaced; this call gives it a rectangle and shows
    // it.
    m_pages.tabs().LayoutTabs();

    applyContentOptions(m_pages.preferences(), false);
}

void TfrmPage::applyContentOptions(const settings::Preferences &preferences, bool reload)
{
    m_wb->setDownloadOptions(WebBrowser::DownloadOptions::fromInt(int(preferences.PageDownloadOptions)));
    WebBrowser::UserInterfaceOptions ui = WebBrowser::DOCHOSTUIFLAG_DISABLE_HELP_MENU
                                          | WebBrowser::DOCHOSTUIFLAG_NO3DBORDER
                                          | WebBrowser::DOCHOSTUIFLAG_FLAT_SCROLLBAR;
    ui.setFlag(WebBrowser::DOCHOSTUIFLAG_ENABLE_FORMS_AUTOCOMPLETE, preferences.WebPageAutoComplete);
    m_wb->setUserInterfaceOptions(ui);
    // A new page passes false here because it has no content to load again under the changed
    // options.
    if (reload)
        m_wb->Refresh();
}

void TfrmPage::systemCommandMaximize()
{
    MaximizePage();
    m_pages.bringToFront(this);
    emit m_pages.relay().systemButtonsChanged();
}

void TfrmPage::systemCommandRestore()
{
    // Switching the preference off means pages opened later start in their normal size too, as
    // MaximizePage switches it on for them.
    m_pages.preferenceStore().set(&settings::Preferences::OpenMax, false);
    RestorePage();
    m_pages.bringToFront(this);
    emit m_pages.relay().systemButtonsChanged();
    settings::WriteSetting(settings::keys::OpenMax, false);
}

// Covers this page closing as well as several closing together. Handlers that must work even then,
// such as WBNewWindow2, leave the test out.
bool TfrmPage::ignoresEvents() const
{
    return m_isClosing || m_pages.ClosingAll;
}

void TfrmPage::setFramed(bool framed)
{
    // Changing the flags can move or hide the window, so the geometry is put back and the page
    // shown again, unless it is closing and should stay hidden.
    const QRect keep = geometry();
    setWindowFlags(framed ? FramedFlags : (Qt::SubWindow | Qt::FramelessWindowHint));
    setGeometry(keep);
    if (!isVisible() && !m_isClosing)
        show();
}

void TfrmPage::MaximizePage()
{
    m_inOwnStateChange = true;
    m_pnlWB->setFrameStyle(QFrame::NoFrame);
    // A page minimized from its normal state kept that geometry as it went.
    const bool minimized = isMinimized();
    if (minimized)
        showNormal();
    // Saved just when leaving the normal state. A second call on a maximized page would otherwise
    // replace the normal geometry with the full area, and restoring would have nothing to go back
    // to.
    if (!m_isMaximized && !minimized)
        rememberGeometry(geometry());
    emit m_pages.relay().systemButtonsShown();
    setFramed(false);
    const QSize area = m_pages.pageArea();
    // Takes off the 4 pixels that pageArea adds: a viewport of 800 x 600 is reported as 804 x 604
    // and the page becomes exactly 800 x 600.
    setGeometry(0, 0, area.width() - 4, area.height() - 4);
    m_pages.preferenceStore().set(&settings::Preferences::OpenMax, true);
    m_isMaximized = true;
    m_inOwnStateChange = false;
    settings::WriteSetting(settings::keys::OpenMax, true);
}

void TfrmPage::RestorePage()
{
    m_inOwnStateChange = true;
    m_isMaximized = false;
    m_pnlWB->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFramed(true);
    // Leaving a platform state first: the sub-window then puts back a geometry of its own, which
    // the saved one replaces. Only the active flag set is no state to leave; clearing it would
    // shrink the window to the sub-window's idea of its normal size.
    constexpr Qt::WindowStates placed = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (windowState() & placed)
        setWindowState(windowState() & ~placed);
    move(m_savedLeft, m_savedTop);
    // A saved size of zero means none is known, and the current size is kept.
    resize(m_savedWidth != 0 ? m_savedWidth : width(), m_savedHeight != 0 ? m_savedHeight : height());
    m_inOwnStateChange = false;
    emit m_pages.relay().systemButtonsChanged();
}

// Has to run while the page is still at its default place. OpenPage moves a background page out of
// sight right afterwards, and the geometry saved here is what brings it back.
void TfrmPage::openedAs(bool newWindowTarget, bool inBackground)
{
    rememberGeometry(geometry());
    m_pendingNewWindow = newWindowTarget;
    m_openInBackground = inBackground;
}

void TfrmPage::navigate(const QString &address)
{
    if (address.isEmpty())
        return;
    // The address is stored and shown before loading starts; WBNavigateComplete2 replaces it with
    // the one actually reached.
    SetPageUrl(address);
    m_wb->Navigate2(address);
    emit m_pages.relay().focusTopPanelRequested();
}

void TfrmPage::SetPageUrl(const QString &address)
{
    m_url = address;
    // Typing in the address box suppresses the display but not the stored value, so m_url stays
    // current for the next activation.
    if (!m_pages.host().addressTyping())
        m_pages.relay().address(this, address.isEmpty() ? texts::BlankAddress : address);
}

// Sends the whole stored state to the bars. The signals are emitted without the front-page test,
// so the caller must make sure this page is the one in front.
void TfrmPage::FormActivate()
{
    ActivePageRelay &relay = m_pages.relay();
    if (m_tabButton)
        m_tabButton->setChecked(true);
    emit relay.securityChanged(m_secureLockIcon);
    if (!m_pages.host().addressTyping())
        emit relay.addressChanged(m_url.isEmpty() ? texts::BlankAddress : m_url);
    // The gauge gets the stored percentage out of 100, whatever maximum the control reported.
    emit relay.progressChanged(100, m_progressPercent);
    emit relay.backTitlesChanged(m_backTitles);
    emit relay.forwardTitlesChanged(m_forwardTitles);
    emit relay.statusTextChanged(m_statusText);
    m_pages.gate().EndGestureWindow();
    if (!m_wb->Busy() && m_iconIndex != pages::IdlePageIcon)
        setTabIcon(pages::IdlePageIcon);
    m_wb->SetFocusToDocument();
    emit relay.captionChanged(pages::mainCaption(windowTitle()));
}

void TfrmPage::WBTitleChange(const QString &title)
{
    if (ignoresEvents())
        return;
    setWindowTitle(title);
    // The tab caption needs doubled ampersands because the tab strips them again, while the window
    // title and the tool tip take the title as it came.
    m_tabCaption = pages::doubleAmpersands(title);
    if (m_tabButton) {
        m_tabButton->setCaption(m_tabCaption);
        m_tabButton->setToolTip(title);
    }
    m_pages.relay().caption(this, pages::mainCaption(title));
}

void TfrmPage::WBStatusTextChange(const QString &text)
{
    if (ignoresEvents())
        return;
    m_statusText = QLatin1String("  ") + pages::doubleAmpersands(text);
    m_pages.relay().statusText(this, m_statusText);
}

void TfrmPage::WBProgressChange(int progress, int progressMax)
{
    if (ignoresEvents())
        return;
    // Without a usable maximum the gauge is cleared to 0 of 100. A report of 3000 of 10000 is
    // passed on as it is, picks icon 3 and stores 30 percent for later activation.
    m_pages.relay().progress(this, progressMax > 0 ? progressMax : 100, progressMax > 0 ? progress : 0);
    const int icon = pages::progressIconIndex(progress, progressMax);
    if (icon != m_iconIndex)
        setTabIcon(icon);
    m_progressPercent = pages::progressPercent(progress, progressMax);
}

void TfrmPage::WBDocumentComplete()
{
    if (ignoresEvents())
        return;
    // A completed document does not mean the control is idle; while it is busy, the loading icon
    // and the percentage stay.
    if (!m_wb->Busy()) {
        if (m_iconIndex != pages::IdlePageIcon)
            setTabIcon(pages::IdlePageIcon);
        m_progressPercent = 0;
    }
    if (m_pages.activePage() == this)
        m_wb->SetFocusToDocument();
}

void TfrmPage::WBNavigateComplete2(bool topLevel, const QString &address)
{
    // Completions that are not top-level, as from a frame, must not replace the page's address.
    if (!topLevel)
        return;
    SetPageUrl(address);
    m_pages.gate().EndGestureWindow();
    emit m_pages.relay().pageListChanged();
    emit m_pages.relay().navigationCompleted();
}

// Refuses script addresses while there is no document, then settles the place of a window opened
// for a new-window request. That second part runs once, at the first navigation, because
// m_pendingNewWindow is cleared on the way.
void TfrmPage::WBBeforeNavigate2(const QString &address, bool *cancel)
{
    if (pages::isScriptAddress(address) && !m_wb->Document())
        *cancel = true;
    if (!m_pendingNewWindow)
        return;
    if (m_openInBackground) {
        // The page still stands beyond the right edge. Top and size are set there, the page behind
        // it is brought forward if this one is in front, and the left position comes last, so the
        // page does not appear over the one being read.
        move(x(), m_savedTop);
        resize(m_savedWidth, m_savedHeight);
        if (m_pages.activePage() == this) {
            if (TfrmPage *second = m_pages.secondPage())
                m_pages.bringToFront(second);
        }
        move(m_savedLeft, y());
    }
    m_pendingNewWindow = false;
    // Geometry set by a script wins over the preference to open maximized. Without it, the
    // preference applies as for other pages.
    if (!m_scriptSetGeometry) {
        if (m_pages.preferences().OpenMax && !m_isMaximized)
            MaximizePage();
    } else if (m_isMaximized) {
        RestorePage();
    }
}

void TfrmPage::WBCommandStateChange(int command, bool enabled)
{
    if (ignoresEvents())
        return;
    // Collects the titles for one direction, and gives an empty list when there is no document.
    auto titles = [this](WebBrowser::TravelLogDirection direction) {
        QStringList result;
        // The travel log is there once the control holds a document.
        if (m_wb->Document()) {
            for (const WebBrowser::TravelLogEntry &entry : m_wb->EnumerateTravelLog(direction))
                result.append(entry.title);
        }
        return result;
    };
    // The list is read again and stored at each change, even behind another page, where the relay
    // drops the report.
    if (command == WebBrowser::CSC_NAVIGATEFORWARD) {
        m_canGoForward = enabled;
        m_forwardTitles = titles(WebBrowser::TLEF_RELATIVE_FORE);
        m_pages.relay().forwardTitles(this, m_forwardTitles);
    } else if (command == WebBrowser::CSC_NAVIGATEBACK) {
        m_canGoBack = enabled;
        m_backTitles = titles(WebBrowser::TLEF_RELATIVE_BACK);
        m_pages.relay().backTitles(this, m_backTitles);
    }
}

void TfrmPage::WBSetSecureLockIcon(int level)
{
    // Stored before the relay filters it, so a page behind shows the right level once it is
    // activated.
    m_secureLockIcon = level;
    m_pages.relay().security(this, level);
}

void TfrmPage::WBShowContextMenu(int *result)
{
    m_pages.gate().setContextMenuShown();
    *result = 1;
}

void TfrmPage::WBDownloadComplete()
{
    // Some documents leave the view's layout stale after their last download; lay it out again.
    if (QLayout *layout = m_pnlWB->layout())
        layout->activate();
}

void TfrmPage::WBWindowClosing(bool *cancel)
{
    // A script closes its window: the control stays, the page window goes (after the event).
    *cancel = true;
    QTimer::singleShot(0, this, &QWidget::close);
}

// Decides how a script's geometry request takes effect: true means just save the value, for a
// background window still waiting out of sight. Otherwise the caller moves or resizes at once,
// after a maximized page that is no longer pending has been restored. While the window is pending
// it also records that the script chose a geometry.
bool TfrmPage::acceptScriptGeometry()
{
    if (m_pendingNewWindow)
        m_scriptSetGeometry = true;
    else if (m_isMaximized)
        RestorePage();
    return m_pendingNewWindow && m_openInBackground;
}

void TfrmPage::WBWindowSetLeft(int left)
{
    // With a panel 1000 pixels wide, positions 1 to 899 are accepted, which keeps part of the page
    // within reach.
    if (left <= 0 || left >= m_pages.host().topPanelWidth() - 100)
        return;
    if (acceptScriptGeometry())
        m_savedLeft = left;
    else
        move(left, y());
}

void TfrmPage::WBWindowSetTop(int top)
{
    // With a page area 604 high, tops from 1 to 573 are accepted.
    if (top <= 0 || top >= m_pages.pageArea().height() - 30)
        return;
    if (acceptScriptGeometry())
        m_savedTop = top;
    else
        move(x(), top);
}

void TfrmPage::WBWindowSetWidth(int width)
{
    // Widths of 30 or less are ignored, as heights are below, so a script cannot shrink the page
    // to nothing.
    if (width <= 30)
        return;
    if (acceptScriptGeometry())
        m_savedWidth = width;
    else
        resize(width, height());
}

void TfrmPage::WBWindowSetHeight(int height)
{
    if (height <= 30)
        return;
    if (acceptScriptGeometry())
        m_savedHeight = height;
    else
        resize(width(), height);
}

void TfrmPage::setTabIcon(int index)
{
    // After closing there is no tab, but the index is still recorded; the handlers compare against
    // it to skip repeated icons.
    if (m_tabButton)
        m_pages.tabs().SetTabIcon(m_tabButton, index);
    m_iconIndex = index;
}

void TfrmPage::WBNewWindow2(WebBrowser **target, bool *cancel)
{
    // Also while the page ignores its events: the blocker refuses a closing page's request and
    // counts it.
    m_pages.gate().WBNewWindow2(this, target, cancel);
}

// Handles state changes that come from outside the page's own methods. A platform maximize is
// undone and replaced by the page's own, minimizing saves the normal geometry, and leaving the
// minimized state goes to the page's maximized or normal form.
void TfrmPage::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::WindowStateChange || m_inOwnStateChange || m_isClosing)
        return QMdiSubWindow::changeEvent(event);
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    const Qt::WindowStates now = windowState();
    // The sub-window moves itself as it enters a state, so the geometry it leaves is taken first.
    const bool leftNormal = !m_isMaximized && !(before & (Qt::WindowMinimized | Qt::WindowMaximized));
    // When the page was not in its normal state, the current geometry says nothing about where to
    // restore to, so the saved one is used.
    const QRect left = leftNormal ? geometry() : QRect(m_savedLeft, m_savedTop, m_savedWidth, m_savedHeight);
    // The page keeps a maximized state of its own; the platform's child maximize is never used.
    // The sub-window's own handling of it raises further state changes from inside, so it is
    // undone once that has finished.
    const bool platformMaximize = (now & Qt::WindowMaximized) && !(before & Qt::WindowMaximized);
    // One undo is scheduled even if further state changes arrive before the timer fires.
    if (platformMaximize && !m_platformMaximizePending) {
        m_platformMaximizePending = true;
        m_normalGeometry = left;
        QTimer::singleShot(0, this, &TfrmPage::undoPlatformMaximize);
    }
    QMdiSubWindow::changeEvent(event);
    if (platformMaximize)
        return;
    if ((before & Qt::WindowMinimized) && !(now & ~Qt::WindowActive)) {
        // Restoring a minimized page: back to its own maximized state when it had one.
        QTimer::singleShot(0, this, m_isMaximized ? &TfrmPage::systemCommandMaximize : &TfrmPage::systemCommandRestore);
    } else if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized)) {
        // Restoring returns a page to where it was before it was minimized.
        if (leftNormal)
            rememberGeometry(left);
        // A maximized page has no frame; minimized it needs its caption to be seen and restored.
        if (m_isMaximized) {
            // The flag is raised around setFramed so that a state change it causes does not enter
            // this handling again.
            m_inOwnStateChange = true;
            setFramed(true);
            m_inOwnStateChange = false;
        }
        emit m_pages.relay().systemButtonsChanged();
    }
}

void TfrmPage::undoPlatformMaximize()
{
    m_platformMaximizePending = false;
    // The page may have begun closing between the scheduling and this call.
    if (m_isClosing)
        return;
    m_inOwnStateChange = true;
    setWindowState(Qt::WindowNoState);
    // Leaving the state puts the sub-window at a place of its own: back to the page's normal
    // geometry, which MaximizePage keeps to restore to.
    if (!m_isMaximized)
        setGeometry(m_normalGeometry);
    m_inOwnStateChange = false;
    // Must follow the geometry reset above, because MaximizePage saves whatever geometry the page
    // has now as the one to restore.
    systemCommandMaximize();
}

// RestorePage and the background branch of WBBeforeNavigate2 read these four fields, and the
// script handlers may overwrite them one at a time.
void TfrmPage::rememberGeometry(const QRect &geometry)
{
    m_savedTop = geometry.y();
    m_savedLeft = geometry.x();
    m_savedWidth = geometry.width();
    m_savedHeight = geometry.height();
}

void TfrmPage::closeEvent(QCloseEvent *event)
{
    // Both answers are taken before the base handler runs, since it can bring another page to the
    // front and change the list.
    const bool wasActive = m_pages.activePage() == this;
    const bool wasLast = m_pages.count() <= 1;
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (m_tabButton)
        m_pages.tabs().RemoveTab(m_tabButton);
    // Cleared because the page outlives its place on the strip; later icon and caption updates
    // test this pointer and skip the tab.
    m_tabButton = nullptr;
    // From here on the page is left out of PageWindows::pages, so the listeners called below see
    // the list without it.
    m_isClosing = true;
    ActivePageRelay &relay = m_pages.relay();
    emit relay.pageListChanged();
    emit relay.pageClosed(m_tabCaption, m_url, !m_pages.ClosingAll);
    emit relay.systemButtonsChanged();
    if (wasActive) {
        m_pages.ClosingAll = false;
        // When the last page goes, the address bar is asked to take the focus.
        relay.showNoPage(wasLast);
        // The page area brought the next page to the front while this one closed, before the
        // clearing above: it shows its own address, caption and state again.
        if (TfrmPage *next = m_pages.activePage(); next && next != this)
            next->FormActivate();
    }
    // RemoveTab hides the tab but leaves a gap; this moves the others up. With no tab left the
    // strip keeps its height.
    m_pages.tabs().LayoutTabs();
}

// A null page or a page without a control counts as having no location.
bool reportsLocation(const TfrmPage *page)
{
    return page && page->WB() && !page->WB()->LocationURL().isEmpty();
}
