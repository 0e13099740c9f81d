#include "AddressBox.h"

#include "ShownAddress.h"
#include "TypedAddress.h"
#include "TypedUrls.h"
#include "platform/RegistryStore.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace navigation {

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

AddressBox::AddressBox(QWidget *parent) : QComboBox(parent), m_suggestions(new QCompleter(this))
{
    setObjectName(QStringLiteral("cbAddress"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_suggestions->setModel(model());
    m_suggestions->setCompletionMode(QCompleter::PopupCompletion);
    m_suggestions->setFilterMode(Qt::MatchContains);
    m_suggestions->setCaseSensitivity(Qt::CaseInsensitive);
    m_suggestions->setMaxVisibleItems(16);
    setCompleter(m_suggestions);

    // Both lists take the keyboard while they are open; their Enter is ours.
    m_suggestions->popup()->installEventFilter(this);
    view()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, &AddressBox::entryChosen);

    ReloadTypedAddresses();
}

void AddressBox::ReloadTypedAddresses()
{
    const QString text = currentText();
    clear();
    addItems(readTypedUrls(platform::RegistryStore(platform::Hive::CurrentUser)));
    setCurrentIndex(-1);
    setEditText(text);
}

QStringList AddressBox::typedAddresses() const
{
    QStringList addresses;
    for (int row = 0; row < count(); ++row)
        addresses.append(itemText(row));
    return addresses;
}

void AddressBox::showAddress(const QString &address)
{
    setEditText(shownAddress(address));
}

void AddressBox::keyPressEvent(QKeyEvent *event)
{
    // A key that arrives while the suggestions are open was passed on by them after
    // eventFilter offered it already.
    if (!m_suggestions->popup()->isVisible())
        emit KeyDown(event);
    if (isEnter(event)) {
        event->accept();
        confirm(enteredText(currentText()));
        return;
    }
    const QScopedValueRollback stepping(m_stepping, true);
    QComboBox::keyPressEvent(event);
}

// The box is its line edit's focus proxy, so the input method speaks to the box, which passes
// the text on to the line edit.
void AddressBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Empty events only reset the composition (focus changes, a cancelled input method).
    if (!event->preeditString().isEmpty() || !event->commitString().isEmpty())
        emit Composing();
    QComboBox::inputMethodEvent(event);
}

void AddressBox::wheelEvent(QWheelEvent *event)
{
    const QScopedValueRollback stepping(m_stepping, true);
    QComboBox::wheelEvent(event);
}

bool AddressBox::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QAbstractItemView *>(watched);
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!keyEvent || !list || (list != view() && list != m_suggestions->popup()))
        return QComboBox::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // The drop-down would take Enter as a shortcut and choose the entry before the key
        // arrives; claiming it makes it arrive as a key press.
        if (!isEnter(key))
            return QComboBox::eventFilter(watched, event);
        event->accept();
        return true;
    }
    emit KeyDown(key);
    if (!isEnter(key))
        return QComboBox::eventFilter(watched, event);
    const QModelIndex selected = list->currentIndex();
    if (list == view())
        hidePopup();
    else
        list->hide();
    confirmFromList(selected);
    return true;
}

void AddressBox::confirmFromList(const QModelIndex &selected)
{
    if (!selected.isValid())
        return confirm(enteredText(currentText()));
    const QString entry = selected.data(Qt::EditRole).toString();
    setEditText(entry);
    confirm(entry);
}

void AddressBox::confirm(const QString &address)
{
    const QStringList addresses = movedToTop(typedAddresses(), address);
    clear();
    addItems(addresses);
    setCurrentIndex(0);
    platform::RegistryStore store(platform::Hive::CurrentUser);
    writeTypedUrls(store, addresses);
    emit OnUrlSelected(address);
}

void AddressBox::entryChosen(int index)
{
    if (!m_stepping && index >= 0)
        emit OnUrlSelected(itemText(index));
}

} // namespace navigation
