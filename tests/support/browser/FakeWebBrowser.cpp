/*
 * Stands in for the engine by keeping page state in members, recording calls and raising events on
 * demand. Calls such as SetZoom or PrintToPdf come from the code under test, while the finish and
 * request functions are driven by the test. Those pass pointers to local variables and read them
 * right after the emit, so handlers must be connected directly, not queued.
 */
#include "FakeWebBrowser.h"

#include "pages/browser/EngineMapping.h"

#include <QUrl>

#include <utility>

FakeWebBrowser::FakeWebBrowser(QWidget *parent) : WebBrowser(parent) {}

FakeWebBrowser::~FakeWebBrowser()
{
    // Does nothing when no print waits.
    finishPrint(QByteArray());
}

void FakeWebBrowser::setTravelLog(const QList<TravelLogEntry> &back, const QList<TravelLogEntry> &forward)
{
    m_back = back;
    m_forward = forward;
}

QList<WebBrowser::TravelLogEntry> FakeWebBrowser::EnumerateTravelLog(TravelLogDirection direction) const
{
    if (direction == TLEF_RELATIVE_BACK)
        return m_back;
    if (direction == TLEF_RELATIVE_FORE)
        return m_forward;
    return {};
}

void FakeWebBrowser::SetZoom(int level)
{
    calls.zooms.append(level);
    m_zoom = level;
}

void FakeWebBrowser::SaveAs(const QString &filePath, SaveFormat format)
{
    calls.savedFiles.append(filePath);
    calls.saveFormats.append(format);
}

void FakeWebBrowser::PrintToPdf(const QPageLayout &layout, std::function<void(const QByteArray &)> done)
{
    calls.printed.append(layout);
    m_printDone = std::move(done);
}

bool FakeWebBrowser::finishPrint(const QByteArray &pdf)
{
    if (!m_printDone)
        return false;
    // The member is emptied before the callback runs, so the callback may start another print
    // without losing it, and a second finish returns false.
    std::exchange(m_printDone, nullptr)(pdf);
    return true;
}

bool FakeWebBrowser::finishNavigation(const QString &url, const QString &title)
{
    bool cancel = false;
    emit OnBeforeNavigate2(url, &cancel);
    if (cancel)
        return false;

    m_busy = true;
    const ProgressReport start = loadingProgress(0);
    emit OnProgressChange(start.progress, start.progressMax);
    const ProgressReport middle = loadingProgress(50);
    emit OnProgressChange(middle.progress, middle.progressMax);
    // Must run before title and address are overwritten below. After A and then B the back list
    // holds A; the first navigation adds nothing, as there was no document to leave.
    if (m_document)
        m_back.prepend({m_locationName.isEmpty() ? m_locationUrl : m_locationName, m_locationUrl});
    m_forward.clear();
    m_locationName = title;
    emit OnTitleChange(title);

    m_document = true;
    // Set after OnTitleChange, so its handlers see the new title with the old address and Busy()
    // still true.
    m_locationUrl = url;
    m_busy = false;
    emit OnNavigateComplete2(true, url);
    emit OnCommandStateChange(CSC_NAVIGATEFORWARD, !m_forward.isEmpty());
    emit OnCommandStateChange(CSC_NAVIGATEBACK, !m_back.isEmpty());
    const int level = secureLockLevel(QUrl(url), false);
    // A second page with the same lock level raises no event.
    if (level != m_secureLockLevel) {
        m_secureLockLevel = level;
        emit OnSetSecureLockIcon(level);
    }
    emit OnDocumentComplete();
    emit OnDownloadComplete();
    const ProgressReport idle = idleProgress();
    emit OnProgressChange(idle.progress, idle.progressMax);
    return true;
}

WebBrowser *FakeWebBrowser::requestNewWindow(bool userInitiated)
{
    WebBrowser *target = nullptr;
    bool cancel = false;
    emit OnNewWindow2(&target, &cancel, userInitiated);
    // A refusal wins even if a handler also supplied a control.
    return cancel ? nullptr : target;
}

bool FakeWebBrowser::requestClose()
{
    bool cancel = false;
    emit OnWindowClosing(&cancel);
    if (cancel)
        return false;
    emit OnQuit();
    return true;
}

int FakeWebBrowser::requestContextMenu()
{
    // Stays 0 unless a handler writes a result.
    int result = 0;
    emit OnShowContextMenu(&result);
    return result;
}
