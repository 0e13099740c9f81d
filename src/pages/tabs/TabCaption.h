#pragma once

#include <QString>

#include <functional>

// The text a tab shows for its caption, and how much of it fits.
namespace tabs {

// Captions come with every "&" doubled; a tab has no accelerator, so "&&" shows as "&" and a
// lone "&" shows nothing.
QString DisplayedCaption(const QString &caption);

// The longest beginning of `text` whose `widthOf` is at most `available`: characters come off
// the end until the rest fits; no ellipsis is added, and a surrogate pair goes as one.
// Titles come from web pages and may be huge, so the cut is searched from the front and only
// pieces about the size of the result are ever measured.
QString FitCaption(const QString &text, int available,
                   const std::function<int(const QString &)> &widthOf);

} // namespace tabs
