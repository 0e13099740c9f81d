#pragma once

#include "pages/browser/WebBrowser.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>
#include <memory>
#include <optional>

class BrowserEngine;
class BrowserPage;
class BrowserView;
class MediaRequestFilter;
class PageFullScreen;
class PageLogins;
class PermissionQuestions;
class QMessageBox;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;

// The web browser control over Qt WebEngine: one view and its page on the shared profile.
//
// A top-level navigation counts as complete when its load ends (the engine reports no commit
// of its own), or at once for a move inside the document (a fragment or a history state).
// Frames that load with the document report their completion after the document's.
class QtWebBrowser final : public WebBrowser
{
    Q_OBJECT
public:
    explicit QtWebBrowser(BrowserEngine &engine, QWidget *parent = nullptr);
    ~QtWebBrowser() override;

    // Whether a page whose control has gone still waits for the engine to finish laying it out
    // for print. The engine's profile must outlive such a page.
    static bool printsPending();

    // The engine page, for the tests that drive it.
    QWebEnginePage *page() const;

    // Starts loading the address before any page window exists to show it. What the load
    // reports is held back until a page window asks this control for the same address: it then
    // gets those reports, in order, as if its own navigation had caused them, and the page is
    // not loaded twice. Asked for another address, the control drops them and loads that one.
    // Meanwhile the page's requests for new windows and for its own closing are refused.
    void startEarly(const QString &address);

    bool Document() const override { return m_hasDocument; }
    QString LocationURL() const override;
    QString LocationName() const override;
    bool Busy() const override { return m_loading; }
    bool RegisterAsBrowser() const override { return m_registerAsBrowser; }
    void setRegisterAsBrowser(bool value) override { m_registerAsBrowser = value; }
    DownloadOptions downloadOptions() const override { return m_downloadOptions; }
    void setDownloadOptions(DownloadOptions options) override { m_downloadOptions = options; }
    UserInterfaceOptions userInterfaceOptions() const override { return m_uiOptions; }
    void setUserInterfaceOptions(UserInterfaceOptions options) override { m_uiOptions = options; }

    void GoBack() override;
    void GoForward() override;
    void GoHome() override;
    void Stop() override;
    void Refresh() override;
    void Refresh2(RefreshLevel level) override;
    void Navigate2(const QString &address) override;
    void TravelBy(int offset) override;
    QList<TravelLogEntry> EnumerateTravelLog(TravelLogDirection direction) const override;
    void SetFocusToDocument() override;
    void LoadFromStrings(const QStringList &lines) override;

    bool QueryCommandEnabled(EditCommand command) const override;
    void ExecCommand(EditCommand command) override;
    ZoomRange ZoomLevels() const override;
    int Zoom() const override;
    void SetZoom(int level) override;
    void SetCharset(const QString &charset) override;
    void FindText(const QString &text, bool backward, bool matchCase) override;
    void QueryMatchRect(const QString &text, bool matchCase, int index,
                        std::function<void(const QRect &)> answer) const override;
    void SaveAs(const QString &filePath, SaveFormat format) override;
    void PrintToPdf(const QPageLayout &layout, std::function<void(const QByteArray &)> done) override;
    void QueryContentType(std::function<void(const QString &)> answer) const override;
    void QuerySourceText(std::function<void(const QString &)> answer) const override;

private:
    void handleNavigationAsked(const QUrl &url, QWebEnginePage::NavigationType type,
                               bool isMainFrame, bool *accept);
    void handleLoadingChanged(const QWebEngineLoadingInfo &info);
    void handleLoadProgress(int percent);
    void handleUrlChanged(const QUrl &url);
    void handleTitleChanged(const QString &title);
    void handleNewWindowRequested(QWebEngineNewWindowRequest &request);
    void handleGeometryChangeRequested(const QRect &geometry);
    void handleWindowCloseRequested();
    void handleRendererGone(QWebEnginePage::RenderProcessTerminationStatus status);
    // Another program's link: refused here, and offered to the desktop once the user agrees.
    void offerExternalLink(const QUrl &url);

    void applyDownloadOptions();
    void reportNavigation(const QUrl &url);
    void reportHistoryState();
    // Passes one report on now, or holds it while the early load waits for its page window;
    // only a held report is wrapped, so that the reports of every other load cost nothing more.
    template <typename EmitReport>
    void report(EmitReport emitReport)
    {
        if (m_heldReports)
            m_heldReports->append(std::move(emitReport));
        else
            emitReport();
    }
    void releaseHeldReports();
    // Reports the load's new document as begun if it has begun (the travel log's current entry
    // is no longer the one the load started from) and that was not reported yet.
    void reportBegunDocument();
    // The lock of the document shown once a load has ended, reported when it changed.
    void reportSecureLock(const QWebEngineLoadingInfo &info);

    BrowserEngine &m_engine;
    BrowserView *m_view;
    BrowserPage *m_page;
    MediaRequestFilter *m_mediaFilter;
    PermissionQuestions *m_permissions;
    std::unique_ptr<PageLogins> m_logins;
    std::unique_ptr<PageFullScreen> m_fullScreen;
    QPointer<QMessageBox> m_externalQuestion;   // one at a time, whatever a page's script asks

    bool m_hasDocument = false;
    bool m_loading = false;
    bool m_certificateError = false;
    bool m_registerAsBrowser = false;
    int m_secureLockLevel = -1;
    QUrl m_lockUrl;                 // the document m_secureLockLevel belongs to
    DownloadOptions m_downloadOptions = DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS;
    UserInterfaceOptions m_uiOptions;
    QString m_statusText;
    QString m_address;              // as last reported by OnNavigateComplete2
    QString m_recordedUrl;          // the history entry that the current document's title feeds
    QList<QUrl> m_frameUrls;        // frames accepted while the document loads
    // The travel log's current entry as the load started, and whether its new document was
    // reported before the load ended.
    int m_startEntryIndex = -1;
    QUrl m_startEntryUrl;
    bool m_beginReported = false;
    // The page whose renderer died, while the crash page stands for it; the crash page's own
    // load is on its way while m_crashPageLoading.
    QUrl m_crashedUrl;
    bool m_crashPageLoading = false;
    QString m_earlyAddress;         // what startEarly loads, until a page window asks for it
    std::optional<QList<std::function<void()>>> m_heldReports;
    // The prints the engine has not answered yet, shared with its answers, which may come
    // after this control has gone.
    struct PendingPrints;
    std::shared_ptr<PendingPrints> m_prints;
};

// A control over the shared engine profile.
WebBrowser *createQtWebBrowser(QWidget *parent);
