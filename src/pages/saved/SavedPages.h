#pragma once

#include "LineFile.h"

#include <QString>
#include <QStringList>

// pages.dat: the addresses of the open pages, rewritten whenever they change, so that they can
// be reopened at the next start (also after a crash).
namespace saved {

inline constexpr char PagesFileName[] = "pages.dat";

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

// The lines of a saved file taken for reopening: `reopenOrder` runs from the last line to the
// first, so that the page that was in front is opened last and ends up in front again.
struct TakenPages
{
    QStringList reopenOrder;
    WriteResult cleared;
};

class SavedPages
{
public:
    explicit SavedPages(const QString &appFolder);

    QString FilePath() const;

    // Replaces the file by the addresses of the open pages, front-most first. The caller
    // leaves out the pages that are closing; empty and "about:blank" addresses are left out
    // here. While `shuttingDown` the file is frozen and nothing is written.
    WriteResult SavePages(const QStringList &addressesFrontFirst, bool shuttingDown) const;

    // The file becomes zero bytes long.
    WriteResult ClearSavedPages() const;

    // Reads the saved lines and empties the file before any of them is reopened (the reopened
    // pages save themselves again as they load). A missing or empty file is left alone and
    // gives nothing. When the file cannot be emptied nothing is handed out, so the error
    // ends the restore.
    TakenPages TakeSavedPages() const;

private:
    QString m_path;
};

} // namespace saved
