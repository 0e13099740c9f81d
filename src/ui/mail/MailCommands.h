#pragma once

#include "core/parts/FeaturePart.h"

#include "pages/window/WindowServices.h"

#include <QObject>

class QAction;

namespace mail {

// The mail commands: start the mail program (actMail, actReadMail), write a new message
// (actNewMessage), send the active page's link (actSendLink) and open the web-mail page
// (actWebMail). The program or the page is the "EMailClient" option of the last loaded
// preferences; which of the commands show is set where the preferences are applied.
class MailCommands : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    explicit MailCommands(const WindowServices &services, QObject *parent = nullptr);

private:
    void actMailExecute();
    void actNewMessageExecute();
    void actSendLinkExecute();
    void actSendLinkUpdate(QAction *action);
    void actWebMailExecute();
    void actMailUpdate();

    WindowServices m_services;
};

} // namespace mail
