#pragma once

#include <QString>

// The pop-up blocker's decisions, without windows.
namespace popup {

// What is known about a page's request for a new window when it arrives.
struct NewWindowRequest
{
    bool pageIgnoresEvents = false; // the page is closing, or every page is
    bool pageIsActive = false;      // the page is the front page
    bool stopAutoPopup = true;      // the blocker is on
    bool userGesture = false;       // the gesture window is open
    bool contextMenuShown = false;  // the page's own context menu was opened
};

// A request is the user's only from the front page, during a gesture or from its context
// menu. With the blocker off, every request of a page that is not closing is permitted.
bool permitsNewWindow(const NewWindowRequest &request);

// The counter's caption after one more refusal: the number the caption holds (blanks
// around it ignored, anything else read as 0) plus one, followed by one blank.
QString nextBlockedCaption(const QString &caption);

} // namespace popup
