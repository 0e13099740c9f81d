#include "QtWebBrowser.h"

#include "BrowserEngine.h"
#include "BrowserPage.h"
#include "BrowserView.h"
#include "CertificateQuestion.h"
#include "CrashPage.h"
#include "ExternalLinks.h"
#include "LoginQuestion.h"
#include "MatchRectScript.h"
#include "MediaRequestFilter.h"
#include "OfflinePage.h"
#include "PageFullScreen.h"
#include "PermissionQuestions.h"
#include "ScriptDialogs.h"
#include "pages/browser/AddressUrl.h"
#include "pages/browser/EngineMapping.h"
#include "platform/RegistryStore.h"
#include "platform/StartTrace.h"

#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineCertificateError>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include "core/texts/SharedTexts.h"

namespace {

// The start page the user chose in the options; a blank page when none is set.
QString homePageAddress()
{
    const std::optional<QString> value = platform::RegistryStore(platform::Hive::CurrentUser)
        .readValue(QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main"),
                   QStringLiteral("Start Page"));
    const QString address = value.value_or(QString()).trimmed();
    return address.isEmpty() ? texts::BlankAddress : address;
}

// The address a page reports: the offline page stands for the address it could not open, as
// the engine's own error pages do.
QString shownAddress(const QUrl &url)
{
    return addressText(browser::offlinePageAddress(url).value_or(url));
}

// The engine's source view shows each line of the source in a cell of its own, beside cells
// for the line numbers and controls of the view itself.
const QString SourceLinesScript = QStringLiteral(
    "(function () {"
    "  var cells = document.querySelectorAll('td.line-content');"
    "  var lines = [];"
    "  for (var i = 0; i < cells.length; ++i) lines.push(cells[i].textContent);"
    "  return lines.join('\\n');"
    "})()");

// The engine's zoom factor of each text size, smallest first; the middle one is the normal size.
constexpr std::array<double, 5> TextSizeFactors{0.75, 0.875, 1.0, 1.25, 1.5};

QWebEnginePage::WebAction webActionOf(WebBrowser::EditCommand command)
{
    switch (command) {
    case WebBrowser::EditCopy:
        return QWebEnginePage::Copy;
    case WebBrowser::EditCut:
        return QWebEnginePage::Cut;
    case WebBrowser::EditPaste:
        return QWebEnginePage::Paste;
    case WebBrowser::EditSelectAll:
        break;
    }
    return QWebEnginePage::SelectAll;
}

QWebEngineDownloadRequest::SavePageFormat savePageFormatOf(WebBrowser::SaveFormat format)
{
    switch (format) {
    case WebBrowser::SaveHtmlOnly:
        return QWebEngineDownloadRequest::SingleHtmlSaveFormat;
    case WebBrowser::SaveArchive:
        return QWebEngineDownloadRequest::MimeHtmlSaveFormat;
    case WebBrowser::SaveComplete:
        break;
    }
    return QWebEngineDownloadRequest::CompleteHtmlSaveFormat;
}

} // namespace

namespace {

// Views kept for the engine's answers, across every control.
int keptViews = 0;

} // namespace

struct QtWebBrowser::PendingPrints
{
    QList<std::shared_ptr<std::function<void(const QByteArray &)>>> answers;
    // The view with its page, kept after the control went until the engine has answered.
    QWidget *keptView = nullptr;
};

QtWebBrowser::QtWebBrowser(BrowserEngine &engine, QWidget *parent)
    : WebBrowser(parent),
      m_engine(engine),
      m_view(new BrowserView(this)),
      m_page(new ScriptDialogPage(engine.profile(), m_view)),
      m_mediaFilter(new MediaRequestFilter(m_page)),
      m_permissions(new PermissionQuestions(m_page, m_view)),
      m_logins(std::make_unique<PageLogins>(m_page, m_view)),
      m_fullScreen(std::make_unique<PageFullScreen>(m_page, m_view)),
      m_prints(std::make_shared<PendingPrints>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(m_page);
    m_page->setUrlRequestInterceptor(m_mediaFilter);
    setFocusProxy(m_view);
    applyDownloadOptions();

    connect(m_page, &BrowserPage::navigationAsked, this, &QtWebBrowser::handleNavigationAsked);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &QtWebBrowser::handleLoadingChanged);
    connect(m_page, &QWebEnginePage::loadProgress, this, &QtWebBrowser::handleLoadProgress);
    connect(m_page, &QWebEnginePage::urlChanged, this, &QtWebBrowser::handleUrlChanged);
    connect(m_page, &QWebEnginePage::titleChanged, this, &QtWebBrowser::handleTitleChanged);
    // The engine also says "no link" when none was hovered, as every load starts.
    connect(m_page, &QWebEnginePage::linkHovered, this, [this](const QString &url) {
        if (url != std::exchange(m_statusText, url))
            emit OnStatusTextChange(url);
    });
    connect(m_page, &QWebEnginePage::newWindowRequested, this,
            &QtWebBrowser::handleNewWindowRequested);
    connect(m_page, &QWebEnginePage::geometryChangeRequested, this,
            &QtWebBrowser::handleGeometryChangeRequested);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this,
            &QtWebBrowser::handleWindowCloseRequested);
    // The lock shows the attempt, whatever the answer: a page let through shows the mixed lock.
    connect(m_page, &QWebEnginePage::certificateError, this, [this](const QWebEngineCertificateError &error) {
        m_certificateError = true;
        askAboutCertificate(m_page, m_view, error);
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, &QtWebBrowser::handleRendererGone);
    connect(m_view, &BrowserView::contextMenuAsked, this, &WebBrowser::OnShowContextMenu);
    connect(m_page, &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult &result) {
        emit OnFindTextFinished(result.activeMatch(), result.numberOfMatches());
    });
}

