#include "LocationRules.h"

#include "pages/window/TfrmPage.h"

#include <QAction>

namespace navigation {

void actURLRUpdate(QAction *action, const TfrmPage *activePage)
{
    action->setEnabled(reportsLocation(activePage));
}

void actCURLUpdate(QAction *action, const TfrmPage *contextPage)
{
    action->setEnabled(reportsLocation(contextPage));
}

} // namespace navigation
