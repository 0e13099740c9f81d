#include "ShellTreeView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>

namespace sidebar {

namespace {

// The desktop's style with the classic dotted branch lines, and the selection drawn under
// the branches too.
class TreeLinesStyle final : public QProxyStyle
{
public:
    TreeLinesStyle() : m_lines(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_IndicatorBranch && m_lines)
            m_lines->drawPrimitive(element, option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    std::unique_ptr<QStyle> m_lines;
};

class NodeDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ShellTreeView::NodeHeight};
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state.testFlag(QStyle::State_MouseOver))
            option->font.setUnderline(true);
    }
};

} // namespace

ShellTreeView::ShellTreeView(Lines lines, QWidget *parent) : QTreeView(parent)
{
    auto *style = new TreeLinesStyle;
    style->setParent(this);
    setStyle(style);
    setItemDelegate(new NodeDelegate(this));
    setHeaderHidden(true);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformRowHeights(true);
    setIconSize({16, 16});
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(NoEditTriggers);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setExpandsOnDoubleClick(true);
    setRootIsDecorated(lines == Lines::Tree);
    setItemsExpandable(lines == Lines::Tree);
    // A new model, or one reset, brings its column back at the header's default width.
    connect(header(), &QHeaderView::sectionCountChanged, this, &ShellTreeView::fitColumn);
}

void ShellTreeView::resizeEvent(QResizeEvent *event)
{
    // The scroll area reports its viewport's size changes here too, so a scroll bar that comes
    // or goes narrows or widens the column as well.
    QTreeView::resizeEvent(event);
    fitColumn();
}

void ShellTreeView::fitColumn()
{
    header()->resizeSection(0, std::max(0, viewport()->width() - 1));
}

void ShellTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonReleased(event->globalPosition().toPoint());
}

} // namespace sidebar
