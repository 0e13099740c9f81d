#pragma once

#include <QRect>
#include <QString>
#include <QVariant>

namespace browser {

// A script that gives where the match `index` (counted from 1, in document order) of `text`
// lies in the page's viewport, as [left, top, width, height] in CSS pixels, or null when
// the page holds fewer matches. It follows the text across elements, as the engine's find
// does, but skips text that is not rendered.
QString matchRectScript(const QString &text, bool matchCase, int index);

// The script's answer in the view's pixels at the page's zoom; null when it found nothing.
QRect matchRectFromScript(const QVariant &answer, double zoomFactor);

} // namespace browser
