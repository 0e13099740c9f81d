/*
 * Turns a caption with doubled ampersands into the text to show, and cuts a text to a given width.
 * FitCaption tries pieces of 8, 16, 32 and so on until one is too wide, then halves the gap
 * between the longest piece known to fit and the shortest known not to. Both phases cut through
 * CutAt. The search relies on a longer piece never measuring narrower than a shorter one.
 */
#include "TabCaption.h"

#include <algorithm>

namespace tabs {

// "R&&D" gives "R&D", and "&File" gives "File".
QString DisplayedCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != u'&') {
            shown.append(caption.at(i));
        } else if (i + 1 < caption.size() && caption.at(i + 1) == u'&') {
            shown.append(u'&');
            ++i;
        }
    }
    return shown;
}

namespace {

// A cut position that does not split a surrogate pair.
qsizetype CutAt(const QString &text, qsizetype length)
{
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate()
        && text.at(length).isLowSurrogate())
        return length - 1;
    return length;
}

} // namespace

QString FitCaption(const QString &text, int available,
                   const std::function<int(const QString &)> &widthOf)
{
    const auto fits = [&](qsizetype length) { return widthOf(text.first(length)) <= available; };

    // Double the piece until it no longer fits; `fitting` fits, `tooLong` does not.
    qsizetype fitting = 0;
    qsizetype tooLong = text.size() + 1;
    for (qsizetype probe = 8;; probe *= 2) {
        const qsizetype length = CutAt(text, std::min(probe, text.size()));
        if (!fits(length)) {
            tooLong = length;
            break;
        }
        fitting = length;
        if (length == text.size())
            return text;
    }
    while (tooLong - fitting > 1) {
        qsizetype middle = CutAt(text, fitting + (tooLong - fitting) / 2);
        // CutAt stepped back onto the fitting length, which would repeat the loop forever; moving
        // by two takes in the whole pair.
        if (middle == fitting) // a surrogate pair follows the fitting part
            middle += 2;
        if (middle >= tooLong)
            break;
        if (fits(middle))
            fitting = middle;
        else
            tooLong = middle;
    }
    return text.first(fitting);
}

} // namespace tabs
