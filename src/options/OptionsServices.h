#pragma once

#include "platform/association/HandledClass.h"
#include "privacy/ClearItems.h"

#include <QString>

#include <functional>
#include <optional>

namespace commands { class ImageList; }
namespace settings { struct Preferences; }

namespace options {

// What the options dialog asks of the main window and of the parts that own the work. The
// dialog keeps the settings, the home page, the typed addresses and recents.dat itself.
struct OptionsServices
{
    // The main window's copy of the settings, from its last load.
    const settings::Preferences &preferences;
    // The main window's command images: the categories' and the recent pages' icons.
    const commands::ImageList &ilMain;
    // The active page's address; nothing when no page is open or it holds no document.
    std::function<std::optional<QString>()> activePageAddress;
    std::function<bool(association::HandledClass)> isAssociated;
    std::function<void(association::HandledClass)> registerAssociation;
    std::function<void(association::HandledClass)> restoreAssociation;
    std::function<void()> registerDefaultBrowser;
    std::function<void()> eraseSavedPasswords;
    // Erases the ticked items in order; false when it stopped on a failure it has reported.
    std::function<bool(const privacy::ClearItems &)> clearChecked;
    // The main window reads the settings again and applies them.
    std::function<void()> loadPreferences;
    // The main window's address box reads the typed addresses again.
    std::function<void()> reloadTypedAddresses;
};

} // namespace options