QtWebBrowser::~QtWebBrowser()
{
    m_fullScreen.reset();
    // The engine's login request waits in the page's call stack; the page outlives it.
    if (m_logins->waiting())
        m_logins->orphan();
    if (m_prints->answers.isEmpty())
        return;
    // The engine ends the whole program when a page goes while it lays the page out for print,
    // and stops laying out a view taken out of its window. So the view lives on as a window of
    // its own that never shows on screen, until the engine has answered; the callers learn at
    // once that nothing comes of their print.
    m_prints->keptView = m_view;
    ++keptViews;
    connect(m_view, &QObject::destroyed, [] { --keptViews; });
    m_view->setParent(nullptr);
    m_view->setAttribute(Qt::WA_DontShowOnScreen);
    m_view->show();
    for (const auto &answer : std::as_const(m_prints->answers)) {
        if (*answer)
            std::exchange(*answer, nullptr)(QByteArray());
    }
}

bool QtWebBrowser::printsPending()
{
    return keptViews > 0;
}

QWebEnginePage *QtWebBrowser::page() const
{
    return m_page;
}

QString QtWebBrowser::LocationURL() const
{
    return shownAddress(m_page->url());
}

QString QtWebBrowser::LocationName() const
{
    return m_page->title();
}

void QtWebBrowser::GoBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void QtWebBrowser::GoForward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

void QtWebBrowser::GoHome()
{
    Navigate2(homePageAddress());
}

void QtWebBrowser::Stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

void QtWebBrowser::Refresh()
{
    Refresh2(REFRESH_NORMAL);
}

void QtWebBrowser::Refresh2(RefreshLevel level)
{
    // Reloading the crash page means loading the page it stands for.
    if (m_crashedUrl.isValid()) {
        m_page->load(m_crashedUrl);
        return;
    }
    m_page->triggerAction(level == REFRESH_COMPLETELY ? QWebEnginePage::ReloadAndBypassCache : QWebEnginePage::Reload);
}

void QtWebBrowser::startEarly(const QString &address)
{
    m_heldReports.emplace();
    Navigate2(address);
    m_earlyAddress = address;
}

void QtWebBrowser::Navigate2(const QString &address)
{
    if (m_heldReports && !m_earlyAddress.isEmpty()) {
        if (std::exchange(m_earlyAddress, {}) == address) {
            // The reports reach the page window after this call returns, as a load's do.
            QMetaObject::invokeMethod(this, &QtWebBrowser::releaseHeldReports, Qt::QueuedConnection);
            return;
        }
        m_heldReports.reset();
    }
    const QUrl url = addressUrl(address);
    if (!url.isValid())
        return;
    // The engine never lets an address it cannot open itself out unless a click asked for it;
    // an address given here was asked for.
    if (isExternalLink(url)) {
        offerExternalLink(url);
        return;
    }
    platform::traceStage("navigate");
    m_page->load(url);
}

void QtWebBrowser::TravelBy(int offset)
{
    QWebEngineHistory *history = m_page->history();
    const int index = history->currentItemIndex() + offset;
    if (offset != 0 && index >= 0 && index < history->count())
        history->goToItem(history->itemAt(index));
}

