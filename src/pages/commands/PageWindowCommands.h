#pragma once

class TfrmPage;

// The window commands sent to a page: maximize, minimize and restore as the page handles them
// (its own maximized state), and close. They are posted, so each takes effect after the
// command that sent it has returned; a page that has gone or started closing by then is left
// alone.
namespace pagecommands {

void postMaximize(TfrmPage *page);
void postMinimize(TfrmPage *page);
void postRestore(TfrmPage *page);
void postClose(TfrmPage *page);

} // namespace pagecommands
