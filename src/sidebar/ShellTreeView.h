#pragma once

#include <QTreeView>

// How the side bar's trees and lists show their nodes: one column without a header, always one
// pixel narrower than the control; rows 16 pixels high; the node under the mouse underlined;
// selection across the whole row; dotted lines between the nodes of a tree. A double click
// toggles a node; its second press is no second click.
namespace sidebar {

class ShellTreeView : public QTreeView
{
    Q_OBJECT
public:
    static constexpr int NodeHeight = 16;

    enum class Lines { Tree, None };

    explicit ShellTreeView(Lines lines, QWidget *parent = nullptr);

signals:
    // The right mouse button came up over the control, at that point of the screen.
    void rightButtonReleased(const QPoint &globalPosition);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitColumn();
};

} // namespace sidebar
