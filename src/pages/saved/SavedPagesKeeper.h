#pragma once

#include "FileWriteQueue.h"
#include "core/parts/FeaturePart.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace saved {

class SavedPages;

// The main window's open pages, seen from here.
struct OpenPages
{
    // The addresses of the open pages, front-most first; none while they are all closing.
    std::function<QStringList()> addresses;
    // Opens a saved line as a new page, as a command-line target is opened.
    std::function<void(const QString &line)> reopen;
};

// pages.dat as the start and the close see it: the start offers the saved pages back (asking
// first after a crash), every change of the open pages rewrites the list, and the close saves
// or clears it as the user chose.
//
// A change of the open pages is written once the pages have kept still for a moment: a page
// that loads, redirects and retitles itself, or a burst of pages opening, gives one rewrite
// instead of one each, and it is written on a thread of its own: the window does not wait for
// the disk at any navigation. The pages are taken as they are at each change, so a close that
// freezes the list still writes them; a crash leaves the list of a moment before, whole.
class SavedPagesKeeper : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // The longest a change of the open pages waits before it is written.
    static constexpr std::chrono::milliseconds SaveDelay{1000};

    SavedPagesKeeper(const QString &appFolder, QWidget &window, OpenPages pages, QObject *parent = nullptr);
    // Writes a change that is still waiting.
    ~SavedPagesKeeper() override;

    void RestoreSavedPages();
    void reopenPages() override { RestoreSavedPages(); }
    // While the program closes, the list is frozen: the closing pages would empty it.
    void closeDecided() override { m_shuttingDown = true; }
    // These two write at once, after any rewrite under way; a change still waiting is then
    // written no more.
    void SavePages();
    void ClearSavedPages();
    // The open pages changed (a navigation completed, a page opened or closed): they are
    // written SaveDelay after the first change not yet written, as they stood at the last one.
    void PageListChanged();

private:
    void savePending();

    QWidget &m_window;
    OpenPages m_pages;
    std::unique_ptr<SavedPages> m_saved;
    FileWriteQueue m_writes;
    QTimer m_saveTimer;
    QStringList m_pending; // the open pages at the last change not yet written
    bool m_shuttingDown = false;
};

} // namespace saved
