#include "OptionsCommands.h"

#include "TfrmPomeloMain.h"
#include "core/commands/ActionManager.h"
#include "core/texts/SharedTexts.h"
#include "navigation/AddressBar.h"
#include "options/OptionsPages.h"
#include "options/TfrmOptions.h"
#include "pages/browser/WebBrowser.h"
#include "platform/MessageBox.h"
#include "platform/association/Association.h"
#include "privacy/Erasing.h"
#include "privacy/PrivacyCommands.h"
#include "ui/document/DocumentReady.h"

#include <utility>

OptionsCommands::OptionsCommands(TfrmPomeloMain &window, privacy::PrivacyCommands &erasing)
    : QObject(&window),
      m_window(window),
      m_services{
          window.Preferences,
          window.amMain().ilMain(),
          [&window]() -> std::optional<QString> {
              if (const WebBrowser *browser = document::documentBrowser(window.pageWindows()))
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
          [&window] { window.LoadPreferences(); },
          [&window] { window.addressBar().ReloadTypedAddresses(); },
      }
{
    commands::ActionManager &actions = window.amMain();
    actions.attach(QStringLiteral("actPOMELOOptions"), [this] { show(0); });
    actions.attach(QStringLiteral("actCustomizeTrayIcon"), [this] { show(options::TrayIconCategory); });
}

void OptionsCommands::show(int category)
{
    m_toldDesktopUnwritten = false;
    options::showOptions(&m_window, m_services, category);
}

void OptionsCommands::tellDesktopUnwritten(const QString &path)
{
    if (path.isEmpty() || std::exchange(m_toldDesktopUnwritten, true))
        return;
    platform::messageBox(texts::ApplicationTitle, association::desktopUnwrittenText(path),
                         platform::MessageIcon::Warning, platform::MessageButtons::Ok, &m_window);
}
