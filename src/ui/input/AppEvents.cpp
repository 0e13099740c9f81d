#include "AppEvents.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "EditCommands.h"
#include "pages/popup/PopupBlocker.h"
#include "KeyRules.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "core/commands/ActionManager.h"
#include "core/commands/Command.h"

namespace {

bool isInside(const QWidget *widget, const QWidget *container)
{
    return container && (widget == container || container->isAncestorOf(widget));
}

} // namespace

AppEvents::AppEvents(const WindowServices &services, PopupBlocker &popups, QWidget &pnlTop, QWidget &addressBox,
                     QObject *parent)
    : QObject(parent),
      m_mainWindow(services.window),
      m_pages(services.pages),
      m_popups(popups),
      m_actions(services.actions),
      m_pnlTop(pnlTop),
      m_addressBox(addressBox),
      m_hotItems(services.actions)
{
    qApp->installEventFilter(this);
}

AppEvents::~AppEvents()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool AppEvents::eventFilter(QObject *watched, QEvent *event)
{
    return AppEventsMessage(watched, event) || QObject::eventFilter(watched, event);
}

bool AppEvents::AppEventsMessage(QObject *receiver, QEvent *event)
{
    // Before a key press comes the question whether some shortcut claims it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *target = qobject_cast<QWidget *>(receiver);
        if (!target)
            return false;
        QWidget *place = keyPlace(target);
        return insideMainWindow(place) && shortcutOverride(place, static_cast<QKeyEvent *>(event));
    }
    // The toolkit itself tells a widget that the pointer entered it.
    if (event->type() == QEvent::Enter) {
        m_hotItems.entered(receiver);
        return false;
    }
    // Only what comes from the window system: not the copies that widgets send on.
    if (!event->spontaneous())
        return false;
    // Anything else from the window system ends the way of the last key press.
    if (event != m_lastKey || event->type() != QEvent::KeyPress)
        m_lastKey = nullptr;
    // A page's context menu is a pop-up with its own loop: the flag lasts until the user's
    // first input after it has closed.
    if (event->isInputEvent() && !QApplication::activePopupWidget())
        m_popups.clearContextMenuShown();
    auto *target = qobject_cast<QWidget *>(receiver);
    if (!target)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (target != &m_mainWindow)
            m_hotItems.ResetHotItems(static_cast<QMouseEvent *>(event)->globalPosition());
        return false;
    case QEvent::KeyPress:
        return insideMainWindow(keyPlace(target)) && keyPress(target, static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonRelease:
        // The engine also opens a link in a new window on a middle click.
        if (static_cast<QMouseEvent *>(event)->button() & (Qt::LeftButton | Qt::MiddleButton))
            buttonUp(target);
        return false;
    case QEvent::Wheel:
        if (insideMainWindow(target))
            wheel(target);
        return false;
    default:
        return false;
    }
}

namespace {

input::KeyPress describe(const QWidget *target, const QKeyEvent *event, TfrmPage *page)
{
    input::KeyPress press;
    press.key = event->key();
    press.alt = event->modifiers().testFlag(Qt::AltModifier);
    press.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    press.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    press.pageOpen = page != nullptr;
    press.insideActivePage = page && isInside(target, page);
    press.insideActiveControl = page && isInside(target, page->WB());
    return press;
}

} // namespace

bool AppEvents::shortcutOverride(QWidget *target, QKeyEvent *event)
{
    // A key the tables decide must reach the hook as a key press, not as the shortcut of
    // some command or of the widget with the focus.
    if (!input::decideKey(describe(target, event, m_pages.activePage())).claimed)
        return false;
    event->accept();
    return true;
}

