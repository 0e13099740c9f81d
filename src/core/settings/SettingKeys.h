#pragma once

// Every key of pomelo.ini with its default, written once. Booleans are stored as "yes" and
// "否", integers as decimal text. The layout keys default to sizes derived from the screen
// (its width and height when the key is read; divisions are integer divisions).
namespace settings {

struct BoolKey
{
    const char *name;
    bool defaultValue;
};

struct IntKey
{
    const char *name;
    int defaultValue;
};

struct TextKey
{
    const char *name;
    const char *defaultValue; // UTF-8
};

struct ScreenKey
{
    const char *name;
    int (*defaultFor)(int screenWidth, int screenHeight);
};

namespace keys {

// Main window layout.
inline constexpr ScreenKey Left{"Left", [](int sw, int) { return sw / 10; }};
inline constexpr ScreenKey Top{"Top", [](int, int sh) { return sh / 10; }};
inline constexpr ScreenKey Height{"Height", [](int, int sh) { return sh - 2 * (sh / 10); }};
inline constexpr ScreenKey Width{"Width", [](int sw, int) { return sw - 2 * (sw / 10); }};
inline constexpr BoolKey Maximized{"Maximized", true};

// Bars.
inline constexpr BoolKey ButtonsBar{"ButtonsBar", true};
inline constexpr BoolKey AddressBar{"AddressBar", true};
inline constexpr BoolKey Linksbar{"Linksbar", false};
inline constexpr BoolKey TabsBar{"TabsBar", true};
inline constexpr BoolKey StatusBar{"StatusBar", true};

// Side bar.
inline constexpr BoolKey SideBar{"SideBar", false};
inline constexpr BoolKey SearchBand{"SearchBand", false};
inline constexpr BoolKey FavoritesBand{"FavoritesBand", false};
inline constexpr BoolKey HistoryBand{"HistoryBand", false};

// Start and exit.
inline constexpr BoolKey CheckDefault{"CheckDefault", true};
inline constexpr BoolKey ShowTips{"ShowTips", true};
inline constexpr BoolKey ProperlyClosed{"ProperlyClosed", true};
inline constexpr BoolKey StartsWithHomePage{"StartsWithHomePage", true};
inline constexpr IntKey ActionWhenExit{"ActionWhenExit", 0};

// Pages and tabs.
inline constexpr BoolKey OpenMax{"OpenMax", true};
inline constexpr IntKey DefaultNewPage{"DefaultNewPage", 1};
inline constexpr BoolKey NewFavorite{"NewFavorite", false};
inline constexpr BoolKey NewHistory{"NewHistory", false};
inline constexpr BoolKey NewAddress{"NewAddress", false};
inline constexpr BoolKey MClickClose{"MClickClose", true};
inline constexpr BoolKey LDbClickClose{"LDbClickClose", true};
inline constexpr BoolKey EnableRecentPages{"EnableRecentPages", true};

// Pop-up blocker.
inline constexpr BoolKey StopAutoPopup{"StopAutoPopup", true};
inline constexpr BoolKey PopupForeground{"PopupForeground", true};

// Page content.
inline constexpr BoolKey WebPageAutoComplete{"WebPageAutoComplete", true};
inline constexpr BoolKey ShowPictures{"ShowPictures", true};
inline constexpr BoolKey PlayVideos{"PlayVideos", true};
inline constexpr BoolKey PlaySounds{"PlaySounds", true};
inline constexpr BoolKey EnableActiveX{"EnableActiveX", true};
inline constexpr BoolKey EnableScripts{"EnableScripts", true};
inline constexpr BoolKey EnableJavaApplets{"EnableJavaApplets", true};

// The languages that pages are asked for, as the HTTP Accept-Language header lists them.
inline constexpr TextKey AcceptLanguages{"AcceptLanguages", "zh-CN,zh"};

// The search service: host, optionally with ":port", of its web search and its image search.
inline constexpr TextKey SearchWebHost{"SearchWebHost", "www.google.com"};
inline constexpr TextKey SearchImageHost{"SearchImageHost", "images.google.com"};

// Tray icon.
inline constexpr BoolKey EnableTrayIcon{"EnableTrayIcon", true};
inline constexpr BoolKey MinimizeToTray{"MinimizeToTray", false};
inline constexpr BoolKey CloseToTray{"CloseToTray", true};

// Mail.
inline constexpr BoolKey ProgramEMailClient{"ProgramEMailClient", true};
inline constexpr TextKey EMailClient{"EMailClient", "msimn.exe"};

// Clearing on exit. "ClearCoockies" is spelled so everywhere.
inline constexpr BoolKey AlwaysClearWhenExit{"AlwaysClearWhenExit", false};
inline constexpr BoolKey ClearAddress{"ClearAddress", false};
inline constexpr BoolKey ClearRecent{"ClearRecent", false};
inline constexpr BoolKey ClearPasswords{"ClearPasswords", false};
inline constexpr BoolKey ClearCoockies{"ClearCoockies", false};
inline constexpr BoolKey ClearHistory{"ClearHistory", false};
inline constexpr BoolKey ClearTemp{"ClearTemp", false};

} // namespace keys
} // namespace settings
