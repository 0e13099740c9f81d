#pragma once

namespace settings { struct Preferences; }

namespace privacy {

// Which traces one clearing erases; they go in the order of the fields.
struct ClearItems
{
    bool typedAddresses = false;
    bool recentPages = false;
    bool savedPasswords = false;
    bool cookies = false;
    bool history = false;
    bool temporaryFiles = false;

    bool any() const;
    bool operator==(const ClearItems &) const = default;
};

// What the end of the program clears: the switched-on items, and none at all while the master
// switch is off.
ClearItems exitClearItems(const settings::Preferences &preferences);

} // namespace privacy
