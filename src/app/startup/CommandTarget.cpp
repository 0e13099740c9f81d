/*
 * Turns command-line text into an address: text with the extension ".url" is read as an Internet
 * shortcut, other text is the address itself. The same test serves the hand-off to a running copy,
 * the early load and the opening of a page.
 */
#include "CommandTarget.h"

#include "app/startup/PageOpener.h"
#include "platform/InternetShortcut.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The extension rule ignores blanks after ".url"; so does the file name when no file of the
// exact name exists.
QString shortcutFilePath(const QString &text)
{
    if (QFileInfo::exists(text))
        return text;
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

bool IsInternetShortcutTarget(const QString &text)
{
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // A separator behind the last dot means the dot belongs to a folder: "a.url/b" gives ".url/b"
    // and is no shortcut.
    const QStringView extension = QStringView(text).mid(dot);
    for (const char16_t separator : {u'\\', u'/', u':'}) {
        if (extension.contains(separator))
            return false;
    }
    return extension.trimmed().compare(u".url", Qt::CaseInsensitive) == 0;
}

QString HandOffText(const QString &tail, const QString &workingFolder)
{
    if (!IsInternetShortcutTarget(tail) || !QDir::isRelativePath(tail))
        return tail;
    // The running copy may have another working folder, so a relative path is resolved here, while
    // it still holds.
    const QString absolute = QDir(workingFolder).absoluteFilePath(tail);
    return QFileInfo::exists(shortcutFilePath(absolute)) ? absolute : tail;
}

QString CommandTargetAddress(const QString &text)
{
    return IsInternetShortcutTarget(text) ? platform::readInternetShortcutUrl(shortcutFilePath(text)) : text;
}

QString EarlyTargetAddress(const QString &text)
{
    const QString address = text.isEmpty() ? QString() : CommandTargetAddress(text);
    const QString scheme = QUrl::fromUserInput(address).scheme();
    // The scheme is only tested: "example.com" counts as http, yet the text is returned as typed.
    // Other schemes give an empty text.
    const bool loadsAsItStands = scheme == QLatin1String("http") || scheme == QLatin1String("https")
                                 || scheme == QLatin1String("file");
    return loadsAsItStands ? address : QString();
}

void OpenCommandTarget(const QString &text, PageOpener &pages)
{
    if (text.isEmpty())
        return;
    TfrmPage *page = pages.OpenPage(false, true);
    if (!page)
        return;
    pages.NavigatePage(page, CommandTargetAddress(text));
}
