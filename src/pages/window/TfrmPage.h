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

    bool IsClosing = false;
    int ProgressPercent = 0;
    int IconIndex = 9;
    int SecureLockIcon = -1;
    QString StatusText;
    int SavedTop = 0;
    int SavedLeft = 0;
    int SavedHeight = 0;
    int SavedWidth = 0;
    TTabButton *TabButton = nullptr;
    bool IsMaximized = false;
    bool CanGoBack = false;
    bool CanGoForward = false;
    QStringList BackTitles;
    QStringList ForwardTitles;
    QString Url = texts::BlankAddress;
    bool PendingNewWindow = false;
    bool OpenInBackground = false;
    bool ScriptSetGeometry = false;
    // The tab's caption: the title with every "&" doubled.
    QString TabCaption = texts::BlankAddress;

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
    bool m_fixedFrame = false;
    bool m_inOwnStateChange = false;
    bool m_platformMaximizePending = false;
    // The page's normal geometry when the sub-window maximized itself.
    QRect m_normalGeometry;
};

// The page exists and its control reports a non-empty location URL: the enabling rule of the
// commands that act on a page's address (page, favorites, links and mail commands).
bool reportsLocation(const TfrmPage *page);
