#include "HelpCommands.h"

#include <QAction>
#include <QFileInfo>

#include "TfrmAbout.h"
#include "TfrmCheckNew.h"
#include "TfrmDonate.h"
#include "TfrmTips.h"
#include "core/commands/ActionManager.h"
#include "core/settings/Settings.h"
#include "core/texts/SharedTexts.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"

namespace help {

HelpCommands::HelpCommands(const WindowServices &window, PageWindows::BrowserFactory createBrowser,
                           const QString &site, QObject *parent)
    : QObject(parent), m_window(window), m_createBrowser(std::move(createBrowser)), m_site(site)
{
    commands::ActionManager &actions = m_window.actions;
    actions.attach(QStringLiteral("actHelp"), [this] { actHelpExecute(); });
    actions.attach(QStringLiteral("actTips"), [this] { actTipsExecute(); });
    actions.attach(QStringLiteral("actDonate"), [this] { actDonateExecute(); });
    actions.attach(QStringLiteral("actPOMELOHOME"), [this] { actPOMELOHOMEExecute(); });
    actions.attach(QStringLiteral("actCheckNew"), [this] { actCheckNewExecute(); });
    actions.attach(QStringLiteral("actComments"), [this] { actCommentsExecute(); });
    actions.attach(QStringLiteral("actAbout"), [this] { actAboutExecute(); });
}

void HelpCommands::askAtStart()
{
    if (settings::ReadSetting(settings::keys::ShowTips))
        m_window.actions.action(QStringLiteral("actTips"))->trigger();
}

void HelpCommands::actHelpExecute()
{
    const QString helpFile = settings::AppFolder() + QStringLiteral("pomelo.chm");
    // Opening a file that is not there would do nothing at all; the user is told instead.
    if (!QFileInfo(helpFile).isFile()) {
        platform::messageBox(texts::ApplicationTitle, QStringLiteral("找不到帮助文件“%1”。").arg(helpFile),
                             platform::MessageIcon::Information, platform::MessageButtons::Ok, &m_window.window);
        return;
    }
    platform::shellOpen(helpFile);
}

void HelpCommands::actTipsExecute()
{
    TfrmTips(&m_window.window).exec();
}

void HelpCommands::actDonateExecute()
{
    TfrmDonate(m_window.pages, &m_window.window).exec();
}

void HelpCommands::actPOMELOHOMEExecute()
{
    m_window.pages.NavigatePage(m_window.pages.OpenPage(false, true), homePageAddress(m_site));
}

void HelpCommands::actCheckNewExecute()
{
    TfrmCheckNew(m_createBrowser, m_window.pages, m_site, TfrmCheckNew::DefaultBound, &m_window.window).exec();
}

void HelpCommands::actCommentsExecute()
{
    platform::shellOpen(commentsMailText());
}

void HelpCommands::actAboutExecute()
{
    TfrmAbout about(&m_window.window);
    about.setSplashMode(false);
    about.exec();
}

} // namespace help
