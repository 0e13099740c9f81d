#pragma once

#include <QString>

class PageOpener;

// The text names an Internet shortcut file: its extension - from the last "." on, when no
// path separator or ":" follows that dot - is ".url", whatever its case and surrounding blanks.
bool IsInternetShortcutTarget(const QString &text);

// The text a second copy hands to the first: the command-line tail, except that an Internet
// shortcut file named relative to the second copy's working folder, and found there, is named
// by its full path, since the first copy reads it from a working folder of its own. Every
// other tail (addresses, full paths, files of other kinds) is handed over as it stands.
QString HandOffText(const QString &tail, const QString &workingFolder);

// The address a page is sent to for one command-line text: a shortcut file's address (empty
// when it cannot be read), anything else as it stands.
QString CommandTargetAddress(const QString &text);

// The address a start may ask the engine for before its window is built: the text's, when it
// is a web or file address a page window loads as it stands. Empty for anything else (a script
// address, a scheme handed to another program, a shortcut that cannot be read); the start
// opens those in their turn.
QString EarlyTargetAddress(const QString &text);

// Opens one command-line text (an address, a file path or an Internet shortcut file) in a new
// page: a shortcut file opens the address it holds, anything else is handed to the page as it
// stands. An empty text opens nothing; a shortcut file that cannot be read leaves a blank page.
void OpenCommandTarget(const QString &text, PageOpener &pages);
