#pragma once

#include <QString>

class PageOpener;

// The text names an Internet shortcut file: its extension - from the last "." on, when no
// path separator or ":" follows that dot - is ".url", whatever its case and surrounding blanks.
bool IsInternetShortcutTarget(const QString &text);

// Opens one command-line text (an address, a file path or an Internet shortcut file) in a new
// page: a shortcut file opens the address it holds, anything else is handed to the page as it
// stands. An empty text opens nothing; a shortcut file that cannot be read leaves a blank page.
void OpenCommandTarget(const QString &text, PageOpener &pages);
