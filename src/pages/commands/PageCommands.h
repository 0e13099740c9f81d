#pragma once

#include <QObject>

#include "AllPagesCommands.h"
#include "PageClosing.h"
#include "core/parts/FeaturePart.h"
#include "pages/window/WindowServices.h"

class PageWindows;
class QAction;
class QMdiArea;
class QWidget;
class TfrmPage;
namespace commands { class ActionManager; }

// The commands on page windows as a whole: the new-page kinds and the New command, closing the
// active page, all pages, all but one or a chosen set, the commands of the tab context menu,
// and the commands on all pages. Each is attached by name to its command of the catalogue.
class PageCommands : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // The tab commands act on the page list's context page; closing all pages resets it.
    PageCommands(const WindowServices &services, QMdiArea &area,
                 PageClosing::RebuildRecentMenu rebuildRecentMenu);

    // Marks the default new-page command for a "DefaultNewPage" value: 0 the blank page,
    // 1 the current page, 2 the home page. Any other value leaves the marks as they are.
    void MarkDefaultNewPage(int value);
    void preferencesLoaded(const settings::Preferences &preferences) override;

    // Shared enabling rules: a page is open; the clipboard holds text.
    void actUpdate(QAction *action) const;
    void actNewClipboardUpdate(QAction *action) const;

private:
    void attachCommands();
    // The context page while it still is an open page.
    TfrmPage *contextPage() const;
    bool confirm(const QString &question);

    void actNewExecute();
    void actNewUpdate(QAction *action);
    void actNewBlankExecute();
    void actNewCurrentExecute();
    void actNewHomepageExecute();
    void actNewClipboardExecute();
    void actCloseExecute();
    void actCloseAllExecute();
    void actCloseExceptExecute();
    void actCloseCheckedExecute();
    void actCMaximizeExecute();
    void actCMinimizeExecute();
    void actCRestoreExecute();
    void actCCloseExecute();
    void actCRefreshExecute();
    void actCDuplicateExecute();
    void actCCloseExceptExecute();

    PageWindows &m_pages;
    commands::ActionManager &m_actions;
    QWidget &m_window;
    PageClosing m_closing;
    AllPagesCommands m_allPages;
    bool m_clipboardHasText = false;
};
