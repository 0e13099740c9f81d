#pragma once

#include <QWidget>

namespace sidebar {

// The 6-pixel bar right of the side bar: dragging it asks for a new width, and the button in its
// middle collapses the side bar or restores it. The side bar decides what the splitter's moves
// do; the splitter only reports them.
class SideSplitter : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 6;

    explicit SideSplitter(QWidget *parent = nullptr);

    // Whether the button shows the side bar as collapsed.
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    // The collapse button, in the splitter's co-ordinates.
    QRect buttonRect() const;

signals:
    // The splitter is being dragged: where its left edge would be, in its parent's co-ordinates.
    void dragged(int left);
    // The drag has ended.
    void moved();
    void buttonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Press { None, Drag, Button };

    Press m_press = Press::None;
    int m_grabOffset = 0;
    bool m_collapsed = true;
};

} // namespace sidebar
