#pragma once

#include <QString>

namespace pages {

// Text from a web page shown as a caption, hint or status text: every "&" doubled, so that
// it is never taken as an accelerator mark.
QString doubleAmpersands(const QString &text);

// The main window's caption for a page caption: "<caption> - Pomelo 6.5", or the bare
// application title when no page is active.
QString mainCaption(const QString &pageCaption);

// A script address ("javascript:" in any case) that a window without a document must not run.
bool isScriptAddress(const QString &address);

} // namespace pages
