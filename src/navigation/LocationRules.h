#pragma once

class QAction;
class TfrmPage;

// Enabling rules for the commands that act on a page's location, shared by the page,
// favorites, links and mail commands.
namespace navigation {

// actURLRUpdate: for the active page (null when no page is open).
void actURLRUpdate(QAction *action, const TfrmPage *activePage);
// actCURLUpdate: for the page under the tab context menu (null when none).
void actCURLUpdate(QAction *action, const TfrmPage *contextPage);

} // namespace navigation
