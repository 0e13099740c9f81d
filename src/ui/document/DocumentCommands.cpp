/*
 * Wires menu actions to handlers that work on whichever page is active when they run. The
 * constructor creates the helpers for printing, offline mode, Internet options and content
 * switches as children of this object, then attaches the remaining actions, pairing those that
 * need a document with an update callback. Such handlers still look the browser up again and
 * return quietly when there is none, so an enabled state that has gone stale does no harm. Open
 * and save share one starting folder, and preferencesLoaded brings marks and visibility in line
 * with the options.
 */
#include "DocumentCommands.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include <algorithm>

#include "DocumentReady.h"
#include "DocumentRules.h"
#include "InternetOptions.h"
#include "PrintCommands.h"
#include "core/settings/Preferences.h"
#include "TfrmFind.h"
#include "TfrmProperties.h"
#include "WorkOffline.h"
#include "pages/window/PageWindows.h"
#include "core/commands/ActionManager.h"

namespace document {

namespace {

const QString ViewSourcePrefix = QStringLiteral("view-source:");

// The order carries no meaning here: the zoom level comes from each action's data, not from its
// position in the list.
const char *const TextSizeActions[] = {"actTSLargest", "actTSLarger", "actTSMedium", "actTSSmaller", "actTSSmallest"};

const char *const EncodingActions[] = {
    "actLEnglish", "actLWesternEuropean", "actLCentralEuropean", "actLChineseSimplified", "actLChineseTraditional",
    "actLKorean",  "actLThai",            "actLJapanese",        "actLArabic",            "actLBaltic",
    "actLCyrillic", "actLGreek",          "actLHebrew",          "actLTurkish",           "actLVietnamese",
};

// The user's documents folder; the home folder where there is none.
QString documentsFolder()
{
    // The location may be empty or name a folder that does not exist, and isDir is false for both,
    // so the dialogs get a folder that can be opened.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

// The helpers are built from m_pages, m_actions, m_window and m_services.engine, so those members
// must stay declared ahead of them: members are initialised in declaration order, whatever the
// order of this list.
DocumentCommands::DocumentCommands(const WindowServices &window, QLabel &imgOnline, QLabel &imgOffline,
                                   DocumentServices services, QObject *parent)
    : QObject(parent),
      m_pages(window.pages),
      m_actions(window.actions),
      m_window(window.window),
      m_services(std::move(services)),
      m_printing(new PrintCommands(m_pages, m_actions, m_window, this)),
      m_offline(new WorkOffline(m_actions, imgOnline, imgOffline, m_window, m_services.engine, this)),
      m_internetOptions(new InternetOptions(m_pages, m_actions, m_window, m_services.engine, this)),
      m_dialogFolder(documentsFolder())
{
    // No pointer is kept: the parent passed last owns the object and deletes it together with this
    // one.
    new ContentSwitches(m_pages, m_actions, m_pages.preferenceStore(), m_services.pageDownloadOptions, this);
    // Shared by the commands that need a document. actOpen goes without it, as opening a file
    // works with no page open.
    const auto documentReady = [this](QAction *action) { actDocUpdate(m_pages, action); };
    m_actions.attach(QStringLiteral("actOpen"), [this] { actOpenExecute(); });
    m_actions.attach(QStringLiteral("actSave"), [this] { actSaveExecute(); }, documentReady);
    m_actions.attach(QStringLiteral("actProperties"), [this] { actPropertiesExecute(); }, documentReady);
    m_actions.attach(QStringLiteral("actFind"), [this] { actFindExecute(); }, documentReady);
    m_actions.attach(QStringLiteral("actSource"), [this] { actSourceExecute(); }, documentReady);
    attachEditCommand("actCopy", WebBrowser::EditCopy);
    attachEditCommand("actCut", WebBrowser::EditCut);
    attachEditCommand("actPaste", WebBrowser::EditPaste);
    attachEditCommand("actSelectAll", WebBrowser::EditSelectAll);
    for (const char *name : TextSizeActions) {
        // The action is looked up once, but its data is read at each trigger, so the handler uses
        // the tag the action holds at that moment.
        QAction *action = m_actions.action(QLatin1String(name));
        m_actions.attach(QLatin1String(name), [this, action] { actZoomExecute(action->data().toInt()); },
                         [this](QAction *update) { actTSLargestUpdate(update); });
    }
    for (const char *name : EncodingActions) {
        QAction *action = m_actions.action(QLatin1String(name));
        m_actions.attach(QLatin1String(name), [this, action] { actEncodingExecute(action->data().toInt()); },
                         documentReady);
    }
}

DocumentCommands::~DocumentCommands() = default;

TfrmFind *DocumentCommands::findDialog() const
{
    return m_find;
}

TfrmProperties *DocumentCommands::propertiesDialog() const
{
    return m_properties;
}

void DocumentCommands::attachEditCommand(const char *name, WebBrowser::EditCommand command)
{
    // Edit commands ask the engine about the particular command instead of using the document
    // rule, since copying, for one, depends on the selection and not just on a document being
    // there.
    m_actions.attach(
        QLatin1String(name),
        [this, command] {
            // Asked again at execution: the selection or the active page may have changed since
            // the last update of the action.
            WebBrowser *browser = activeBrowser(m_pages);
            if (browser && browser->QueryCommandEnabled(command))
                browser->ExecCommand(command);
        },
        [this, command](QAction *action) {
            const WebBrowser *browser = activeBrowser(m_pages);
            action->setEnabled(browser && browser->QueryCommandEnabled(command));
        });
}

void DocumentCommands::actOfflineUpdate()
{
    m_offline->actOfflineUpdate();
}

void DocumentCommands::OpenFiles(const QStringList &files)
{
    for (const QString &file : files)
        m_services.openCommandTarget(file);
}

void DocumentCommands::actOpenExecute()
{
    QFileDialog dialog(&m_window, QStringLiteral("打开"), m_dialogFolder,
                       QStringLiteral("HTML Files (*.url *.htm *.html);;All Files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Hidden files are offered too, which only the toolkit's own dialog can be asked for.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Adds to the flags already set; passing QDir::Hidden alone would drop the ones that list
    // files and folders.
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after accepting, so a cancelled dialog leaves the remembered folder as it was.
    m_dialogFolder = dialog.directory().absolutePath();
    OpenFiles(dialog.selectedFiles());
}

void DocumentCommands::SaveDocument(const QString &chosenPath, const QString &chosenFilter)
{
    WebBrowser *browser = documentBrowser(m_pages);
    if (!browser || chosenPath.isEmpty())
        return;
    // The filter's position in saveFilters is the format. The third filter gives index 2, so
    // "report" is written as "report.mht", while "report.html" keeps its own extension. An
    // unrecognised filter falls back to SaveComplete.
    const WebBrowser::SaveFormat format = saveFormatOf(chosenFilter);
    browser->SaveAs(savePath(chosenPath, format), format);
}

void DocumentCommands::actSaveExecute()
{
    const WebBrowser *browser = documentBrowser(m_pages);
    if (!browser)
        return;
    // The title goes through suggestedFileName because a raw one such as "a/b" would be taken as a
    // subfolder; it is offered as "a_b".
    QFileDialog dialog(&m_window, QStringLiteral("保存网页"),
                       m_dialogFolder + QLatin1Char('/') + suggestedFileName(browser->LocationName()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(saveFilters());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_dialogFolder = dialog.directory().absolutePath();
    // The page may have changed or gone while the dialog was open: the front one is saved.
    SaveDocument(dialog.selectedFiles().value(0), dialog.selectedNameFilter());
}

void DocumentCommands::actPropertiesExecute()
{
    WebBrowser *browser = documentBrowser(m_pages);
    if (!browser)
        return;
    // A properties dialog describes the browser it was built with, so an open one is closed and
    // replaced instead of raised. The old dialog deletes itself on closing, and m_properties then
    // follows the new one.
    if (m_properties)
        m_properties->close();
    m_properties = new TfrmProperties(*browser, &m_window);
    m_properties->setAttribute(Qt::WA_DeleteOnClose);
    m_properties->open();
}

void DocumentCommands::actFindExecute()
{
    WebBrowser *browser = documentBrowser(m_pages);
    if (!browser)
        return;
    // One find dialog is kept and reused. The QPointer turns null if the dialog is destroyed, in
    // which case the next call builds another.
    if (!m_find)
        m_find = new TfrmFind(&m_window);
    // Set on each call, so a dialog left open from another page searches the one that is active
    // now.
    m_find->setTarget(browser);
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
    m_find->edtFind()->setFocus();
    m_find->edtFind()->selectAll();
}

void DocumentCommands::actSourceExecute()
{
    const WebBrowser *browser = documentBrowser(m_pages);
    if (!browser)
        return;
    const QString address = browser->LocationURL();
    const QString source = address.startsWith(ViewSourcePrefix, Qt::CaseInsensitive) ? address : ViewSourcePrefix + address;
    m_pages.NavigatePage(m_pages.OpenPage(false, true), source);
}

void DocumentCommands::actZoomExecute(int tag)
{
    WebBrowser *browser = documentBrowser(m_pages);
    if (!browser)
        return;
    // The tag is held within what the engine offers. With a range of 0 to 4, a tag of 5 becomes 4
    // and a tag of -1 becomes 0.
    const WebBrowser::ZoomRange range = browser->ZoomLevels();
    browser->SetZoom(std::max(range.smallest, std::min(tag, range.largest)));
}

void DocumentCommands::actTSLargestUpdate(QAction *action)
{
    const WebBrowser *browser = documentBrowser(m_pages);
    action->setEnabled(browser != nullptr);
    // Without a document there is no zoom to compare, so the mark stays as it was on the disabled
    // action.
    if (browser)
        action->setChecked(browser->Zoom() == action->data().toInt());
}

void DocumentCommands::actEncodingExecute(int tag)
{
    WebBrowser *browser = documentBrowser(m_pages);
    // Tags outside 1 to 15 give an empty charset, which leaves the document's encoding untouched.
    const QString charset = charsetForTag(tag);
    if (browser && !charset.isEmpty())
        browser->SetCharset(charset);
}

void DocumentCommands::backgroundStart()
{
    actOfflineUpdate();
}

void DocumentCommands::preferencesLoaded(const settings::Preferences &preferences)
{
    // Setting a mark this way does not emit triggered, unlike a click on the menu entry. A name
    // with no action is skipped.
    const std::pair<const char *, bool> checks[] = {{"actAllowPictures", preferences.ShowPictures},
                                                    {"actAllowVideos", preferences.PlayVideos},
                                                    {"actAllowSounds", preferences.PlaySounds}};
    for (const auto &[name, checked] : checks) {
        if (QAction *action = m_actions.action(QLatin1String(name)))
            action->setChecked(checked);
    }
    // One flag decides all three: the two mail entries and the web mail entry are never set
    // visible by the same value.
    const std::pair<const char *, bool> shown[] = {{"actMail", preferences.ProgramEMailClient},
                                                   {"actMailMenu", preferences.ProgramEMailClient},
                                                   {"actWebMail", !preferences.ProgramEMailClient}};
    for (const auto &[name, visible] : shown) {
        if (QAction *action = m_actions.action(QLatin1String(name)))
            action->setVisible(visible);
    }
}

} // namespace document
