#include "MailCommands.h"

#include "SendLinkText.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"
#include "core/settings/Preferences.h"
#include "pages/browser/WebBrowser.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "platform/ShellOpen.h"

#include <QAction>

namespace mail {

MailCommands::MailCommands(const WindowServices &services, QObject *parent)
    : QObject(parent), m_services(services)
{
    commands::ActionManager &actions = m_services.actions;
    const auto stripToolBar = [this](QAction *) { actMailUpdate(); };
    actions.attach(QStringLiteral("actMail"), [this] { actMailExecute(); }, stripToolBar);
    actions.attach(QStringLiteral("actReadMail"), [this] { actMailExecute(); });
    actions.attach(QStringLiteral("actNewMessage"), [this] { actNewMessageExecute(); });
    actions.attach(QStringLiteral("actSendLink"), [this] { actSendLinkExecute(); },
                   [this](QAction *action) { actSendLinkUpdate(action); });
    actions.attach(QStringLiteral("actWebMail"), [this] { actWebMailExecute(); }, stripToolBar);
}

void MailCommands::actMailExecute()
{
    platform::shellOpen(m_services.pages.preferences().EMailClient);
}

void MailCommands::actNewMessageExecute()
{
    platform::shellOpen(QStringLiteral("mailto:"));
}

void MailCommands::actSendLinkExecute()
{
    const TfrmPage *page = m_services.pages.activePage();
    if (!reportsLocation(page))
        return;
    platform::shellOpen(SendLinkText(page->WB()->LocationURL(), page->WB()->LocationName()));
}

void MailCommands::actSendLinkUpdate(QAction *action)
{
    action->setEnabled(reportsLocation(m_services.pages.activePage()));
}

void MailCommands::actWebMailExecute()
{
    PageWindows &pages = m_services.pages;
    pages.NavigatePage(pages.OpenPage(false, true), pages.preferences().EMailClient);
}

void MailCommands::actMailUpdate()
{
    commands::StripToolBarAccelerators(m_services.actions.MainToolBar());
}

} // namespace mail
