#pragma once

#include "SearchAddress.h"

#include <QString>

// Where the search band's controls stand and what its advanced labels say: rules without
// widgets, so that the band only applies them.
namespace sidebar {

// Vertical positions within the advanced box, in pixels from its top.
namespace advancedTops {
inline constexpr int lblAdvSearchfor = 1;
inline constexpr int rbAdvWeb = 20;
inline constexpr int rbAdvImages = 40;
inline constexpr int lblSAll = 65;
inline constexpr int cbSAll = 82;
inline constexpr int lblSPhrase = 108;
inline constexpr int cbSPhrase = 126;
inline constexpr int lblSOne = 151;
inline constexpr int cbSOne = 169;
inline constexpr int lblSNo = 195;
inline constexpr int cbSNo = 212;
inline constexpr int lblSOccur = 238;
inline constexpr int cbSOccur = 256;
inline constexpr int lblSLanguage = 281;
inline constexpr int cbSLanguage = 299;
inline constexpr int cbAdvSearchNew = 325;
inline constexpr int xpbAdvSearch = 349;
} // namespace advancedTops

// Vertical positions within the simple box, in the advanced box's rhythm.
namespace simpleTops {
inline constexpr int lblSearchfor = 1;
inline constexpr int rbWeb = 20;
inline constexpr int rbImages = 40;
inline constexpr int Label1 = 65;
inline constexpr int cbSimSearch = 82;
inline constexpr int cbSimSearchNew = 108;
inline constexpr int xpbSimSearch = 132;
} // namespace simpleTops

// The advanced box as the chosen target shapes it.
struct AdvancedTargetLayout
{
    // Occurrence and language, with their labels, mean something for web pages only.
    bool showWebOnlyFields;
    int newWindowTop;     // the "在新窗口显示结果" check box
    int searchButtonTop;  // the search button
    QString allLabel;
    QString phraseLabel;
    QString oneLabel;
    QString noneLabel;
};

// The check box and the button follow the last field that shows: the language list for web
// pages, the "none of these words" field for images.
AdvancedTargetLayout advancedTargetLayout(SearchTarget target, int languageTop, int noneTop);

struct SearchFieldWidths
{
    int field;      // every word field and advanced list
    int buttonLeft; // both search buttons, right-aligned under the field
};

SearchFieldWidths searchFieldWidths(int boxWidth, int fieldLeft, int buttonWidth);

// The mode list laid over the band's title reaches to 8 pixels short of the title's end.
int searchOptionsWidth(int titleWidth, int optionsLeft);

} // namespace sidebar
