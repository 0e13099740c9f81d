/*
 * Builds a script that locates one match of a text in a page, and converts its answer to view
 * pixels. The script joins the rendered text nodes into one string, noting where each begins,
 * searches that string, and maps both ends of the match back to nodes to measure the range between
 * them.
 */
#include "MatchRectScript.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace browser {

namespace {

// The search position starts at minus the needle's length, so the first step looks from 0. Each
// step skips a whole match: "aa" in "aaaa" is found at 0 and 2, and index 3 gives null. holder
// finds the last node starting at or before an offset: with starts 0, 5 and 9, offset 7 gives node
// 1. The end is looked up by the match's last character, so a match ending at a node's border does
// not reach into the next node.
const QString Script = QStringLiteral(R"((function (needle, matchCase, index) {
    var root = document.body || document.documentElement;
    if (!root || !needle)
        return null;
    var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    var nodes = [], starts = [], text = '';
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
        var parent = node.parentElement;
        if (parent && (parent.closest('script,style,noscript,template') || parent.getClientRects().length === 0))
            continue;
        nodes.push(node);
        starts.push(text.length);
        text += node.data;
    }
    var haystack = matchCase ? text : text.toLowerCase();
    var pin = matchCase ? needle : needle.toLowerCase();
    var at = -pin.length;
    for (var found = 0; found < index; ++found) {
        at = haystack.indexOf(pin, at + pin.length);
        if (at < 0)
            return null;
    }
    var holder = function (offset) {
        var low = 0, high = nodes.length - 1;
        while (low < high) {
            var middle = (low + high + 1) >> 1;
            if (starts[middle] <= offset) low = middle; else high = middle - 1;
        }
        return low;
    };
    var first = holder(at), last = holder(at + pin.length - 1);
    var range = document.createRange();
    range.setStart(nodes[first], at - starts[first]);
    range.setEnd(nodes[last], at + pin.length - starts[last]);
    var box = range.getBoundingClientRect();
    return [box.left, box.top, box.width, box.height];
}).apply(null, %1))");

} // namespace

QString matchRectScript(const QString &text, bool matchCase, int index)
{
    // The arguments go in as JSON, which no text of the user can break out of.
    const QJsonArray arguments{text, matchCase, index};
    return Script.arg(QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)));
}

QRect matchRectFromScript(const QVariant &answer, double zoomFactor)
{
    // A null answer becomes an empty list, so a missing match also ends at the size check.
    const QVariantList box = answer.toList();
    if (box.size() != 4)
        return {};
    const auto pixels = [zoomFactor](const QVariant &value) { return value.toDouble() * zoomFactor; };
    // Edges are rounded outwards to cover the whole match: at zoom 1.5, left 10.5 and width 5 span
    // 15.75 to 23.25, which becomes 15 to 24.
    const int left = int(std::floor(pixels(box.at(0))));
    const int top = int(std::floor(pixels(box.at(1))));
    const int right = int(std::ceil(pixels(box.at(0)) + pixels(box.at(2))));
    const int bottom = int(std::ceil(pixels(box.at(1)) + pixels(box.at(3))));
    if (right <= left || bottom <= top)
        return {};
    // This constructor takes the last pixel inside the rectangle, hence the minus one: 15 to 24
    // gives a width of 9.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace browser
