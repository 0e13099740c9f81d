#pragma once

#include "BrowserPage.h"

// The title of the dialogs that a page's scripts open: the program's own words, with the
// host of the page that asks when it has one.
QString scriptDialogTitle(const QUrl &securityOrigin);

// A page whose scripts' dialogs (alert, confirm, prompt) are the program's own, in Chinese,
// showing the page's text as plain text. Each is wide enough for its title; the prompt also
// for its question and its answer, up to two thirds of the screen, and wraps what is longer.
class ScriptDialogPage : public BrowserPage
{
    Q_OBJECT
public:
    using BrowserPage::BrowserPage;

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                          QString *result) override;
};