QList<WebBrowser::TravelLogEntry> QtWebBrowser::EnumerateTravelLog(TravelLogDirection direction) const
{
    const QWebEngineHistory *history = m_page->history();
    QList<QWebEngineHistoryItem> items;
    if (direction == TLEF_RELATIVE_BACK) {
        items = history->backItems(history->count());
        std::reverse(items.begin(), items.end());
    } else if (direction == TLEF_RELATIVE_FORE) {
        items = history->forwardItems(history->count());
    }
    QList<TravelLogEntry> entries;
    for (const QWebEngineHistoryItem &item : items) {
        const QString url = shownAddress(item.url());
        entries.append({item.title().isEmpty() ? url : item.title(), url});
    }
    return entries;
}

void QtWebBrowser::SetFocusToDocument()
{
    m_view->setFocus(Qt::OtherFocusReason);
}

void QtWebBrowser::LoadFromStrings(const QStringList &lines)
{
    m_page->setHtml(lines.join(QStringLiteral("\r\n")), QUrl(texts::BlankAddress));
}

bool QtWebBrowser::QueryCommandEnabled(EditCommand command) const
{
    return m_hasDocument && m_page->action(webActionOf(command))->isEnabled();
}

void QtWebBrowser::ExecCommand(EditCommand command)
{
    m_page->triggerAction(webActionOf(command));
}

WebBrowser::ZoomRange QtWebBrowser::ZoomLevels() const
{
    return {0, int(TextSizeFactors.size()) - 1};
}

int QtWebBrowser::Zoom() const
{
    // The level nearest to the page's factor, which the user may also change in the page.
    const double factor = m_page->zoomFactor();
    const auto nearest = std::min_element(TextSizeFactors.begin(), TextSizeFactors.end(),
                                          [factor](double a, double b) {
                                              return std::abs(a - factor) < std::abs(b - factor);
                                          });
    return int(nearest - TextSizeFactors.begin());
}

void QtWebBrowser::SetZoom(int level)
{
    const ZoomRange range = ZoomLevels();
    m_page->setZoomFactor(TextSizeFactors[std::clamp(level, range.smallest, range.largest)]);
}

void QtWebBrowser::SetCharset(const QString &charset)
{
    // The engine settles a document's charset itself (its declaration, else its own guess)
    // and takes no override, so the document's bytes are fetched once more and written back
    // read in the charset. Only a plain label may reach the script.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!m_hasDocument || !label.match(charset).hasMatch())
        return;
    m_page->runJavaScript(QStringLiteral(
        "(() => {"
        "  const request = new XMLHttpRequest();"
        "  request.open('GET', document.URL);"
        "  request.responseType = 'arraybuffer';"
        "  request.onload = () => {"
        "    if (!request.response || request.status >= 400)"
        "      return;"
        "    const text = new TextDecoder('%1').decode(request.response);"
        "    document.open();"
        "    document.write(text);"
        "    document.close();"
        "  };"
        "  request.send();"
        "})();").arg(charset), QWebEngineScript::ApplicationWorld);
}

void QtWebBrowser::FindText(const QString &text, bool backward, bool matchCase)
{
    QWebEnginePage::FindFlags flags;
    flags.setFlag(QWebEnginePage::FindBackward, backward);
    flags.setFlag(QWebEnginePage::FindCaseSensitively, matchCase);
    m_page->findText(text, flags);
}

void QtWebBrowser::QueryMatchRect(const QString &text, bool matchCase, int index,
                                  std::function<void(const QRect &)> answer) const
{
    m_page->runJavaScript(browser::matchRectScript(text, matchCase, index), QWebEngineScript::ApplicationWorld,
                          [view = QPointer<QWidget>(m_view), page = QPointer<QWebEnginePage>(m_page),
                           answer = std::move(answer)](const QVariant &box) {
                              if (!view || !page)
                                  return;
                              const QRect match = browser::matchRectFromScript(box, page->zoomFactor());
                              // The view is this control's only child.
                              answer(match.isNull() ? match : match.translated(view->pos()));
                          });
}

void QtWebBrowser::SaveAs(const QString &filePath, SaveFormat format)
{
    m_page->save(filePath, savePageFormatOf(format));
}

void QtWebBrowser::PrintToPdf(const QPageLayout &layout, std::function<void(const QByteArray &)> done)
{
    auto answer = std::make_shared<std::function<void(const QByteArray &)>>(std::move(done));
    m_prints->answers.append(answer);
    // The engine answers with empty bytes when it could not lay the page out.
    m_page->printToPdf([prints = m_prints, answer](const QByteArray &pdf) {
        prints->answers.removeOne(answer);
        if (*answer)
            std::exchange(*answer, nullptr)(pdf);
        if (prints->answers.isEmpty() && prints->keptView)
            prints->keptView->deleteLater();
    }, layout);
}

