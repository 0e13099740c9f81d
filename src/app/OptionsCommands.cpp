/*
 * Opens the options dialog for two commands, which differ only in the category they pass, and
 * gives it a bundle of callbacks rather than the parts themselves. The callbacks that register or
 * restore associations report through one warning about an unwritten desktop path, limited to one
 * box per dialog run. The callbacks keep references to the window's services and to the erasing
 * part, so both must outlive this object.
 */
#include "OptionsCommands.h"

#include "core/commands/ActionManager.h"
#include "core/settings/PreferenceStore.h"
#include "core/texts/SharedTexts.h"
#include "options/OptionsPages.h"
#include "options/TfrmOptions.h"
#include "pages/browser/WebBrowser.h"
#include "platform/MessageBox.h"
#include "platform/association/Association.h"
#include "privacy/Erasing.h"
#include "privacy/PrivacyCommands.h"
#include "ui/document/DocumentReady.h"

#include <utility>

OptionsCommands::OptionsCommands(const WindowServices &services, privacy::PrivacyCommands &erasing,
                                 std::function<void()> reloadTypedAddresses)
    : QObject(&services.window),
      m_window(services.window),
      m_services{
          services.preferences.values(),
          services.actions.ilMain(),
          [&pages = services.pages]() -> std::optional<QString> {
              // No document browser gives nullopt, which stays distinct from a page whose address
              // is empty.
              if (const WebBrowser *browser = document::documentBrowser(pages))
                  return browser->LocationURL();
              return std::nullopt;
          },
          [](association::HandledClass handled) { return association::IsAssociated(handled); },
          [this](association::HandledClass handled) {
              tellDesktopUnwritten(association::RegisterAssociation(handled).desktopUnwritten);
          },
          [this](association::HandledClass handled) {
              tellDesktopUnwritten(association::RestoreAssociation(handled).desktopUnwritten);
          },
          [this] { tellDesktopUnwritten(association::RegisterDefaultBrowser().desktopUnwritten); },
          [] { privacy::EraseSavedPasswords(); },
          [&erasing](const privacy::ClearItems &ticked) { return erasing.Erase(ticked); },
          [&preferences = services.preferences] { preferences.load(); },
          std::move(reloadTypedAddresses),
      }
{
    services.actions.attach(QStringLiteral("actPOMELOOptions"), [this] { show(0); });
    services.actions.attach(QStringLiteral("actCustomizeTrayIcon"), [this] { show(options::TrayIconCategory); });
}

void OptionsCommands::show(int category)
{
    // Reset on each opening, so that a failure in a later run is reported again.
    m_toldDesktopUnwritten = false;
    options::showOptions(&m_window, m_services, category);
}

void OptionsCommands::tellDesktopUnwritten(const QString &path)
{
    // The empty path is tested first, so a success does not use up the one warning. The exchange
    // returns the old flag: false at the first failure, true at the next.
    if (path.isEmpty() || std::exchange(m_toldDesktopUnwritten, true))
        return;
    platform::messageBox(texts::ApplicationTitle, association::desktopUnwrittenText(path),
                         platform::MessageIcon::Warning, platform::MessageButtons::Ok, &m_window);
}
