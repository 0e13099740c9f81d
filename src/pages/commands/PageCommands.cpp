/*
 * Connects the page commands to their actions and carries them out. attachCommands gives each
 * action name a handler to run and, for many, an update rule that enables or disables it. Commands
 * on the active page ask PageWindows for it, the actC commands work on the page that contextPage
 * still finds open, closing several pages goes through m_closing, and the all-pages commands go to
 * m_allPages. The default kind of new page is held as a mark on the menu actions, written by
 * MarkDefaultNewPage and read by actNewExecute.
 */
#include "PageCommands.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include "NewPageRules.h"
#include "PageWindowCommands.h"
#include "TfrmCloseChecked.h"
#include "pages/window/PageText.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "platform/MessageBox.h"
#include "core/commands/ActionItem.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"
#include "core/settings/Preferences.h"
#include "core/texts/SharedTexts.h"

namespace {

const QString CloseAllQuestion = QStringLiteral("你确定要关闭所有的浏览窗口吗？");
const QString CloseExceptQuestion = QStringLiteral("你确定要关闭除了选中窗口外的全部窗口吗？");

// The order must match the values of NewPageKind, because an index into this array is converted to
// a kind and back: 0 blank, 1 current, 2 home page.
const char *const NewPageCommands[] = {"actNewBlank", "actNewCurrent", "actNewHomepage"};

} // namespace

// The main window is the QObject parent and so deletes this object. m_closing and m_allPages are
// built from m_pages, which therefore has to be declared ahead of them in the class.
PageCommands::PageCommands(const WindowServices &services, QMdiArea &area,
                           PageClosing::RebuildRecentMenu rebuildRecentMenu)
    : QObject(&services.window),
      m_pages(services.pages),
      m_actions(services.actions),
      m_window(services.window),
      m_closing(m_pages, std::move(rebuildRecentMenu)),
      m_allPages(m_pages, area)
{
    // The idle pass asks often; the clipboard is asked only when its content changes.
    QClipboard *clipboard = QGuiApplication::clipboard();
    const auto readClipboard = [this, clipboard] {
        const QMimeData *data = clipboard->mimeData();
        m_clipboardHasText = data && data->hasText();
    };
    // Read once by hand, since dataChanged reports only later changes and the text may already be
    // there at startup.
    readClipboard();
    // With this as the context object the connection ends when the object is destroyed, so the
    // lambda cannot run on a dangling pointer.
    connect(clipboard, &QClipboard::dataChanged, this, readClipboard);
    attachCommands();
}

