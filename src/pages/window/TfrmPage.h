#pragma once

#include <QMdiSubWindow>
#include <QStringList>

#include <memory>

#include "pages/browser/WebBrowser.h"
#include "core/texts/SharedTexts.h"

class QFrame;
class PageWindows;
class TTabButton;
namespace settings { struct Preferences; }

// One open web page: a child window of the main window's page area hosting one web
// browser control, with its tab on the tab strip. It reports to the main window only
// through the page list it belongs to: its relay, its tab strip and its new-window gate.
class TfrmPage : public QMdiSubWindow
{
    Q_OBJECT
public:
    TfrmPage(PageWindows &pages, std::unique_ptr<WebBrowser> browser, QWidget *parent = nullptr);
    ~TfrmPage() override;

    WebBrowser *WB() const { return m_wb; }
    QFrame *pnlWB() const { return m_pnlWB; }

    // Ignores its control's events while it or the whole main window is closing.
    bool ignoresEvents() const;

    void MaximizePage();
    void RestorePage();
    // NavigatePage's part that belongs to the window: frame back, then navigate.
    void navigate(const QString &address);
    void SetPageUrl(const QString &address);
    // The page has become the active page.
    void FormActivate();
    // The page's window commands: maximize and restore with the page's own maximized state.
    void systemCommandMaximize();
    void systemCommandRestore();
    // New content options from the preferences; `reload` when they changed.
    void applyContentOptions(const settings::Preferences &preferences, bool reload);

    // The page list has placed the new page: restoring returns to that place. A new-window
    // target waits for its first navigation to take its place and state, out of sight when it
    // opens behind the front page.
    void openedAs(bool newWindowTarget, bool inBackground);
    // The page closes together with others (or with the program): from now on it ignores its
    // control's events and no longer counts as an open page.
    void markClosing() { m_isClosing = true; }

    bool IsClosing() const { return m_isClosing; }
    int ProgressPercent() const { return m_progressPercent; }
    int IconIndex() const { return m_iconIndex; }
    int SecureLockIcon() const { return m_secureLockIcon; }
    int SavedTop() const { return m_savedTop; }
    int SavedLeft() const { return m_savedLeft; }
    TTabButton *TabButton() const { return m_tabButton; }
    bool IsMaximized() const { return m_isMaximized; }
    bool CanGoBack() const { return m_canGoBack; }
    bool CanGoForward() const { return m_canGoForward; }
    QStringList BackTitles() const { return m_backTitles; }
    QStringList ForwardTitles() const { return m_forwardTitles; }
    QString Url() const { return m_url; }
    bool PendingNewWindow() const { return m_pendingNewWindow; }
    bool OpenInBackground() const { return m_openInBackground; }
    bool ScriptSetGeometry() const { return m_scriptSetGeometry; }
    // The tab's caption: the title with every "&" doubled.
    QString TabCaption() const { return m_tabCaption; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void WBTitleChange(const QString &title);
    void WBStatusTextChange(const QString &text);
    void WBProgressChange(int progress, int progressMax);
    void WBDocumentComplete();
    void WBNavigateComplete2(bool topLevel, const QString &address);
    void WBBeforeNavigate2(const QString &address, bool *cancel);
    void WBCommandStateChange(int command, bool enabled);
    void WBSetSecureLockIcon(int level);
    void WBShowContextMenu(int *result);
    void WBDownloadComplete();
    void WBWindowClosing(bool *cancel);
    void WBWindowSetLeft(int left);
    void WBWindowSetTop(int top);
    void WBWindowSetWidth(int width);
    void WBWindowSetHeight(int height);
    // The engine's own word that the user caused the request is not passed on: the gate's
    // gesture window alone decides.
    void WBNewWindow2(WebBrowser **target, bool *cancel);
    // Common start of the four script-geometry handlers; false when the value is ignored.
    bool acceptScriptGeometry();
    void setFramed(bool framed);
    // Keeps the geometry that restoring the page returns to.
    void rememberGeometry(const QRect &geometry);
    // The sub-window was maximized by its own caption: the page maximizes in its own way instead.
    void undoPlatformMaximize();
    void setTabIcon(int index);

    PageWindows &m_pages;
    WebBrowser *m_wb;
    QFrame *m_pnlWB;
    bool m_isClosing = false;
    int m_progressPercent = 0;
    int m_iconIndex = 9;
    int m_secureLockIcon = -1;
    QString m_statusText;
    int m_savedTop = 0;
    int m_savedLeft = 0;
    int m_savedHeight = 0;
    int m_savedWidth = 0;
    TTabButton *m_tabButton = nullptr;
    bool m_isMaximized = false;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    QStringList m_backTitles;
    QStringList m_forwardTitles;
    QString m_url = texts::BlankAddress;
    bool m_pendingNewWindow = false;
    bool m_openInBackground = false;
    bool m_scriptSetGeometry = false;
    QString m_tabCaption = texts::BlankAddress;
    bool m_inOwnStateChange = false;
    bool m_platformMaximizePending = false;
    // The page's normal geometry when the sub-window maximized itself.
    QRect m_normalGeometry;
};

// The page exists and its control reports a non-empty location URL: the enabling rule of the
// commands that act on a page's address (page, favorites, links and mail commands).
bool reportsLocation(const TfrmPage *page);
