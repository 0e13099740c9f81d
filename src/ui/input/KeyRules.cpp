#include "KeyRules.h"

#include <Qt>

namespace input {

namespace {

KeyDecision run(const char *command)
{
    return {KeyEffect::RunCommand, QLatin1String(command), true, true};
}

KeyDecision handledBy(KeyEffect effect)
{
    return {effect, QString(), true, true};
}

KeyDecision runAndDeliver(const char *command)
{
    return {KeyEffect::RunCommand, QLatin1String(command), false, true};
}

// The key goes to its target, and to nothing that would take it on the way.
KeyDecision deliver(KeyEffect effect = KeyEffect::None)
{
    return {effect, QString(), false, true};
}

// Delivered as if nobody looked at it.
KeyDecision untouched()
{
    return {};
}

// The accelerator letters of the eight top-level menus.
bool isMenuLetter(int key)
{
    switch (key) {
    case Qt::Key_F: case Qt::Key_E: case Qt::Key_V: case Qt::Key_N:
    case Qt::Key_A: case Qt::Key_T: case Qt::Key_W: case Qt::Key_H:
        return true;
    default:
        return false;
    }
}

KeyDecision decideAltKey(const KeyPress &press)
{
    if (press.key == Qt::Key_D)
        return handledBy(KeyEffect::FocusAddressBox);
    if (isMenuLetter(press.key)) {
        // Inside a page the engine would keep the key from the menu bar.
        if (press.pageOpen && press.insideActiveControl)
            return handledBy(KeyEffect::OpenMenu);
        return untouched();
    }
    switch (press.key) {
    case Qt::Key_Home:
        return run("actHome");
    case Qt::Key_Left:
        return run("actBack");
    case Qt::Key_Right:
        return run("actForward");
    case Qt::Key_Alt:
        return untouched();
    default:
        // Any other Alt key belongs to the page; without one it is dropped.
        return handledBy(press.pageOpen ? KeyEffect::SendToPage : KeyEffect::None);
    }
}

KeyDecision decideCtrlKey(const KeyPress &press)
{
    switch (press.key) {
    case Qt::Key_A:
        if (press.pageOpen && press.insideActivePage)
            return runAndDeliver("actSelectAll");
        return handledBy(KeyEffect::SelectAllInTarget);
    case Qt::Key_C:
        if (press.insideActivePage)
            return runAndDeliver("actCopy");
        return handledBy(KeyEffect::CopyInTarget);
    case Qt::Key_X:
        return press.insideActivePage ? deliver() : handledBy(KeyEffect::CutInTarget);
    case Qt::Key_V:
        return press.insideActivePage ? deliver() : handledBy(KeyEffect::PasteInTarget);
    case Qt::Key_F:
        return run("actFind");
    case Qt::Key_N:
        return run("actNew");
    case Qt::Key_O:
        return run("actOpen");
    case Qt::Key_P:
        return run("actPrintDlg");
    case Qt::Key_S:
        return run("actSave");
    case Qt::Key_F4:
        return run(press.shift ? "actCloseAll" : "actClose");
    case Qt::Key_Up:
        return run("actPreviousPage");
    case Qt::Key_Down:
        return run("actNextPage");
    default:
        return untouched();
    }
}

KeyDecision decidePlainKey(const KeyPress &press)
{
    switch (press.key) {
    case Qt::Key_Escape:
        return run(press.shift ? "actStopAll" : "actStop");
    case Qt::Key_F5:
        return run(press.shift ? "actRefreshAll" : "actRefresh");
    case Qt::Key_F1:
        return run("actHelp");
    case Qt::Key_F11:
        return run("actFullScreen");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The page still gets the key, after the gesture window has opened.
        if (press.pageOpen && press.insideActiveControl)
            return deliver(KeyEffect::StartGesture);
        return untouched();
    default:
        return untouched();
    }
}

} // namespace

KeyDecision decideKey(const KeyPress &press)
{
    // Ctrl decides first: Ctrl+Alt combinations are ordinary key presses.
    if (press.ctrl)
        return decideCtrlKey(press);
    if (press.alt)
        return decideAltKey(press);
    return decidePlainKey(press);
}

} // namespace input
