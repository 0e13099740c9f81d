#pragma once

#include <QString>
#include <QUrl>

// The page shown in place of a page whose renderer process died (killed, out of memory,
// crashed): what happened, the page's address, and a link "重新加载" that loads it again.
// Only a web or file address gets the link; the page never leads anywhere else.
QString crashPageHtml(const QUrl &address);
