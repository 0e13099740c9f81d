#pragma once

#include <QObject>

class EngineServices;
class QLabel;
namespace commands { class ActionManager; }

namespace document {

// The work-offline command over the program's stored state (browser/OfflineState). While it
// says offline, pages fetch nothing from the network. Owns actOffline and shows the state on
// the status bar; the offline page's link may go online too, and the command follows.
class WorkOffline : public QObject
{
    Q_OBJECT
public:
    // imgOnline and imgOffline are the status bar's two pictures of the state. Reads the
    // stored state again whenever window is activated.
    WorkOffline(commands::ActionManager &actions, QLabel &imgOnline, QLabel &imgOffline, QWidget &window,
                EngineServices &engine, QObject *parent = nullptr);

    static bool IsWorkOffline();
    static void SetWorkOffline(bool offline);

    void actOfflineExecute();
    // Reads the stored state again, for a change made by another program, and brings the
    // command's check mark, the indicator and the request filter to it.
    void actOfflineUpdate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState(bool offline);

    commands::ActionManager &m_actions;
    QLabel &m_imgOnline;
    QLabel &m_imgOffline;
    EngineServices &m_engine;
};

} // namespace document
