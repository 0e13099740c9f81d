#pragma once

#include <QWidget>

namespace sidebar {

class BandTitle;

// One band of the side bar: its title and, while it is the main band, its content. A
// collapsed band shows its title alone.
class BandPanel : public QWidget
{
    Q_OBJECT
public:
    // bottomLine: a raised line along the bottom edge, for the bands with another below them.
    BandPanel(const QString &name, BandTitle *title, bool bottomLine, QWidget *parent = nullptr);

    BandTitle *title() const { return m_title; }
    void setClient(QWidget *client);
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BandTitle *m_title;
    QWidget *m_client = nullptr;
    bool m_bottomLine;
    bool m_expanded = false;
};

} // namespace sidebar
