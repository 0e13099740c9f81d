/*
 * Decides which links belong to another program and asks before handing one over. A link is
 * external when its scheme is neither in a fixed list nor registered with the engine. The question
 * names the program found for the scheme; when there is none, a notice takes its place.
 */
#include "ExternalLinks.h"

#include "OfflinePage.h"
#include "PageQuestion.h"
#include "platform/SchemeHandler.h"
#include "platform/ShellOpen.h"

#include <QMessageBox>
#include <QStringList>
#include <QWebEngineUrlScheme>

namespace {

// Past this the address says nothing more to the user than its start does.
constexpr int LongestShownAddress = 300;

QMessageBox *tellNoProgram(QWidget *view, const QString &scheme)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("打开外部程序"),
                                QStringLiteral("此网页想打开一个“%1:”链接，但系统中没有可以打开这种链接的程序。").arg(scheme),
                                QMessageBox::Ok, view);
    // The scheme comes from the page's link, so the box must not interpret the text as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    // Returns at once without waiting for the user. The box deletes itself when closed, so the
    // returned pointer must not be kept beyond that.
    box->open();
    return box;
}

} // namespace

bool isExternalLink(const QUrl &url)
{
    static const QStringList engineSchemes{
        QStringLiteral("http"),   QStringLiteral("https"),     QStringLiteral("file"),     QStringLiteral("ftp"),
        QStringLiteral("data"),   QStringLiteral("blob"),      QStringLiteral("about"),    QStringLiteral("javascript"),
        QStringLiteral("ws"),     QStringLiteral("wss"),       QStringLiteral("filesystem"), QStringLiteral("view-source"),
        QStringLiteral("chrome"), QStringLiteral("devtools"),  QStringLiteral("qrc"),      QStringLiteral("chrome-error"),
        QStringLiteral("mailto"), browser::PageScheme};
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty() || engineSchemes.contains(scheme))
        return false;
    // For a scheme nobody registered, schemeByName returns one with an empty name. A custom scheme
    // registered with the engine therefore stays inside it without being added to the list above.
    return QWebEngineUrlScheme::schemeByName(scheme.toLatin1()).name().isEmpty();
}

QMessageBox *askToOpenExternally(QWidget *view, const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const QString program = platform::schemeHandlerName(scheme);
    if (program.isEmpty()) {
        return tellNoProgram(view, scheme);
    }
    // Only the text on screen goes through cutShort. The callback holds its own fully encoded copy
    // of the address, so the desktop receives all of it.
    return askAboutPage(view,
                 {QStringLiteral("打开外部程序"),
                  QStringLiteral("是否允许此网页打开外部程序？\n\n链接类型：%1:\n程序：%2\n地址：%3")
                      .arg(scheme, program, cutShort(url.toDisplayString(), LongestShownAddress)),
                  QStringLiteral("打开(&O)"), QStringLiteral("取消"), false},
                 [address = url.toString(QUrl::FullyEncoded)](bool open) {
                     if (open)
                         platform::shellOpen(address);
                 });
}
