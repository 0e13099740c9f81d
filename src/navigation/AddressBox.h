#pragma once

#include <QComboBox>

class QCompleter;
class QKeyEvent;

namespace navigation {

// The address box cbAddress: an editable drop-down of the typed-address list (newest first),
// kept in the registry store, with suggestions from that list while the user types.
//
// Every key press is first offered to KeyDown, whose handler may change the text; text that
// an input method composes or commits is reported by Composing, as typing without keys. Enter then
// confirms: with a suggestion or drop-down entry selected that entry, otherwise the text as
// enteredText gives it. A confirmed address moves to the top of the list, the list
// is stored, and OnUrlSelected reports it. An entry chosen with the mouse is reported as
// it stands and leaves the list alone.
class AddressBox : public QComboBox
{
    Q_OBJECT
public:
    explicit AddressBox(QWidget *parent = nullptr);

    // Rereads the typed-address list from the registry store; the text stays.
    void ReloadTypedAddresses();
    QStringList typedAddresses() const;
    // Shows a page's address in its readable form (shownAddress); confirming that text loads
    // the same address.
    void showAddress(const QString &address);
    // The list of suggestions shown while typing.
    QCompleter *suggestions() const { return m_suggestions; }

signals:
    void KeyDown(QKeyEvent *event);
    void Composing();
    void OnUrlSelected(const QString &address);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter in one of the open lists: the selected entry, or the text when none is selected.
    void confirmFromList(const QModelIndex &selected);
    void confirm(const QString &address);
    void entryChosen(int index);

    QCompleter *m_suggestions;
    // Set while the combo box's own key and wheel handling runs: the entry it steps to is
    // shown, not chosen.
    bool m_stepping = false;
};

} // namespace navigation