void QtWebBrowser::QueryContentType(std::function<void(const QString &)> answer) const
{
    m_page->runJavaScript(QStringLiteral("document.contentType"), QWebEngineScript::ApplicationWorld,
                          [answer = std::move(answer)](const QVariant &type) { answer(type.toString()); });
}

void QtWebBrowser::QuerySourceText(std::function<void(const QString &)> answer) const
{
    if (!m_hasDocument) {
        answer(QString());
        return;
    }
    m_page->runJavaScript(SourceLinesScript, [alive = QPointer<const QtWebBrowser>(this),
                                              answer = std::move(answer)](const QVariant &text) {
        if (alive)
            answer(text.toString());
    });
}

void QtWebBrowser::handleNavigationAsked(const QUrl &url, QWebEnginePage::NavigationType type,
                                         bool isMainFrame, bool *accept)
{
    if (isExternalLink(url)) {
        *accept = false;
        offerExternalLink(url);
        return;
    }
    // A refresh and a server's redirect continue a navigation that was asked about already.
    if (type != QWebEnginePage::NavigationTypeReload && type != QWebEnginePage::NavigationTypeRedirect) {
        bool cancel = false;
        if (m_heldReports) {
            // Before a page window exists only the early load and its page's own moves get
            // here: web and file addresses, which a page window lets load.
            report([this, address = addressText(url)] {
                bool ignored = false;
                emit OnBeforeNavigate2(address, &ignored);
            });
        } else {
            emit OnBeforeNavigate2(addressText(url), &cancel);
        }
        *accept = !cancel;
    }
    if (!*accept)
        return;
    if (isMainFrame)
        applyDownloadOptions();
    else if (m_loading)
        m_frameUrls.append(url);
}

void QtWebBrowser::handleLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // What the document that is leaving asked for goes with it.
        m_permissions->refuseOpen();
        m_fullScreen->leave();
        if (!std::exchange(m_crashPageLoading, false))
            m_crashedUrl.clear();
        const QWebEngineHistory *history = m_page->history();
        m_startEntryIndex = history->currentItemIndex();
        m_startEntryUrl = history->currentItem().url();
        m_beginReported = false;
        m_loading = true;
        m_certificateError = false;
        m_frameUrls.clear();
        const ProgressReport start = loadingProgress(0);
        report([this, start] { emit OnProgressChange(start.progress, start.progressMax); });
        return;
    }
    if (!m_loading)
        return;
    m_loading = false;
    platform::traceStage("load finished");

    if (info.status() != QWebEngineLoadingInfo::LoadStoppedStatus) {
        m_hasDocument = true;
        const QUrl url = m_page->url();
        m_recordedUrl.clear();
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && recordsHistory(url)
            && !m_crashedUrl.isValid()) {
            m_recordedUrl = addressText(url);
            m_engine.history().addVisit(m_recordedUrl, m_page->title(), QDateTime::currentDateTime());
        }
        if (!m_beginReported || shownAddress(url) != m_address)
            reportNavigation(url);
        const QList<QUrl> frames = std::exchange(m_frameUrls, {});
        for (const QUrl &frame : frames)
            report([this, frame = addressText(frame)] { emit OnNavigateComplete2(false, frame); });
        reportSecureLock(info);
        report([this] { emit OnDocumentComplete(); });
    } else {
        // A page stopped once it had begun to show is in the history already.
        reportHistoryState();
        reportSecureLock(info);
    }
    report([this] { emit OnDownloadComplete(); });
    const ProgressReport idle = idleProgress();
    report([this, idle] { emit OnProgressChange(idle.progress, idle.progressMax); });
}

void QtWebBrowser::reportSecureLock(const QWebEngineLoadingInfo &info)
{
    const QUrl shown = m_page->url();
    // A host let through once passes silently on later loads: its pages keep the mixed lock.
    const bool certificateError = m_certificateError || certificateOverridden(shown);
    int level;
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
        level = secureLockLevel(shown, certificateError);
    else if (info.isErrorPage())
        level = 0; // an error page is no secure document, whatever its address
    else if (shown != m_lockUrl)
        level = secureLockLevel(shown, certificateError); // the first part of the new document
    else
        return; // the document from before the load still shows
    m_lockUrl = shown;
    if (level != m_secureLockLevel) {
        m_secureLockLevel = level;
        report([this, level] { emit OnSetSecureLockIcon(level); });
    }
}

void QtWebBrowser::handleLoadProgress(int percent)
{
    if (!m_loading)
        return;
    const ProgressReport progress = loadingProgress(percent);
    report([this, progress] { emit OnProgressChange(progress.progress, progress.progressMax); });
}

