#include "PrivacyCommands.h"

#include "Erasing.h"
#include "core/commands/ActionManager.h"
#include "core/texts/SharedTexts.h"
#include "pages/browser/EngineServices.h"
#include "pages/saved/RecentPages.h"
#include "pages/saved/WriteReport.h"
#include "platform/MessageBox.h"
#include "platform/WriteFailure.h"
#include "platform/history/UrlHistoryStore.h"

namespace privacy {

namespace {


} // namespace

PrivacyCommands::PrivacyCommands(commands::ActionManager &actions, QWidget &window, EngineServices &engine,
                                 const QString &appFolder, QObject *parent)
    : QObject(parent), m_window(window), m_engine(engine), m_appFolder(appFolder)
{
    const auto attach = [&](const char *name, const char *question, ClearItems items, const char *done = nullptr) {
        actions.attach(QLatin1String(name), [this, question = QString::fromUtf8(question), items,
                                             done = QString::fromUtf8(done)] {
            if (ask(question) && Erase(items) && !done.isEmpty())
                tell(done);
        });
    };
    attach("actClearTypedAddress", "你确定你要清除所有的键入地址吗？", {.typedAddresses = true});
    attach("actClearACPW", "你确定你要清除所有的自动完成口令吗？", {.savedPasswords = true});
    attach("actClearCookies", "你确定你要清除所有的cookies吗？", {.cookies = true});
    attach("actClearHistory", "你确定你要清除访问网站的历史记录吗？", {.history = true});
    attach("actClearTemp", "你确定你要删除所有的internet临时文件吗？", {.temporaryFiles = true},
           "所有的internet临时文件已被删除");
}

bool PrivacyCommands::Erase(const ClearItems &items)
{
    if (items.typedAddresses) {
        EraseTypedAddresses();
        emit typedAddressesErased();
    }
    if (items.recentPages) {
        saved::reportWrite(saved::RecentPages(m_appFolder).EmptyRecentsFile());
        emit recentsFileEmptied();
    }
    if (items.savedPasswords)
        EraseSavedPasswords();
    if (items.cookies)
        EraseCookies(m_engine);
    if (items.history) {
        if (!EraseHistory(m_engine)) {
            platform::messageBox(texts::ApplicationTitle, platform::writeFailureText(m_engine.history().filePath()),
                                 platform::MessageIcon::Error, platform::MessageButtons::Ok, &m_window);
            return false;
        }
        emit historyErased();
    }
    if (items.temporaryFiles)
        EraseTemporaryFiles(m_engine);
    return true;
}

void PrivacyCommands::ClearOnExit()
{
    Erase(m_onExit);
}

void PrivacyCommands::preferencesLoaded(const settings::Preferences &preferences)
{
    m_onExit = exitClearItems(preferences);
}

void PrivacyCommands::closing()
{
    ClearOnExit();
}

bool PrivacyCommands::ask(const QString &question)
{
    return platform::messageBox(texts::ApplicationTitle, question, platform::MessageIcon::Question,
                                platform::MessageButtons::YesNo, &m_window)
           == platform::MessageAnswer::Yes;
}

void PrivacyCommands::tell(const QString &text)
{
    platform::messageBox(texts::ApplicationTitle, text, platform::MessageIcon::Information, platform::MessageButtons::Ok,
                         &m_window);
}

} // namespace privacy
