/*
 * Answers a page's two login signals through one routine, which shows the dialog and fills in the
 * engine's authenticator before the signal returns. The dialog runs a nested event loop, in which
 * the view, the dialog and this object may all go. The routine therefore shares ownership of the
 * state that counts open dialogs and holds a page left to delete.
 */
#include "LoginQuestion.h"

#include "LoginDialog.h"

#include <QAuthenticator>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

#include <utility>

PageLogins::PageLogins(QWebEnginePage *page, QWidget *view) : m_page(page), m_state(std::make_shared<State>())
{
    auto ask = [view = QPointer<QWidget>(view), state = m_state](const LoginDialog::Asker &asker,
                                                                       QAuthenticator *answer) {
        QString user;
        QString password;
        bool given = false;
        ++state->open;
        if (view) {
            QPointer<LoginDialog> dialog = new LoginDialog(asker, view);
            // The view may take the dialog with it during exec(), so the guarded pointer is tested
            // again before the fields are read.
            given = dialog->exec() == QDialog::Accepted && dialog;
            if (dialog) {
                user = dialog->userName();
                password = dialog->password();
                delete dialog;
            }
        }
        --state->open;
        if (given && !state->orphan) {
            answer->setUser(user);
            answer->setPassword(password);
        } else {
            // A null answer cancels: the engine shows what the server sent with its question.
            *answer = QAuthenticator();
        }
        // With two dialogs nested, the inner one leaves the count at 1 and the page alone; the
        // outer one brings it to 0. The page's signal is still being delivered then, hence
        // deleteLater.
        if (state->open == 0 && state->orphan)
            std::exchange(state->orphan, nullptr)->deleteLater();
    };
    QObject::connect(page, &QWebEnginePage::authenticationRequired, page,
                     [ask](const QUrl &url, QAuthenticator *answer) { ask({url.host(), answer->realm(), {}}, answer); });
    QObject::connect(page, &QWebEnginePage::proxyAuthenticationRequired, page,
                     [ask](const QUrl &url, QAuthenticator *answer, const QString &proxyHost) {
                         ask({url.host(), answer->realm(), proxyHost}, answer);
                     });
}

void PageLogins::orphan()
{
    // Without a parent the page is no longer deleted along with its control.
    m_page->setParent(nullptr);
    m_state->orphan = m_page;
}
