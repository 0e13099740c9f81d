#pragma once

#include "core/parts/FeaturePart.h"
#include "pages/window/WindowServices.h"

#include <QObject>
#include <QPointer>

#include "HotItems.h"

class PageWindows;
class PopupBlocker;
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
class AppEvents : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // Installs itself on the application until it is destroyed. pnlTop holds the menus and
    // bars, which a mouse wheel leaves alone; addressBox is the address bar's box.
    AppEvents(const WindowServices &services, PopupBlocker &popups, QWidget &pnlTop, QWidget &addressBox,
              QObject *parent = nullptr);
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
    QWidget *keyPlace(QWidget *target) const;
    // The command named, run through its action once its state is up to date: a command
    // that is disabled, or that no feature has taken on yet, does nothing.
    void runCommand(const QString &name);
    void openMenu(int key);
    void sendToPage(TfrmPage *page, QKeyEvent *event);

    QWidget &m_mainWindow;
    PageWindows &m_pages;
    PopupBlocker &m_popups;
    commands::ActionManager &m_actions;
    QWidget &m_pnlTop;
    QWidget &m_addressBox;
    input::HotItems m_hotItems;
    // A key press nobody takes travels on to its target's parents; it is still the one
    // message. Its way ends with the next other message from the window system.
    const QEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyTarget;
};
