#pragma once

#include <QObject>
#include <QPointer>

class InputHost;
class PageWindows;
class QKeyEvent;
class QWidget;
class TfrmPage;
namespace commands { class ActionManager; }

// The application-wide input hook: it looks at every input message from the window system
// before the widget it is aimed at, so that the main window's shortcuts hold wherever the
// focus is (also inside a page, whose engine would keep the keys), Alt menu accelerators
// reach the menu bar from a page, a click or Enter in the front page opens the pop-up
// blocker's gesture window, a wheel outside the bars puts the focus into the page, and
// hover marks left behind on tool bars are cleared.
//
// Keys are looked at only inside the main window: dialogs and pop-up menus keep their own.
// The drop-down list of a combo box counts as the box.
class AppEvents : public QObject
{
    Q_OBJECT
public:
    // Installs itself on the application until it is destroyed.
    AppEvents(QWidget &mainWindow, InputHost &host, PageWindows &pages,
              commands::ActionManager &actions, QObject *parent = nullptr);
    ~AppEvents() override;

    // The hook: true when the message is handled and must not be delivered.
    bool AppEventsMessage(QObject *receiver, QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QWidget *target, QKeyEvent *event);
    bool shortcutOverride(QWidget *target, QKeyEvent *event);
    void wheel(QWidget *target);
    void buttonUp(QWidget *target);
    bool insideMainWindow(const QWidget *widget) const;
    // The command named, run through its action once its state is up to date: a command
    // that is disabled, or that no feature has taken on yet, does nothing.
    void runCommand(const QString &name);
    void openMenu(int key);
    void sendToPage(TfrmPage *page, QKeyEvent *event);

    QWidget &m_mainWindow;
    InputHost &m_host;
    PageWindows &m_pages;
    commands::ActionManager &m_actions;
    // A key press nobody takes travels on to its target's parents; it is still the one
    // message. Its way ends with the next other message from the window system.
    const QEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyTarget;
};
