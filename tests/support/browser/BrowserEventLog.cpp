/*
 * Connects to the signals of a browser control and turns each one into a line of text at the end
 * of `events`, which tests then search by prefix or exact text. The log is the context object of
 * the connections, so they end with it. It only watches: pointers through which a handler could
 * cancel or answer are left untouched.
 */
#include "BrowserEventLog.h"

BrowserEventLog::BrowserEventLog(WebBrowser *browser)
{
    // Gives "lock 2" for ("lock", 2); the handlers below copy it, as it is gone once the
    // constructor returns.
    const auto number = [](const char *name, int value) {
        return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(value);
    };
    connect(browser, &WebBrowser::OnBeforeNavigate2, this,
            [this](const QString &address, bool *) { add("before " + address); });
    connect(browser, &WebBrowser::OnNavigateComplete2, this, [this](bool top, const QString &address) {
        add((top ? "complete top " : "complete frame ") + address);
    });
    connect(browser, &WebBrowser::OnDocumentComplete, this, [this] { add("document"); });
    connect(browser, &WebBrowser::OnDownloadComplete, this, [this] { add("download"); });
    connect(browser, &WebBrowser::OnTitleChange, this, [this](const QString &text) { add("title " + text); });
    connect(browser, &WebBrowser::OnStatusTextChange, this,
            [this](const QString &text) { add("status " + text); });
    connect(browser, &WebBrowser::OnProgressChange, this, [this](int progress, int max) {
        add(QStringLiteral("progress %1/%2").arg(progress).arg(max));
    });
    // The cast writes the state as 0 or 1, so a line reads "command 1 0" rather than naming a
    // bool.
    connect(browser, &WebBrowser::OnCommandStateChange, this, [this](int command, bool enabled) {
        add(QStringLiteral("command %1 %2").arg(command).arg(int(enabled)));
    });
    connect(browser, &WebBrowser::OnSetSecureLockIcon, this,
            [this, number](int level) { add(number("lock", level)); });
    // The flag becomes 0 or 1 as it passes into the int parameter.
    connect(browser, &WebBrowser::OnNewWindow2, this,
            [this, number](WebBrowser **, bool *, bool user) { add(number("new window", user)); });
    connect(browser, &WebBrowser::OnWindowSetLeft, this, [this, number](int v) { add(number("left", v)); });
    connect(browser, &WebBrowser::OnWindowSetTop, this, [this, number](int v) { add(number("top", v)); });
    connect(browser, &WebBrowser::OnWindowSetWidth, this, [this, number](int v) { add(number("width", v)); });
    connect(browser, &WebBrowser::OnWindowSetHeight, this, [this, number](int v) { add(number("height", v)); });
    connect(browser, &WebBrowser::OnWindowClosing, this, [this](bool *) { add("closing"); });
    connect(browser, &WebBrowser::OnQuit, this, [this] { add("quit"); });
    connect(browser, &WebBrowser::OnShowContextMenu, this, [this](int *) { add("context menu"); });
}

QStringList BrowserEventLog::matching(const QString &prefix) const
{
    // A plain text prefix: "complete " finds top and frame lines alike, "complete top " only the
    // former.
    QStringList found;
    for (const QString &event : events) {
        if (event.startsWith(prefix))
            found.append(event);
    }
    return found;
}
