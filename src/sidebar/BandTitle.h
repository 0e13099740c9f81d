#pragma once

#include <QIcon>
#include <QWidget>

namespace sidebar {

// The title bar of a side-bar band: a picture and a caption, 26 pixels high. While the band is
// collapsed the title is a button: under the mouse its background lightens and its caption
// turns blue and underlined, and a click asks for the band. The main band's title is inert.
class BandTitle : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TitleHeight = 26;

    BandTitle(const QString &name, const QString &caption, const QIcon &picture, QWidget *parent = nullptr);

    void setBold(bool bold);
    void setInteractive(bool interactive);
    bool isInteractive() const { return m_interactive; }

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool hot() const { return m_interactive && m_underMouse; }

    QString m_caption;
    QIcon m_picture;
    bool m_interactive = true;
    bool m_underMouse = false;
};

} // namespace sidebar
