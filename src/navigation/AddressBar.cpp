#include "AddressBar.h"

#include "AddressBox.h"
#include "AddressRules.h"
#include "SecurityIndicator.h"
#include "TravelCommands.h"
#include "TypedAddress.h"
#include "core/settings/Preferences.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "platform/Codepage.h"
#include "core/commands/ActionManager.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>

namespace navigation {

namespace {

constexpr int AddressTypingHold = 2000;
// The site image drawn inside the address box.
constexpr int SiteImage = 17;

bool shiftHeld()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace

AddressBar::AddressBar(const WindowServices &services, QLabel &securePanel, QWidget *boxParent,
                       WordSearch searchWords, QObject *parent)
    : QObject(parent),
      m_pages(services.pages),
      m_actions(services.actions),
      m_preferences(services.pages.preferences()),
      m_box(new AddressBox(boxParent)),
      m_taTimer(new QTimer(this)),
      m_security(new SecurityIndicator(securePanel, this)),
      m_searchWords(std::move(searchWords)),
      m_travel(new TravelCommands(m_pages, m_actions, this))
{
    m_box->lineEdit()->addAction(m_actions.ilMain().icon(SiteImage), QLineEdit::LeadingPosition);
    m_taTimer->setObjectName(QStringLiteral("TATimer"));
    m_taTimer->setInterval(AddressTypingHold);
    connect(m_taTimer, &QTimer::timeout, this, &AddressBar::TATimerTimer);
    connect(m_box, &AddressBox::KeyDown, this, &AddressBar::cbAddressKeyDown);
    connect(m_box, &AddressBox::Composing, this, &AddressBar::startAddressTyping);
    connect(m_box, &AddressBox::OnUrlSelected, this, &AddressBar::cbAddressUrlSelected);
    attachCommands();
}

void AddressBar::attachCommands()
{
    const auto textTyped = [this](QAction *action) { action->setEnabled(!m_box->currentText().isEmpty()); };
    const auto openAddress = [this] { cbAddressUrlSelected(m_box->currentText()); };
    m_actions.attach(QStringLiteral("actGO"), openAddress, textTyped);
    m_actions.attach(QStringLiteral("actOpenAddress"), openAddress, textTyped);
    m_actions.attach(QStringLiteral("actOpenAddressNew"), [this] { actOpenAddressNewExecute(); }, textTyped);
    m_actions.attach(QStringLiteral("actGoFromClipboard"), [this] { actGoFromClipboardExecute(); },
                     [](QAction *action) {
                         const QMimeData *data = QGuiApplication::clipboard()->mimeData();
                         action->setEnabled(data && data->hasText());
                     });
}

void AddressBar::TATimerTimer()
{
    m_addressTyping = false;
    m_taTimer->stop();
}

void AddressBar::cbAddressKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers().testFlag(Qt::ControlModifier))
            m_box->setEditText(ctrlEnterAddress(m_box->currentText()));
        m_addressTyping = false;
        m_taTimer->stop();
        return;
    }
    startAddressTyping();
}

void AddressBar::startAddressTyping()
{
    // The hold ends at the latest two seconds after the key that began it.
    m_addressTyping = true;
    if (!m_taTimer->isActive())
        m_taTimer->start();
}

void AddressBar::cbAddressUrlSelected(const QString &address)
{
    if (opensNewPage(m_preferences.NewAddress, m_pages.count() > 0, shiftHeld()))
        m_pages.NavigatePage(m_pages.OpenPage(false, true), addressToLoad(address));
    else
        m_pages.NavigatePage(m_pages.activePage(), addressToLoad(address));
}

void AddressBar::actOpenAddressNewExecute()
{
    m_pages.NavigatePage(m_pages.OpenPage(false, true), addressToLoad(m_box->currentText()));
}

void AddressBar::actGoFromClipboardExecute()
{
    cbAddressUrlSelected(platform::cp936Left(QGuiApplication::clipboard()->text(), ClipboardAddressLimit));
}

QString AddressBar::addressToLoad(const QString &text) const
{
    return canBeAddress(text) ? text : m_searchWords(text);
}

void AddressBar::ReloadTypedAddresses()
{
    m_box->ReloadTypedAddresses();
}

void AddressBar::backgroundStart()
{
    ShowSecurityState(-1);
    m_box->setEditText(QString());
    m_box->update();
}

void AddressBar::ShowSecurityState(int state)
{
    m_security->ShowSecurityState(state);
}

void AddressBar::FillBackMenu(const QStringList &titles)
{
    m_travel->FillBackMenu(titles);
}

void AddressBar::FillForwardMenu(const QStringList &titles)
{
    m_travel->FillForwardMenu(titles);
}

} // namespace navigation
