#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace commands { class ImageList; }
namespace settings { struct Preferences; }

namespace options {

// The file types and URL schemes Pomelo can be the handler of, in the order they are checked,
// registered and restored.
enum class AssociationClass { WebFiles, InternetShortcuts, Http, Https, Ftp };

inline constexpr AssociationClass AssociationClasses[] = {
    AssociationClass::WebFiles, AssociationClass::InternetShortcuts, AssociationClass::Http,
    AssociationClass::Https, AssociationClass::Ftp};

// The ticked boxes of "清除工具"; the erasing runs in this order.
struct ClearItems
{
    bool typedAddresses = false;
    bool recentPages = false;
    bool savedPasswords = false;
    bool cookies = false;
    bool history = false;
    bool temporaryFiles = false;
};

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
    std::function<bool(AssociationClass)> isAssociated;
    std::function<void(AssociationClass)> registerAssociation;
    std::function<void(AssociationClass)> restoreAssociation;
    std::function<void()> registerDefaultBrowser;
    std::function<void()> eraseSavedPasswords;
    // Erases the ticked items in order; false when it stopped on a failure it has reported.
    std::function<bool(const ClearItems &)> clearChecked;
    // The main window reads the settings again and applies them.
    std::function<void()> loadPreferences;
    // The main window's address box reads the typed addresses again.
    std::function<void()> reloadTypedAddresses;
};

} // namespace options
