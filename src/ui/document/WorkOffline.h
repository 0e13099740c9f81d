#pragma once

#include <QObject>

#include <optional>

class EngineServices;
class QLabel;
namespace commands { class ActionManager; }

namespace document {

// The stored work-offline value read as the state: offline only for a whole number other
// than 0; a missing or unreadable value means online.
bool offlineFromValue(const std::optional<QString> &value);

// The work-offline state of the whole program, kept in the registry store where other
// programs may change it too. While it says offline, pages fetch nothing from the network.
// Owns actOffline and shows the state on the status bar.
class WorkOffline : public QObject
{
    Q_OBJECT
public:
    // imgOnline and imgOffline are the status bar's two pictures of the state. Refreshes
    // itself whenever window is activated.
    WorkOffline(commands::ActionManager &actions, QLabel &imgOnline, QLabel &imgOffline, QWidget &window,
                EngineServices &engine, QObject *parent = nullptr);

    static bool IsWorkOffline();
    static void SetWorkOffline(bool offline);

    void actOfflineExecute();
    // Brings the command's check mark, the indicator and the request filter to the stored state.
    void actOfflineUpdate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    commands::ActionManager &m_actions;
    QLabel &m_imgOnline;
    QLabel &m_imgOffline;
    EngineServices &m_engine;
};

} // namespace document