void PageCommands::attachCommands()
{
    // These helpers turn member functions into the callbacks that attach takes. update accepts
    // const members only, which is why actNewUpdate, not being const, gets a lambda of its own
    // below.
    const auto update = [this](void (PageCommands::*rule)(QAction *) const) {
        return [this, rule](QAction *action) { (this->*rule)(action); };
    };
    const auto run = [this](void (PageCommands::*execute)()) { return [this, execute] { (this->*execute)(); }; };
    const auto severalPages = [this](QAction *action) { action->setEnabled(m_pages.count() > 1); };
    const auto onContextPage = [this](QAction *action) { action->setEnabled(contextPage() != nullptr); };
    // Builds an update rule for a command on the context page: disabled when there is no such
    // page, otherwise decided by the given test. The tests capture nothing, so they convert to
    // plain function pointers.
    const auto tabRule = [this](bool (*rule)(const TfrmPage &)) {
        return [this, rule](QAction *action) {
            const TfrmPage *page = contextPage();
            action->setEnabled(page && rule(*page));
        };
    };

    m_actions.attach(QStringLiteral("actNew"), run(&PageCommands::actNewExecute),
                     [this](QAction *action) { actNewUpdate(action); });
    m_actions.attach(QStringLiteral("actNewBlank"), run(&PageCommands::actNewBlankExecute));
    m_actions.attach(QStringLiteral("actNewCurrent"), run(&PageCommands::actNewCurrentExecute),
                     [this](QAction *action) { action->setEnabled(reportsLocation(m_pages.activePage())); });
    m_actions.attach(QStringLiteral("actNewHomepage"), run(&PageCommands::actNewHomepageExecute));
    m_actions.attach(QStringLiteral("actNewClipboard"), run(&PageCommands::actNewClipboardExecute),
                     update(&PageCommands::actNewClipboardUpdate));

    m_actions.attach(QStringLiteral("actClose"), run(&PageCommands::actCloseExecute), update(&PageCommands::actUpdate));
    m_actions.attach(QStringLiteral("actCloseAll"), run(&PageCommands::actCloseAllExecute),
                     update(&PageCommands::actUpdate));
    m_actions.attach(QStringLiteral("actCloseExcept"), run(&PageCommands::actCloseExceptExecute), severalPages);
    m_actions.attach(QStringLiteral("actCloseChecked"), run(&PageCommands::actCloseCheckedExecute),
                     update(&PageCommands::actUpdate));

    // A minimized page can be maximized whatever IsMaximized says about it, so the minimized state
    // is asked first.
    m_actions.attach(QStringLiteral("actCMaximize"), run(&PageCommands::actCMaximizeExecute),
                     tabRule([](const TfrmPage &page) { return page.isMinimized() || !page.IsMaximized(); }));
    m_actions.attach(QStringLiteral("actCMinimize"), run(&PageCommands::actCMinimizeExecute),
                     tabRule([](const TfrmPage &page) { return !page.isMinimized(); }));
    m_actions.attach(QStringLiteral("actCRestore"), run(&PageCommands::actCRestoreExecute),
                     tabRule([](const TfrmPage &page) { return page.isMinimized() || page.IsMaximized(); }));
    m_actions.attach(QStringLiteral("actCClose"), run(&PageCommands::actCCloseExecute), onContextPage);
    m_actions.attach(QStringLiteral("actCRefresh"), run(&PageCommands::actCRefreshExecute), onContextPage);
    m_actions.attach(QStringLiteral("actCDuplicate"), run(&PageCommands::actCDuplicateExecute), onContextPage);
    // Closing the others needs both a page to keep and at least one more to close.
    m_actions.attach(QStringLiteral("actCCloseExcept"), run(&PageCommands::actCCloseExceptExecute),
                     [this](QAction *action) { action->setEnabled(contextPage() && m_pages.count() > 1); });

    const struct {
        const char *name;
        void (AllPagesCommands::*execute)();
    } allPages[] = {
        {"actMaximizeAll", &AllPagesCommands::actMaximizeAllExecute},
        {"actRestoreAll", &AllPagesCommands::actRestoreAllExecute},
        {"actMinimizeAll", &AllPagesCommands::actMinimizeAllExecute},
        {"actStopAll", &AllPagesCommands::actStopAllExecute},
        {"actRefreshAll", &AllPagesCommands::actRefreshAllExecute},
        {"actCascade", &AllPagesCommands::actCascadeExecute},
        {"actTileHorizontally", &AllPagesCommands::actTileHorizontallyExecute},
        {"actTileVertically", &AllPagesCommands::actTileVerticallyExecute},
        {"actArrangeIcons", &AllPagesCommands::actArrangeIconsExecute},
    };
    // The member pointer is copied into the lambda because the table is local and gone by the time
    // the command runs.
    for (const auto &command : allPages)
        m_actions.attach(QLatin1String(command.name), [this, execute = command.execute] { (m_allPages.*execute)(); },
                         update(&PageCommands::actUpdate));

    // Commands that only carry a sub-menu need an Execute handler to stay enabled.
    for (const char *name : {"actRecents", "actLinks", "actClearRecords", "actMailMenu"})
        m_actions.attach(QLatin1String(name), &commands::ActionManager::actNothingExecute);
}

// Moves the default mark to one of the three new-page actions and clears it from the other two, so
// a value of 2 leaves only actNewHomepage marked. A value that names no kind returns early and
// keeps the present marks.
void PageCommands::MarkDefaultNewPage(int value)
{
    const std::optional<pagecommands::NewPageKind> kind = pagecommands::newPageKindFromSetting(value);
    if (!kind)
        return;
    for (int i = 0; i < 3; ++i) {
        if (QAction *action = m_actions.action(QLatin1String(NewPageCommands[i])))
            commands::setDefaultEntry(action, i == int(*kind));
    }
}

void PageCommands::actUpdate(QAction *action) const
{
    action->setEnabled(m_pages.count() > 0);
}

// Uses the flag kept up to date by the dataChanged handler, so an update pass never queries the
// clipboard.
void PageCommands::actNewClipboardUpdate(QAction *action) const
{
    action->setEnabled(m_clipboardHasText);
}

// The remembered page may have closed since it was chosen. The pointer is only compared with the
// open pages, not followed, and becomes null when it is no longer among them.
TfrmPage *PageCommands::contextPage() const
{
    TfrmPage *page = m_pages.contextPage();
    return page && m_pages.pages().contains(page) ? page : nullptr;
}

// Any answer other than Yes, including a closed box, counts as a refusal.
bool PageCommands::confirm(const QString &question)
{
    return platform::messageBox(texts::ApplicationTitle, question, platform::MessageIcon::Question,
                                platform::MessageButtons::YesNo, &m_window)
           == platform::MessageAnswer::Yes;
}

void PageCommands::actNewExecute()
{
    // The default is recovered from the menu marks, so it follows whatever mark is currently set.
    // With no mark it stays empty and chooseNewPage gives a blank page.
    std::optional<pagecommands::NewPageKind> marked;
    for (int i = 0; i < 3; ++i) {
        const QAction *action = m_actions.action(QLatin1String(NewPageCommands[i]));
        if (action && commands::isDefaultEntry(action))
            marked = pagecommands::NewPageKind(i);
    }
    switch (pagecommands::chooseNewPage(marked, reportsLocation(m_pages.activePage()))) {
    case pagecommands::NewPageKind::Current:
        return actNewCurrentExecute();
    case pagecommands::NewPageKind::Homepage:
        return actNewHomepageExecute();
    case pagecommands::NewPageKind::Blank:
        return actNewBlankExecute();
    }
}

