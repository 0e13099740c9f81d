#pragma once

#include "ClearItems.h"
#include "core/parts/FeaturePart.h"

#include <QObject>
#include <QString>

class EngineServices;
class QWidget;
namespace commands { class ActionManager; }

namespace privacy {

// The commands of the Tools menu's "清除记录(&C)" that erase browsing traces, each after a
// question; the clearing of the options page's checked items; and the clearing at the end of
// the program as the last loaded options ask for it. The recent-pages command belongs to the
// recent-pages menu.
class PrivacyCommands : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    PrivacyCommands(commands::ActionManager &actions, QWidget &window, EngineServices &engine,
                    const QString &appFolder, QObject *parent = nullptr);

    // Erases the items in their order, without a question. When the history file refuses the
    // clearing, the user is told and nothing after it runs: false then.
    bool Erase(const ClearItems &items);
    // Clears what the last loaded options switch on for the end of the program.
    void ClearOnExit();

    void preferencesLoaded(const settings::Preferences &preferences) override;
    // The open pages were dealt with and the recent pages written: the exit clearing runs now.
    void closing() override;

signals:
    // The typed-address list was erased: the address box reads it again.
    void typedAddressesErased();
    // recents.dat was emptied; the in-memory recent list keeps its entries until it is read again.
    void recentsFileEmptied();
    // The history was erased: the history band reads it again.
    void historyErased();

private:
    bool ask(const QString &question);
    void tell(const QString &text);

    QWidget &m_window;
    EngineServices &m_engine;
    const QString m_appFolder;
    ClearItems m_onExit;
};

} // namespace privacy
