#pragma once

#include <QFlags>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPageLayout;

// The web browser control a page hosts: the properties, methods and events that Pomelo uses
// of it, under the names the rest of the program knows. QtWebBrowser puts it over Qt
// WebEngine; tests use FakeWebBrowser, which raises the same events on command.
//
// Events are signals. Those with an out-parameter pass a pointer that a handler connected
// directly (the default on one thread) may set before the emit returns.
class WebBrowser : public QWidget
{
    Q_OBJECT
public:
    // Content flags handed to the control; they apply from the next navigation or refresh.
    enum DownloadOption {
        DLCTL_DLIMAGES = 0x0010,
        DLCTL_VIDEOS = 0x0020,
        DLCTL_BGSOUNDS = 0x0040,
        DLCTL_NO_SCRIPTS = 0x0080,
        DLCTL_NO_JAVA = 0x0100,
        DLCTL_NO_RUNACTIVEXCTLS = 0x0200,
        DLCTL_NO_DLACTIVEXCTLS = 0x0400,
        DLCTL_SILENT = 0x40000000,
    };
    Q_DECLARE_FLAGS(DownloadOptions, DownloadOption)

    enum UserInterfaceOption {
        DOCHOSTUIFLAG_DISABLE_HELP_MENU = 0x0001,
        DOCHOSTUIFLAG_NO3DBORDER = 0x0004,
        DOCHOSTUIFLAG_FLAT_SCROLLBAR = 0x0080,
        DOCHOSTUIFLAG_ENABLE_FORMS_AUTOCOMPLETE = 0x4000,
    };
    Q_DECLARE_FLAGS(UserInterfaceOptions, UserInterfaceOption)

    // Command numbers of OnCommandStateChange.
    enum Command { CSC_NAVIGATEFORWARD = 1, CSC_NAVIGATEBACK = 2 };

    // Levels of Refresh2: as Refresh, or fetching everything again past every cache, so that
    // nothing the engine kept from the last load shows.
    enum RefreshLevel { REFRESH_NORMAL = 0, REFRESH_COMPLETELY = 3 };

    // Travel-log directions of EnumerateTravelLog.
    enum TravelLogDirection { TLEF_RELATIVE_BACK = 16, TLEF_RELATIVE_FORE = 32 };

    struct TravelLogEntry { QString title; QString url; };

    // Edit commands of the document.
    enum EditCommand { EditCopy, EditCut, EditPaste, EditSelectAll };

    // How SaveAs writes the document: with its pictures and frames beside it, the HTML alone,
    // or one web archive file.
    enum SaveFormat { SaveComplete, SaveHtmlOnly, SaveArchive };

    // The text sizes the control offers, as zoom levels.
    struct ZoomRange { int smallest; int largest; };

    using QWidget::QWidget;

    // Properties.
    virtual bool Document() const = 0;          // a document is loaded
    virtual QString LocationURL() const = 0;
    virtual QString LocationName() const = 0;
    virtual bool Busy() const = 0;
    virtual bool RegisterAsBrowser() const = 0;
    virtual void setRegisterAsBrowser(bool value) = 0;
    virtual DownloadOptions downloadOptions() const = 0;
    virtual void setDownloadOptions(DownloadOptions options) = 0;
    virtual UserInterfaceOptions userInterfaceOptions() const = 0;
    virtual void setUserInterfaceOptions(UserInterfaceOptions options) = 0;

    // Methods.
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void GoHome() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;
    virtual void Refresh2(RefreshLevel level) = 0;
    virtual void Navigate2(const QString &address) = 0;
    // Moves through the travel log: -1 is the previous entry, 1 the next.
    virtual void TravelBy(int offset) = 0;
    // Back or forward entries, nearest first.
    virtual QList<TravelLogEntry> EnumerateTravelLog(TravelLogDirection direction) const = 0;
    virtual void SetFocusToDocument() = 0;
    // Replaces the document by the given HTML lines (none: an empty document).
    virtual void LoadFromStrings(const QStringList &lines) = 0;

    // Document commands; they act on the loaded document, if any.
    // Whether the document enables the edit command right now.
    virtual bool QueryCommandEnabled(EditCommand command) const = 0;
    virtual void ExecCommand(EditCommand command) = 0;
    virtual ZoomRange ZoomLevels() const = 0;
    virtual int Zoom() const = 0;
    virtual void SetZoom(int level) = 0;
    // Shows the document again, its bytes read in the charset ("iso-8859-5").
    virtual void SetCharset(const QString &charset) = 0;
    // Highlights the next match; OnFindTextFinished reports the outcome. An empty text ends
    // the search and leaves the match found last selected.
    virtual void FindText(const QString &text, bool backward, bool matchCase) = 0;
    // Where match `index` (from 1, as OnFindTextFinished counts) of the text lies in this
    // control, handed to the callback; a null rectangle when it cannot be told.
    virtual void QueryMatchRect(const QString &text, bool matchCase, int index,
                                std::function<void(const QRect &)> answer) const = 0;
    // Writes the document to the file; the engine finishes it in the background.
    virtual void SaveAs(const QString &filePath, SaveFormat format) = 0;
    // Lays the document out on pages of the layout and hands the PDF to `done`, or empty bytes
    // when the engine could not. `done` is called once in any case, perhaps while the control
    // is being destroyed, so it must not touch the control.
    virtual void PrintToPdf(const QPageLayout &layout, std::function<void(const QByteArray &)> done) = 0;
    // The document's MIME type ("text/html"), handed to the callback once known.
    virtual void QueryContentType(std::function<void(const QString &)> answer) const = 0;
    // The source the control shows for a "view-source:" address, as the server sent it, its
    // lines joined by line feeds; empty when the control shows no source. Handed to the
    // callback once known, never once the control is gone.
    virtual void QuerySourceText(std::function<void(const QString &)> answer) const = 0;

signals:
    void OnBeforeNavigate2(const QString &address, bool *cancel);
    void OnNavigateComplete2(bool topLevel, const QString &address);
    void OnDocumentComplete();
    void OnTitleChange(const QString &title);
    void OnStatusTextChange(const QString &text);
    void OnProgressChange(int progress, int progressMax);
    void OnCommandStateChange(int command, bool enabled);
    // A page asks for a new window. A handler that permits it sets *target to the control
    // that receives the new window; leaving it null (or setting *cancel) refuses it.
    // userInitiated is the engine's own word that a user gesture caused the request.
    void OnNewWindow2(WebBrowser **target, bool *cancel, bool userInitiated);
    void OnWindowSetLeft(int left);
    void OnWindowSetTop(int top);
    void OnWindowSetWidth(int width);
    void OnWindowSetHeight(int height);
    void OnWindowClosing(bool *cancel);
    void OnQuit();
    void OnSetSecureLockIcon(int level);
    // A handler sets *result to 1 to keep the control's standard menu.
    void OnShowContextMenu(int *result);
    void OnDownloadComplete();
    void OnFindTextFinished(int activeMatch, int matchCount);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WebBrowser::DownloadOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(WebBrowser::UserInterfaceOptions)