void PageCommands::actNewUpdate(QAction *action)
{
    // The update rule of actNew doubles as the place where the main toolbar is cleared of
    // accelerators, so this is repeated at each update. The action itself is always enabled.
    commands::StripToolBarAccelerators(m_actions.MainToolBar());
    action->setEnabled(true);
}

void PageCommands::actNewBlankExecute()
{
    // In front even when Ctrl is held.
    m_pages.bringToFront(m_pages.OpenPage(false, true));
}

void PageCommands::actNewCurrentExecute()
{
    TfrmPage *active = m_pages.activePage();
    // Checked again here, since a command may be run without its update rule having just been
    // applied.
    if (!reportsLocation(active))
        return;
    // The address is taken before OpenPage, which may make another page the active one.
    const QString address = active->Url();
    TfrmPage *page = m_pages.OpenPage(false, true);
    m_pages.NavigatePage(page, address);
    m_pages.bringToFront(page);
}

void PageCommands::actNewHomepageExecute()
{
    TfrmPage *page = m_pages.OpenPage(false, true);
    page->WB()->GoHome();
    m_pages.bringToFront(page);
}

void PageCommands::actNewClipboardExecute()
{
    // The text is read at this moment rather than remembered, and clipboardAddress limits its
    // length. Unlike the other New commands, this one does not bring the page to the front itself.
    const QString address = pagecommands::clipboardAddress(QGuiApplication::clipboard()->text());
    m_pages.NavigatePage(m_pages.OpenPage(false, true), address);
}

void PageCommands::actCloseExecute()
{
    if (TfrmPage *page = m_pages.activePage())
        pagecommands::postClose(page);
}

void PageCommands::actCloseAllExecute()
{
    // Asked also with no page open (the key hook runs it then): Yes only clears the bars.
    if (!confirm(CloseAllQuestion))
        return;
    // Forgets the context page before the pages go, so that no closed page stays remembered.
    m_pages.setContextPage(nullptr);
    // The menu that chose the command closes first.
    QCoreApplication::processEvents();
    m_closing.closeAll();
}

void PageCommands::actCloseExceptExecute()
{
    // The count is tested first, so the user is not asked when there is no other page to close.
    if (m_pages.count() < 2 || !confirm(CloseExceptQuestion))
        return;
    QCoreApplication::processEvents();
    // The active page is fetched only after the question and the pending events, either of which
    // may have changed or closed it. If none is left, nothing is closed.
    if (TfrmPage *active = m_pages.activePage())
        m_closing.closeAllBut(active);
}

void PageCommands::actCloseCheckedExecute()
{
    if (m_pages.count() == 0)
        return;
    // The dialog works on a list taken now and closes through m_closing, whose closeChosen ignores
    // pages that are no longer open.
    TfrmCloseChecked dialog(m_pages.pages(), m_actions.ilMain(), m_closing, &m_window);
    dialog.exec();
}

void PageCommands::actCMaximizeExecute()
{
    // This and the other actC commands look the page up again when they run, because it may have
    // closed since the menu enabled the action. Without a page they do nothing.
    if (TfrmPage *page = contextPage())
        pagecommands::postMaximize(page);
}

void PageCommands::actCMinimizeExecute()
{
    if (TfrmPage *page = contextPage())
        pagecommands::postMinimize(page);
}

void PageCommands::actCRestoreExecute()
{
    if (TfrmPage *page = contextPage())
        pagecommands::postRestore(page);
}

void PageCommands::actCCloseExecute()
{
    if (TfrmPage *page = contextPage())
        pagecommands::postClose(page);
}

void PageCommands::actCRefreshExecute()
{
    // The action is enabled for any context page, so the check for a location is made here; a page
    // without one is left as it is.
    if (TfrmPage *page = contextPage(); reportsLocation(page))
        page->WB()->Refresh();
}

void PageCommands::actCDuplicateExecute()
{
    // No bring-to-front: with Ctrl held the copy opens behind.
    if (TfrmPage *page = contextPage())
        m_pages.NavigatePage(m_pages.OpenPage(false, true), page->Url());
}

void PageCommands::actCCloseExceptExecute()
{
    // contextPage is asked twice: here to avoid a pointless question, and again below because the
    // page to keep may close while the question is open or events are processed. Keeping the first
    // pointer could end in closing every page.
    if (!contextPage() || m_pages.count() < 2 || !confirm(CloseExceptQuestion))
        return;
    QCoreApplication::processEvents();
    if (TfrmPage *keep = contextPage())
        m_closing.closeAllBut(keep);
}

// Applies the stored default kind of new page to the menu marks; a value outside 0 to 2 changes
// nothing.
void PageCommands::preferencesLoaded(const settings::Preferences &preferences)
{
    MarkDefaultNewPage(preferences.DefaultNewPage);
}
