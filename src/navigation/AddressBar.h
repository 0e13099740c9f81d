#pragma once

#include "core/parts/FeaturePart.h"

#include <QObject>
#include <QStringList>

#include <functional>

#include "pages/window/WindowServices.h"

class PageWindows;
class QKeyEvent;
class QLabel;
class QTimer;
class QWidget;
namespace commands { class ActionManager; }
namespace settings { struct Preferences; }

namespace navigation {

class AddressBox;
class SecurityIndicator;
class TravelCommands;

// The address bar and the navigation commands of the main window: the address box with its
// typed-address list, the address-typing hold, the Go bar, Back and Forward with their
// lists, Home, Stop, Refresh, and the security images of the status bar.
class AddressBar : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // The address that searches the web for words.
    using WordSearch = std::function<QString(const QString &words)>;

    // The address box is created as a child of boxParent, for the main window to place; the
    // security images go into securePanel. Text chosen to load that cannot be an address goes
    // to the address searchWords gives for it.
    AddressBar(const WindowServices &services, QLabel &securePanel, QWidget *boxParent, WordSearch searchWords,
               QObject *parent = nullptr);

    AddressBox *cbAddress() const { return m_box; }
    SecurityIndicator &securityIndicator() const { return *m_security; }

    // Set from the first key typed into the address box until Enter or TATimer's tick: the
    // pages leave the box's text alone meanwhile.
    bool AddressTyping() const { return m_addressTyping; }
    QTimer *TATimer() const { return m_taTimer; }
    void TATimerTimer();

    void cbAddressKeyDown(QKeyEvent *event);
    // Loads a chosen address, or searches for words: into a new page when "NewAddress" is on,
    // no page is open or Shift is held, otherwise into the active page.
    void cbAddressUrlSelected(const QString &address);
    void ReloadTypedAddresses();

    void ShowSecurityState(int state);
    // The start hides both security images and empties the box.
    void backgroundStart() override;
    void FillBackMenu(const QStringList &titles);
    void FillForwardMenu(const QStringList &titles);

private:
    void attachCommands();
    // Keys other than Enter and text composed with an input method alike.
    void startAddressTyping();
    void actOpenAddressNewExecute();
    void actGoFromClipboardExecute();
    // The text itself when it can be an address, else the search for it.
    QString addressToLoad(const QString &text) const;

    PageWindows &m_pages;
    commands::ActionManager &m_actions;
    const settings::Preferences &m_preferences;
    AddressBox *m_box;
    QTimer *m_taTimer;
    SecurityIndicator *m_security;
    WordSearch m_searchWords;
    TravelCommands *m_travel;
    bool m_addressTyping = false;
};

} // namespace navigation
