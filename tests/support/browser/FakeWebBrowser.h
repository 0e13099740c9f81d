#pragma once

#include "pages/browser/WebBrowser.h"

#include <QPageLayout>

// A web browser control without an engine, for tests of the pages around it. Properties are
// set by the test, method calls are only recorded, and the functions below raise the events
// in the order the engine adapter raises them. Single events can be raised with emit.
class FakeWebBrowser final : public WebBrowser
{
    Q_OBJECT
public:
    explicit FakeWebBrowser(QWidget *parent = nullptr);
    // Like the engine, answers a print still waiting with empty bytes.
    ~FakeWebBrowser() override;

    // What was called, in order where order matters.
    struct Calls
    {
        QStringList navigated;          // Navigate2 addresses
        QList<int> travelled;           // TravelBy offsets
        QList<QStringList> loadedStrings;
        int goBack = 0;
        int goForward = 0;
        int goHome = 0;
        int stop = 0;
        int refresh = 0;
        QList<RefreshLevel> refreshLevels;  // Refresh2 levels
        int focusToDocument = 0;
        QList<EditCommand> editCommands;
        QList<int> zooms;               // SetZoom levels
        QStringList charsets;
        QStringList finds;              // FindText texts
        QStringList savedFiles;
        QList<SaveFormat> saveFormats;
        QList<QPageLayout> printed;     // the layout of each PrintToPdf
    };
    Calls calls;

    bool Document() const override { return m_document; }
    void setDocument(bool value) { m_document = value; }
    QString LocationURL() const override { return m_locationUrl; }
    void setLocationURL(const QString &url) { m_locationUrl = url; }
    QString LocationName() const override { return m_locationName; }
    void setLocationName(const QString &name) { m_locationName = name; }
    bool Busy() const override { return m_busy; }
    void setBusy(bool value) { m_busy = value; }
    bool RegisterAsBrowser() const override { return m_registerAsBrowser; }
    void setRegisterAsBrowser(bool value) override { m_registerAsBrowser = value; }
    DownloadOptions downloadOptions() const override { return m_downloadOptions; }
    void setDownloadOptions(DownloadOptions options) override { m_downloadOptions = options; }
    UserInterfaceOptions userInterfaceOptions() const override { return m_uiOptions; }
    void setUserInterfaceOptions(UserInterfaceOptions options) override { m_uiOptions = options; }
    // Back and forward entries, nearest first.
    void setTravelLog(const QList<TravelLogEntry> &back, const QList<TravelLogEntry> &forward);

    void GoBack() override { ++calls.goBack; }
    void GoForward() override { ++calls.goForward; }
    void GoHome() override { ++calls.goHome; }
    void Stop() override { ++calls.stop; }
    void Refresh() override { ++calls.refresh; }
    void Refresh2(RefreshLevel level) override { calls.refreshLevels.append(level); }
    void Navigate2(const QString &address) override { calls.navigated.append(address); }
    void TravelBy(int offset) override { calls.travelled.append(offset); }
    QList<TravelLogEntry> EnumerateTravelLog(TravelLogDirection direction) const override;
    void SetFocusToDocument() override { ++calls.focusToDocument; }
    void LoadFromStrings(const QStringList &lines) override { calls.loadedStrings.append(lines); }

    // The edit commands the document enables; the zoom levels offered and the current one.
    void setEnabledCommands(const QList<EditCommand> &commands) { m_enabledCommands = commands; }
    void setZoomLevels(ZoomRange range) { m_zoomRange = range; }
    void setContentType(const QString &type) { m_contentType = type; }
    void setSourceText(const QString &text) { m_sourceText = text; }
    bool QueryCommandEnabled(EditCommand command) const override { return m_enabledCommands.contains(command); }
    void ExecCommand(EditCommand command) override { calls.editCommands.append(command); }
    ZoomRange ZoomLevels() const override { return m_zoomRange; }
    int Zoom() const override { return m_zoom; }
    void SetZoom(int level) override;
    void SetCharset(const QString &charset) override { calls.charsets.append(charset); }
    void FindText(const QString &text, bool, bool) override { calls.finds.append(text); }
    // Nothing is rendered, so no match has a place.
    void QueryMatchRect(const QString &, bool, int, std::function<void(const QRect &)> answer) const override
    {
        answer(QRect());
    }
    void SaveAs(const QString &filePath, SaveFormat format) override;
    // Notes the layout and keeps `done` for the test to answer with finishPrint.
    void PrintToPdf(const QPageLayout &layout, std::function<void(const QByteArray &)> done) override;
    void QueryContentType(std::function<void(const QString &)> answer) const override { answer(m_contentType); }
    void QuerySourceText(std::function<void(const QString &)> answer) const override { answer(m_sourceText); }

    // A whole top-level navigation: OnBeforeNavigate2 (false when a handler cancels it, and
    // nothing else happens), the start of progress, OnTitleChange, OnNavigateComplete2, both
    // command states, the lock level when it changes, OnDocumentComplete, OnDownloadComplete,
    // idle progress. The page left behind becomes the nearest back entry.
    bool finishNavigation(const QString &url, const QString &title);
    // A script asks for a new window: the control that a handler gave, or null when refused.
    WebBrowser *requestNewWindow(bool userInitiated);
    // A script closes the window: OnWindowClosing, then OnQuit unless cancelled. True if quit.
    bool requestClose();
    // The context menu is asked for: the result a handler gave (1 keeps the standard menu).
    int requestContextMenu();
    // The engine hands over the PDF of the print waiting; false when none waits.
    bool finishPrint(const QByteArray &pdf);

private:
    bool m_document = false;
    bool m_busy = false;
    bool m_registerAsBrowser = false;
    int m_secureLockLevel = -1;
    QString m_locationUrl;
    QString m_locationName;
    DownloadOptions m_downloadOptions = DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS;
    UserInterfaceOptions m_uiOptions;
    QList<TravelLogEntry> m_back;
    QList<TravelLogEntry> m_forward;
    QList<EditCommand> m_enabledCommands;
    ZoomRange m_zoomRange{0, 4};
    int m_zoom = 2;
    QString m_contentType = QStringLiteral("text/html");
    QString m_sourceText;
    std::function<void(const QByteArray &)> m_printDone;
};
