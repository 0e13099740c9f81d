#pragma once

#include "LineFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// pages.dat: the addresses of the open pages, rewritten whenever they change, so that they can
// be reopened at the next start (also after a crash). The file always lists every page the
// user would want back: until the start has reopened the saved pages, every rewrite keeps
// them, so a crash, a logout or a failed reopen at any moment leaves them for the next start.
namespace saved {

inline constexpr char PagesFileName[] = "pages.dat";

// A start reopens at most this many pages, the front-most ones; a file of thousands of lines
// would otherwise open a page for each until memory runs out.
inline constexpr int MaxReopenedPages = 50;
// The file keeps at most this many lines: the pages a start did not reopen wait behind the
// open ones for a later start. Every save rewrites the whole file. A longer
// file is first copied whole beside it ("pages.dat.kept-<time>"), so that nothing is lost.
inline constexpr int MaxSavedLines = 1000;
// A longer line is no address: it is neither reopened nor kept, and no page is saved with one.
inline constexpr qsizetype MaxAddressBytes = 8192;

// Asked at start when the previous run did not end properly.
inline constexpr char RestoreQuestion[] =
    "Pomelo 上次非正常关闭。你是否要恢复所有打开的页面？";

// What the start does with the saved pages.
enum class RestoreAction {
    Nothing,         // nothing was saved
    RestoreSilently, // the previous run ended properly
    Ask,             // the previous run did not end properly: ask first
};

// `properlyClosed` is the "ProperlyClosed" setting as read (default "yes"); only exactly
// "否" counts as an abnormal end.
RestoreAction DecideRestore(const QStringList &savedLines, const QString &properlyClosed);

class SavedPages
{
public:
    // Reads the saved list at once, before any page can open and save the page list over it
    // (a page handed over by a second start during the start). Empty lines and lines longer
    // than MaxAddressBytes are no pages; reading stops after MaxSavedLines pages.
    explicit SavedPages(const QString &appFolder);

    QString FilePath() const;
    // The copy of a file longer than MaxSavedLines pages, made as it was read; empty when the
    // file was not longer, or when it could not be copied.
    QString KeptCopy() const { return m_keptCopy; }

    // The addresses the start reopens, in the order to open them: the first MaxReopenedPages
    // saved lines from the last to the first, so that the page that was in front is opened
    // last and ends up in front again. Empty when nothing was saved or it is all reopened.
    QStringList ReopenOrder() const;
    // The next address of ReopenOrder() now has its page, which holds the address from here
    // on: it is saved with the open pages instead of being kept for them.
    void Reopened();
    // The user declined the restore: the saved list is no longer kept.
    void DropSavedList();

    // Replaces the file by the saved lines still to be reopened (in front, where their pages
    // will be), the addresses of the open pages, front-most first, and the saved lines a start
    // did not reopen. The caller leaves out the pages that are closing; empty, "about:blank"
    // and overlong addresses are left out here. While `shuttingDown` the file is frozen and
    // nothing is written.
    WriteResult SavePages(const QStringList &addressesFrontFirst, bool shuttingDown) const;
    // The lines SavePages writes for these pages.
    QList<QByteArray> PageLines(const QStringList &addressesFrontFirst) const;

    // The file becomes zero bytes long and the saved list is no longer kept.
    WriteResult ClearSavedPages();

private:
    QString m_path;
    QString m_keptCopy;
    // Front-most first, each as it stands in the file.
    QList<QByteArray> m_toReopen;
    QList<QByteArray> m_waiting;
};

} // namespace saved
