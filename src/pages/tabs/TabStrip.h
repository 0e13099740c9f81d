#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QFrame;
class TTabButton;

// The band of tab buttons above the status bar: one tab per page, in creation order, laid out
// in rows. Its height follows the number of rows; the main window lays itself out again when
// it changes. The tabs' events are passed on from here, so the main window connects once.
class TabStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);
    ~TabStrip() override;

    // A new tab for `page` after all others: caption and hint "about:blank", the idle page
    // icon, hidden until LayoutTabs places it. The tab goes when its page goes.
    TTabButton *CreateTab(QObject *page);
    // Takes the tab off the strip; it stays alive for its page to read until the page goes.
    void RemoveTab(TTabButton *tab);
    // Shows image `index` of the page icon set; the same index again, or one outside the set,
    // changes nothing.
    void SetTabIcon(TTabButton *tab, int index);
    // Places the tabs; when the strip's height changes, StripHeightChanged is emitted.
    void LayoutTabs();

    QList<TTabButton *> Tabs() const { return m_tabs; }
    // The down tab of the group, or -1.
    int DownTabIndex() const;
    // The tabs that actPreviousPage and actNextPage activate, or none.
    TTabButton *PreviousPageTab() const;
    TTabButton *NextPageTab() const;

    QFrame *bvTabs() const { return m_bevel; }

signals:
    void StripHeightChanged(int height);
    // After every resize, once the tabs are laid out again.
    void Resized();
    void TabClick(TTabButton *tab, Qt::KeyboardModifiers modifiers);
    void TabDblClick(TTabButton *tab);
    void TabMiddleClick(TTabButton *tab);
    void TabRightClick(TTabButton *tab);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFrame *m_bevel;
    QButtonGroup *m_group;
    QList<TTabButton *> m_tabs;
};
