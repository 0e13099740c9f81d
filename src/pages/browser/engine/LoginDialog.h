#pragma once

#include <QDialog>

class QLineEdit;

// The question for a user name and password that a server (or a proxy on the way to it) asks
// before it serves a page. It names the host and the realm the server gave, as plain text and
// cut short when very long; nothing typed is kept once it closes.
class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    struct Asker
    {
        QString host;       // the site the page is on
        QString realm;      // the server's words for what the login is for
        QString proxyHost;  // the proxy that asks, empty when the site asks
    };

    LoginDialog(const Asker &asker, QWidget *parent);

    QString userName() const;
    QString password() const;

    // The words above the fields.
    static QString askText(const Asker &asker);

private:
    QLineEdit *m_userName;
    QLineEdit *m_password;
};
