#pragma once

#include <functional>

// What a page window needs of the window around it that the page list cannot tell. The page
// never looks up its main window; the main window gives this once, at its construction.
struct PageHost
{
    // The user is typing in the address box: a page leaves the text alone.
    std::function<bool()> addressTyping;
    // The width of the bars above the page area: a page opened behind is moved out of sight
    // beyond it.
    std::function<int()> topPanelWidth;
};