void QtWebBrowser::handleUrlChanged(const QUrl &url)
{
    // Outside a load, the address changes on its own only for a move inside the document
    // (a fragment, a history state); that move is already in the travel log. A navigation
    // that is only starting shows its address before it is in there.
    if (m_loading || url.isEmpty() || m_page->history()->currentItem().url() != url
        || shownAddress(url) == m_address)
        return;
    reportNavigation(url);
}

void QtWebBrowser::handleTitleChanged(const QString &title)
{
    report([this, title] { emit OnTitleChange(title); });
    // While loading, the visit recorded at the end takes the title then known.
    if (!m_loading && !m_recordedUrl.isEmpty() && m_recordedUrl == addressText(m_page->url()))
        m_engine.history().setTitle(m_recordedUrl, title, QDateTime::currentDateTime());
}

void QtWebBrowser::handleNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    // Without a page window there is no pop-up blocker to ask.
    if (m_heldReports)
        return;
    // A request of the new document comes after that document began: the page window learns
    // of it first, so that a click's gesture does not reach into the page the click led to.
    reportBegunDocument();
    WebBrowser *target = nullptr;
    bool cancel = false;
    emit OnNewWindow2(&target, &cancel, request.isUserInitiated());
    auto *engineTarget = qobject_cast<QtWebBrowser *>(target);
    if (!cancel && engineTarget)
        request.openIn(engineTarget->page());
}

void QtWebBrowser::handleGeometryChangeRequested(const QRect &geometry)
{
    report([this, geometry] {
        emit OnWindowSetLeft(geometry.x());
        emit OnWindowSetTop(geometry.y());
        emit OnWindowSetWidth(geometry.width());
        emit OnWindowSetHeight(geometry.height());
    });
}

void QtWebBrowser::handleWindowCloseRequested()
{
    if (m_heldReports)
        return;
    bool cancel = false;
    emit OnWindowClosing(&cancel);
    if (!cancel)
        emit OnQuit();
}

void QtWebBrowser::handleRendererGone(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    m_permissions->refuseOpen();
    m_fullScreen->end();
    // The crash page is not shown again when its own renderer dies: no loop of crashes.
    if (m_crashedUrl.isValid())
        return;
    m_crashedUrl = m_page->url();
    m_crashPageLoading = true;
    m_page->setHtml(crashPageHtml(m_crashedUrl), m_crashedUrl);
}

void QtWebBrowser::offerExternalLink(const QUrl &url)
{
    // The question comes once the engine's check has returned; a page that asks again while
    // one is on screen is refused without another.
    if (m_heldReports || m_externalQuestion)
        return;
    QMetaObject::invokeMethod(this, [this, url] {
        if (!m_externalQuestion)
            m_externalQuestion = askToOpenExternally(m_view, url);
    }, Qt::QueuedConnection);
}

void QtWebBrowser::applyDownloadOptions()
{
    const ContentSettings content = contentSettingsFor(m_downloadOptions);
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, content.autoLoadImages);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, content.javascript);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, content.plugins);
    m_page->setAudioMuted(content.audioMuted);
    m_mediaFilter->setMediaAllowed(content.mediaAllowed);
}

void QtWebBrowser::reportNavigation(const QUrl &url)
{
    m_address = shownAddress(url);
    report([this, address = m_address] { emit OnNavigateComplete2(true, address); });
    reportHistoryState();
}

void QtWebBrowser::reportHistoryState()
{
    const QWebEngineHistory *history = m_page->history();
    report([this, forward = history->canGoForward(), back = history->canGoBack()] {
        emit OnCommandStateChange(CSC_NAVIGATEFORWARD, forward);
        emit OnCommandStateChange(CSC_NAVIGATEBACK, back);
    });
}

void QtWebBrowser::reportBegunDocument()
{
    if (!m_loading || m_beginReported)
        return;
    const QWebEngineHistory *history = m_page->history();
    if (history->currentItemIndex() == m_startEntryIndex && history->currentItem().url() == m_startEntryUrl)
        return;
    m_beginReported = true;
    reportNavigation(m_page->url());
}

void QtWebBrowser::releaseHeldReports()
{
    // A report passed on may lead to more (a page window that navigates at once); those come
    // after the held ones.
    while (m_heldReports && !m_heldReports->isEmpty())
        m_heldReports->takeFirst()();
    m_heldReports.reset();
}

WebBrowser *createQtWebBrowser(QWidget *parent)
{
    return new QtWebBrowser(BrowserEngine::shared(), parent);
}