bool AppEvents::keyPress(QWidget *target, QKeyEvent *event)
{
    if (event == m_lastKey && m_lastKeyTarget && target != m_lastKeyTarget && target->isAncestorOf(m_lastKeyTarget))
        return false;
    m_lastKey = event;
    m_lastKeyTarget = target;
    target = keyPlace(target);

    TfrmPage *page = m_pages.activePage();
    const input::KeyDecision decision = input::decideKey(describe(target, event, page));
    switch (decision.effect) {
    case input::KeyEffect::None:
        break;
    case input::KeyEffect::FocusAddressBox:
        if (m_addressBox.isVisible())
            m_addressBox.setFocus(Qt::ShortcutFocusReason);
        break;
    case input::KeyEffect::OpenMenu:
        openMenu(event->key());
        break;
    case input::KeyEffect::SendToPage:
        sendToPage(page, event);
        break;
    case input::KeyEffect::RunCommand:
        runCommand(decision.command);
        break;
    case input::KeyEffect::SelectAllInTarget:
        input::sendEditCommand(target, input::EditCommand::SelectAll);
        break;
    case input::KeyEffect::CopyInTarget:
        input::sendEditCommand(target, input::EditCommand::Copy);
        break;
    case input::KeyEffect::CutInTarget:
        input::sendEditCommand(target, input::EditCommand::Cut);
        break;
    case input::KeyEffect::PasteInTarget:
        input::sendEditCommand(target, input::EditCommand::Paste);
        break;
    case input::KeyEffect::StartGesture:
        m_popups.StartGestureWindow();
        break;
    }
    return decision.handled;
}

void AppEvents::buttonUp(QWidget *target)
{
    TfrmPage *page = m_pages.activePage();
    if (page && isInside(target, page->WB()))
        m_popups.StartGestureWindow();
}

void AppEvents::wheel(QWidget *target)
{
    if (isInside(target, &m_pnlTop))
        return;
    if (TfrmPage *page = m_pages.activePage())
        page->WB()->SetFocusToDocument();
}

// Where a key counts as pressed. The drop-down list of a combo box, and the address box's
// suggestion list, are windows of their own, yet the keys typed into them belong to the box, as
// if the focus had stayed there: the tables hold for them (Esc stops loading and leaves the list
// open). The suggestion list has no parent to lead to the box, so it is known by name. A menu,
// the box's own context menu included, keeps its keys.
QWidget *AppEvents::keyPlace(QWidget *target) const
{
    QWidget *window = target->window();
    if (window->windowType() != Qt::Popup || qobject_cast<QMenu *>(window))
        return target;
    if (auto *box = qobject_cast<QComboBox *>(&m_addressBox);
        box && box->completer() && static_cast<QWidget *>(box->completer()->popup()) == window)
        return box;
    for (QWidget *owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
        if (auto *box = qobject_cast<QComboBox *>(owner))
            return box;
    }
    return target;
}

bool AppEvents::insideMainWindow(const QWidget *widget) const
{
    return isInside(widget, &m_mainWindow);
}

void AppEvents::runCommand(const QString &name)
{
    QAction *action = m_actions.action(name);
    if (!action)
        return;
    // The handler runs whatever the command's enabled state: Ctrl+Shift+F4 asks its question
    // even when no page is open.
    if (auto *command = qobject_cast<commands::Command *>(action)) {
        command->runUpdate();
        command->runDirectly();
    } else {
        action->trigger();
    }
}

void AppEvents::openMenu(int key)
{
    QMenuBar *bar = m_actions.MainMenuBar();
    const QKeySequence accelerator(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QAction *item : bar->actions()) {
        if (item->isVisible() && item->menu() && QKeySequence::mnemonic(item->text()) == accelerator) {
            bar->setActiveAction(item);
            return;
        }
    }
}

void AppEvents::sendToPage(TfrmPage *page, QKeyEvent *event)
{
    // The control's input widget: the one that would have had the key with the focus there.
    QWidget *control = page->WB();
    while (control->focusProxy())
        control = control->focusProxy();
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                   event->isAutoRepeat(), event->count());
    QCoreApplication::sendEvent(control, &copy);
}
