/*
 * Runs one Internet options dialog at a time and carries its answers back to the program. Opening
 * fills it from the stored start page, the current address and the marks of the content actions.
 * Its delete and clear requests reach the engine at once, even if the dialog is cancelled later,
 * while the home page and content boxes wait for acceptance and go through apply.
 */
#include "InternetOptions.h"

#include <QAction>
#include "DocumentReady.h"
#include "TfrmInternetOptions.h"
#include "pages/browser/EngineServices.h"
#include "pages/browser/WebBrowser.h"
#include "platform/RegistryStore.h"
#include "core/commands/ActionManager.h"

namespace document {

namespace {

const QString MainKey = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main");
const QString StartPageValue = QStringLiteral("Start Page");

// The order must match the pictures, videos, sounds order used both when the dialog is filled and
// in apply, which pair names and boxes by index.
const char *const ContentActions[] = {"actAllowPictures", "actAllowVideos", "actAllowSounds"};

} // namespace

QString StartPage()
{
    // A value that cannot be read comes back as an empty string, so callers need no separate case
    // for it.
    return platform::RegistryStore(platform::Hive::CurrentUser).readValue(MainKey, StartPageValue).value_or(QString());
}

void SetStartPage(const QString &address)
{
    platform::RegistryStore(platform::Hive::CurrentUser).writeValuesQueued(MainKey, {{StartPageValue, address}});
}

InternetOptions::InternetOptions(PageWindows &pages, commands::ActionManager &actions, QWidget &window,
                                 EngineServices &engine, QObject *parent)
    : QObject(parent), m_pages(pages), m_actions(actions), m_window(window), m_engine(engine)
{
    m_actions.attach(QStringLiteral("actInternetOptions"), [this] { actInternetOptionsExecute(); });
}

TfrmInternetOptions *InternetOptions::dialog() const
{
    return m_dialog;
}

void InternetOptions::actInternetOptionsExecute()
{
    // A second command brings the open dialog forward, keeping whatever has been entered in it.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // An action that is not found counts as unchecked.
    const auto checked = [this](const char *name) {
        const QAction *action = m_actions.action(QLatin1String(name));
        return action && action->isChecked();
    };
    // Null without a document, in which case the dialog gets an empty current address.
    const WebBrowser *current = documentBrowser(m_pages);
    m_dialog = new TfrmInternetOptions(StartPage(), current ? current->LocationURL() : QString(),
                                       {checked(ContentActions[0]), checked(ContentActions[1]), checked(ContentActions[2])},
                                       &m_window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The engine's stores are shared by every page of the program.
    connect(m_dialog, &TfrmInternetOptions::deleteCookiesRequested, this, [this] { m_engine.deleteAllCookies(); });
    connect(m_dialog, &TfrmInternetOptions::deleteFilesRequested, this, [this] { m_engine.clearHttpCache(); });
    connect(m_dialog, &TfrmInternetOptions::clearHistoryRequested, this, [this] { m_engine.clearHistory(); });
    connect(m_dialog, &QDialog::accepted, this, &InternetOptions::apply);
    m_dialog->open();
}

void InternetOptions::apply()
{
    if (!m_dialog)
        return;
    // An unchanged home page causes no registry write.
    if (m_dialog->homePage() != StartPage())
        SetStartPage(m_dialog->homePage());
    const TfrmInternetOptions::Content content = m_dialog->content();
    const bool wanted[] = {content.pictures, content.videos, content.sounds};
    // Triggering a checkable action flips its mark, so it must happen only where mark and box
    // differ. With marks on, off, on and all three boxes ticked, just index 1, actAllowVideos, is
    // triggered; triggering the others would switch them off.
    for (int i = 0; i < 3; ++i) {
        QAction *action = m_actions.action(QLatin1String(ContentActions[i]));
        if (action && action->isChecked() != wanted[i])
            action->trigger();
    }
}

} // namespace document
