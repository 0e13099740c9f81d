#pragma once

#include <QString>
#include <QUrl>

// How the web browser control reads the address it is asked to load.

// Whether the text starts with a scheme followed by "//" ("http://…", "file:///…"): it then
// names its own scheme and host, and nothing is to be guessed.
bool namesSchemeAndHost(const QString &address);
// The URL the control loads for an address, blanks at either end left out: text that names its
// scheme and host as it stands (invalid when its host is not a valid host name), anything else
// as the toolkit completes what a user types ("example.com" → "http://example.com"). A scheme is
// never put in front of one already there.
QUrl addressUrl(const QString &address);
