#pragma once

#include <span>

// The menu bars, tool bars and pop-up menus of the main window, as data: each bar is a
// flat list of items in display order, each with its depth in the bar's tree (0 for a
// top-level item; an item followed by deeper items opens them as its sub-menu or
// drop-down). ActionManager builds the widgets from it.
namespace commands {

enum class BarKind { MenuBar, ToolBar };

enum ItemFlag : unsigned {
    IconOnly = 1,    // a tool button that shows only its image
    HiddenItem = 2,  // not shown at start
};

inline constexpr char kSeparator[] = "-";

struct ItemSpec {
    int depth;
    const char *caption;          // the item's own caption; nullptr shows the action's; kSeparator
    const char *action = nullptr; // the command it carries, if any
    int image = -1;               // position in the command images, -1 for none
    unsigned flags = 0;           // ItemFlag bits
    const char *name = nullptr;   // name a Part looks the item up by
};

struct BarSpec {
    const char *name;
    BarKind kind;
    const char *title;            // the bar's own caption, if any
    std::span<const ItemSpec> items;
};

// The action bars in the manager's order.
std::span<const BarSpec> actionBarLayout();

} // namespace commands
