#pragma once

class TfrmPage;
class WebBrowser;

// What decides a page's requests for new windows, and the user input that decides them.
class NewWindowGate
{
public:
    virtual ~NewWindowGate() = default;

    // A page asks for a new window: a permitted request gets a new page, whose control is
    // handed back in target; a refused one sets cancel.
    virtual void WBNewWindow2(TfrmPage *page, WebBrowser **target, bool *cancel) = 0;
    // A navigation completed or a page came to the front: a click's gesture has been used up.
    virtual void EndGestureWindow() = 0;
    // A page's context menu is about to show.
    virtual void setContextMenuShown() = 0;
};
