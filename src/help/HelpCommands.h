#pragma once

#include <QObject>

#include "SiteAddresses.h"
#include "core/parts/FeaturePart.h"
#include "pages/window/PageWindows.h"
#include "pages/window/WindowServices.h"

namespace help {

// The help menu's commands: the help file, the tips, the donation, the product's home page,
// the update check, the comments mail and the about picture. Constructing it attaches them.
class HelpCommands : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // createBrowser gives the update check its hidden control; `site` is the product's web site.
    HelpCommands(const WindowServices &window, PageWindows::BrowserFactory createBrowser,
                 const QString &site = ProductSiteHost, QObject *parent = nullptr);

    // At start, the tips show through their command unless the user turned them off.
    void askAtStart() override;

private:
    void actHelpExecute();
    void actTipsExecute();
    void actDonateExecute();
    void actPOMELOHOMEExecute();
    void actCheckNewExecute();
    void actCommentsExecute();
    void actAboutExecute();

    WindowServices m_window;
    PageWindows::BrowserFactory m_createBrowser;
    QString m_site;
};

} // namespace help
