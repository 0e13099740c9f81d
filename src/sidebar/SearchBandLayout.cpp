#include "SearchBandLayout.h"

#include <QtGlobal>

namespace sidebar {

namespace {

constexpr int NewWindowBelowField = 26;
constexpr int ButtonBelowField = 50;

} // namespace

AdvancedTargetLayout advancedTargetLayout(SearchTarget target, int languageTop, int noneTop)
{
    const bool web = target == SearchTarget::Web;
    const int lastFieldTop = web ? languageTop : noneTop;
    const QString prefix = web ? QStringLiteral("包含") : QStringLiteral("与之相关的");
    const QString nonePrefix = web ? QStringLiteral("不包含的") : QStringLiteral("与其没有关联的");
    return {web,
            lastFieldTop + NewWindowBelowField,
            lastFieldTop + ButtonBelowField,
            prefix + QStringLiteral("所有的单词:"),
            prefix + QStringLiteral("词精确对应"),
            prefix + QStringLiteral("至少有一个的相同的词:"),
            nonePrefix + QStringLiteral("单词:")};
}

SearchFieldWidths searchFieldWidths(int boxWidth, int fieldLeft, int buttonWidth)
{
    // A band narrower than its margins leaves the fields empty rather than inside out.
    const int field = qMax(0, boxWidth - 2 * fieldLeft - 10);
    return {field, fieldLeft + field - buttonWidth};
}

int searchOptionsWidth(int titleWidth, int optionsLeft)
{
    return qMax(0, titleWidth - optionsLeft - 8);
}

} // namespace sidebar
